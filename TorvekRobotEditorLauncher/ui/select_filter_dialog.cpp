/*
 * Shows the collected files and lets the user pick one entry of a choice list and say whether the
 * dialog should appear again. The constructor builds the controls and then calls OnInitDialog,
 * which fills them and selects the entry stored by an earlier run. OnOK copies the answers from
 * the controls into members, where the caller reads them after the dialog has closed. On a cancel
 * those members keep what they were given at the start.
 */
#include "TorvekRobotEditorLauncher/ui/select_filter_dialog.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "libQorm/filesystem/path.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/skin/skinned_controls.h"

namespace launcher {

CTorvekRobotEditorLauncherSelectFilterDialog::CTorvekRobotEditorLauncherSelectFilterDialog(
    std::vector<std::filesystem::path> files)
    : CxDialog(133u, nullptr), m_files(std::move(files)) {
  SetSavePlacement(false);
  SetSkinned(false);
  // Resizable, with a caption but no system menu.
  Create(wxString::FromUTF8("Torvekロボットコードエディタで開く"), wxCAPTION | wxRESIZE_BORDER);

  auto* column = new wxBoxSizer(wxVERTICAL);
  // The list grows both ways; the options move down with the bottom edge and grow in width;
  // the buttons stay in the bottom-right corner.
  m_list = new qorm::mfc::CxListCtrl(this, kSelectFilterFileListId, wxDefaultPosition,
                                     wxDefaultSize, wxLC_REPORT | wxLC_NO_SORT_HEADER);
  // Proportion 1 gives the list all the extra height; the rows added below with 0 keep theirs.
  column->Add(m_list, 1, wxEXPAND | wxALL, 8);
  auto* options = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8("オプション"));
  options->GetStaticBox()->SetId(kSelectFilterGroupId);
  // The option controls are children of the static box, not of the dialog, as wx expects for
  // controls laid out inside a box.
  wxWindow* box = options->GetStaticBox();
  auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
  choiceRow->Add(new wxStaticText(box, wxID_ANY, wxString::FromUTF8("後処理を実行：")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 4);
  // No pointer is kept here: OnInitDialog asks SubclassComboBox for the control by this same id,
  // so the two ids must agree.
  choiceRow->Add(new wxComboBox(box, kSelectFilterComboId, wxString(), wxDefaultPosition,
                                wxDefaultSize, 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN),
                 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  options->Add(choiceRow, 0, wxEXPAND);
  m_dontShow = new wxCheckBox(box, kSelectFilterDontShowId,
                              wxString::FromUTF8("次回からこのダイアログを表示しない"));
  options->Add(m_dontShow, 0, wxALL, 4);
  column->Add(options, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* open = new qorm::mfc::CxButton(this, wxID_OK, wxString::FromUTF8("開く"));
  open->SetDefault();
  buttons->Add(open, 0, wxALL, 4);
  buttons->Add(new qorm::mfc::CxButton(this, wxID_CANCEL, wxString::FromUTF8("キャンセル")), 0,
               wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
  // The client area opens at 391 x 216 dialog units, the smallest it may become.
  column->SetMinSize(ConvertDialogToPixels(wxSize(391, 216)));
  // Fits the window to the column and makes that size its lower limit, so the column's minimum has
  // to be set before this call.
  SetSizerAndFit(column);
  // Comes last because it fills m_list, the combo box and m_dontShow, which must exist by then.
  OnInitDialog();
}

void CTorvekRobotEditorLauncherSelectFilterDialog::OnInitDialog() {
  const std::wstring stored = ReadDialogString(kStoredChoiceName);
  m_list->AddColumn(L"ファイル", wxLIST_FORMAT_LEFT, 200);
  for (const auto& file : m_files) {
    m_list->InsertItem(m_list->GetItemCount(), qorm::filesystem::Path(file).GetText());
  }
  // Columns are sized once the rows are in, so the width of 200 given above is only a starting
  // value.
  for (int c = 0; c < m_list->GetColumnCount(); ++c) m_list->AutoSizeColumn(c);

  m_choices = BuildFilterChoices();
  m_combo = SubclassComboBox(kSelectFilterComboId);
  // Entries are appended in the order of m_choices, so a combo position is also an index into
  // m_choices. Sorting the combo box alone would make GetSelectedChoice return the wrong entry.
  for (const FilterChoice& choice : m_choices) m_combo->Append(choice.text);
  // The earlier choice is looked up by its text, since its position may have changed in the
  // rebuilt list.
  m_select = FindStoredChoice(m_choices, stored);
  m_combo->SetSelection(m_select);
  m_dontShow->SetValue(m_check != 0);
  Layout();
}

void CTorvekRobotEditorLauncherSelectFilterDialog::OnInitDialogEx() { SetTopMost(); }

const FilterChoice& CTorvekRobotEditorLauncherSelectFilterDialog::GetSelectedChoice() const {
  const bool inRange = m_select >= 0 && m_select < static_cast<int>(m_choices.size());
  // An index outside the list falls back to entry 0: with four choices, 3 gives the last one,
  // while -1 and 4 give the first. The list must hold at least one entry.
  return m_choices[inRange ? static_cast<std::size_t>(m_select) : 0];
}

void CTorvekRobotEditorLauncherSelectFilterDialog::OnOK() {
  m_check = m_dontShow->GetValue() ? 1 : 0;
  m_select = m_combo->GetSelection();
  // The combo box reports -1 when nothing is selected; that counts as the first entry.
  if (m_select < 0) m_select = 0;
  // GetSelectedChoice reads m_select, so this has to follow the two lines that set it.
  WriteDialogString(kStoredChoiceName, GetSelectedChoice().text);
  CxDialog::OnOK();
}

}  // namespace launcher
