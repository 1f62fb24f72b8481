/*
 * Asks for the file to merge and the name of the result. ShowModal copies the two process-wide
 * texts into the fields and OnOK copies them back, so the next opening starts with the last
 * entries. Callers read the outcome from those same texts after the dialog closes.
 */
#include "TorvekRobotEditor/ui/yaskawa_merge_dialog.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "TorvekRobotEditor/core/yaskawa_merge.h"
#include "TorvekRobotEditor/ui/editor_pictures.h"
#include "libQorm/mfc/dialogs/select_file_edit.h"
#include "libQorm/mfc/dialogs/task_dialog.h"

namespace robot_editor {

// The static is created at the first call and returned by reference, so the dialog and its callers
// read and write one text.
std::wstring& YaskawaMergeFile() {
  static std::wstring text;
  return text;
}

std::wstring& YaskawaMergedName() {
  static std::wstring text;
  return text;
}

CYaskawaMergeDialog::CYaskawaMergeDialog(wxWindow* parent) : baseDialog(336u, parent) {
  Create(L"Yaskawa ファイルマージ", wxDEFAULT_DIALOG_STYLE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxPanel(this, IDC_SIDE_PICTURE, wxDefaultPosition, wxSize(120, 170)), 0, wxALL, 8);
  auto* fields = new wxBoxSizer(wxVERTICAL);
  fields->Add(new wxStaticText(this, wxID_ANY, L"マージするファイル："), 0, wxTOP, 8);
  fields->Add(new wxTextCtrl(this, IDC_YASKAWA_MERGE_FILE, L"", wxDefaultPosition, wxSize(360, -1)),
              0, wxEXPAND | wxTOP, 4);
  fields->Add(new wxStaticText(this, wxID_ANY, L"マージ後のプログラム名："), 0, wxTOP, 16);
  m_name = new wxTextCtrl(this, IDC_YASKAWA_MERGED_NAME, L"", wxDefaultPosition, wxSize(200, -1));
  fields->Add(m_name, 0, wxTOP, 4);
  row->Add(fields, 1, wxALL | wxEXPAND, 8);
  column->Add(row, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, L"OK"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(column);
  // Finds the edit by its id, so it must come after the control is made; m_file is null until
  // then.
  m_file = SetFileEdit(IDC_YASKAWA_MERGE_FILE, kYaskawaMergeFilter);
  // Laid out and measured again, so that the dialog's size takes in what SetFileEdit did to the
  // field.
  Layout();
  GetSizer()->SetSizeHints(this);
  SetSidePicture(IDB_YASKAWA_MERGE);
}

// ChangeValue sets the text without sending a text-changed event. The fields are filled before
// OnInitDialog runs.
int CYaskawaMergeDialog::ShowModal() {
  m_file->ChangeValue(YaskawaMergeFile());
  m_name->ChangeValue(YaskawaMergedName());
  OnInitDialog();
  return baseDialog::ShowModal();
}

// Both texts are stored before the check, so they are kept even when OK is refused, while Cancel
// stores nothing. An empty merged name is let through.
void CYaskawaMergeDialog::OnOK() {
  YaskawaMergeFile() = m_file->GetValue().ToStdWstring();
  YaskawaMergedName() = m_name->GetValue().ToStdWstring();
  if (YaskawaMergeFile().empty()) {
    qorm::mfc::ShowWarningMessage(kYaskawaNoFileWarning, this);
    return;
  }
  baseDialog::OnOK();
}

}  // namespace robot_editor
