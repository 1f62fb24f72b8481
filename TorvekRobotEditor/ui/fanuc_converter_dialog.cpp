/*
 * Asks for the direction of the FANUC conversion and keeps it in the process-wide
 * FanucDocumentDirection(). ShowModal sets the radio buttons from that value and OnOK writes it
 * back, so Cancel leaves the former choice and a new dialog opens with the last confirmed one.
 */
#include "TorvekRobotEditor/ui/fanuc_converter_dialog.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "TorvekRobotEditor/core/fanuc_keywords.h"
#include "TorvekRobotEditor/ui/editor_pictures.h"

namespace robot_editor {

void AddFanucDirectionControls(wxWindow* dialog, wxSizer* row, wxRadioButton*& jpToEn,
                               wxRadioButton*& enToJp) {
  row->Add(new wxPanel(dialog, IDC_SIDE_PICTURE, wxDefaultPosition, wxSize(120, 170)), 0,
           wxALL, 8);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, dialog, L"変換方向");
  // wxRB_GROUP starts the group and the button created next joins it, so the order of these two
  // lines makes them exclude each other.
  jpToEn = new wxRadioButton(box->GetStaticBox(), IDC_FANUC_JP_TO_EN, L"日本語 → 英語",
                             wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  enToJp = new wxRadioButton(box->GetStaticBox(), IDC_FANUC_EN_TO_JP, L"英語 → 日本語");
  box->Add(jpToEn, 0, wxALL, 8);
  box->Add(enToJp, 0, wxALL, 8);
  row->Add(box, 1, wxALL | wxEXPAND, 8);
}

CFanucJPConverterDialog::CFanucJPConverterDialog(wxWindow* parent) : baseDialog(332u, parent) {
  Create(L"FANUC ロボットコード日本語/英語 相互変換", wxDEFAULT_DIALOG_STYLE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  AddFanucDirectionControls(this, row, m_jpToEn, m_enToJp);
  column->Add(row, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, L"次へ >"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(column);
  SetSidePicture(IDB_FANUC_CONVERT);
}

// Setting the button here and not in the constructor makes a reused dialog show the current
// direction as well.
int CFanucJPConverterDialog::ShowModal() {
  (FanucDocumentDirection() == kFanucEnglishToJapanese ? m_enToJp : m_jpToEn)->SetValue(true);
  OnInitDialog();
  return baseDialog::ShowModal();
}

void CFanucJPConverterDialog::OnOK() {
  // One button is enough to read, as the group has just two. The value is stored before the base
  // handler runs, so the caller finds it when ShowModal returns.
  FanucDocumentDirection() = m_enToJp->GetValue() ? kFanucEnglishToJapanese : kFanucJapaneseToEnglish;
  baseDialog::OnOK();
}

}  // namespace robot_editor
