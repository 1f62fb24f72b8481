/*
 * Offers three encodings as one radio group and translates between a document's encoding code and
 * a button's position in both directions, so callers work in codes while the controls work in
 * indexes 0 to 2.
 */
#include "TorvekRobotEditor/ui/encoding_dialog.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "TorvekRobotEditor/core/encoding_rules.h"
#include "TorvekRobotEditor/ui/find_dialog.h"

namespace robot_editor {

CEncodingDialog::CEncodingDialog(wxWindow* parent, int code)
    : baseDialog(317u, parent) {
  Create(L"文字コード変更", wxDEFAULT_DIALOG_STYLE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, L"現在編集中のファイルの文字コードを変更します。"),
              0, wxALL, 8);
  const wchar_t* labels[] = {L"ANSI (ASCII/Shift_JIS)", L"Unicode (UTF-8)",
                             L"Unicode (UTF-16 LE) (非推奨)"};
  for (int i = 0; i < 3; ++i) {
    // Just the first button starts a group; the next two join it, so choosing one clears the
    // others.
    choices_[i] = new wxRadioButton(this, 1002 + i, labels[i], wxDefaultPosition, wxDefaultSize,
                                    i == 0 ? wxRB_GROUP : 0);
    column->Add(choices_[i], 0, wxALL, 4);
  }
  // The returned index addresses the array unchecked, so it must stay within 0 to 2.
  choices_[EncodingDialogChoice(code)]->SetValue(true);
  AddOkCancel(this, column, L"OK");
  SetSizerAndFit(column);
}

int CEncodingDialog::GetChoice() const {
  for (int i = 0; i < 3; ++i) {
    if (choices_[i]->GetValue()) return i;
  }
  return 0;
}

int CEncodingDialog::GetCode() const {
  return EncodingForDialogChoice(GetChoice());
}

}  // namespace robot_editor
