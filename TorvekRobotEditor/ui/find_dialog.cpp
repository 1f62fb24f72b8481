#include "TorvekRobotEditor/ui/find_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace robot_editor {

FindDialogOptions& ProcessFindOptions() {
  static FindDialogOptions options;
  return options;
}

CFindDialog::CFindDialog(wxWindow* parent, FindDialogOptions& options)
    : qorm::mfc::CxDialog(321u, parent), options_(options) {
  Create(L"検索", wxDEFAULT_DIALOG_STYLE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, L"指定された文字列を検索します。"), 0, wxALL, 8);
  findText_ = new wxTextCtrl(this, IDC_FIND_TEXT, options.options.findText, wxDefaultPosition,
                             wxSize(320, -1));
  column->Add(findText_, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  matchCase_ = new wxCheckBox(this, IDC_MATCH_CASE, L"大文字と小文字を区別");
  wholeWord_ = new wxCheckBox(this, IDC_WHOLE_WORD, L"単語単位で検索");
  regex_ = new wxCheckBox(this, IDC_REGEX, L"正規表現");
  matchCase_->SetValue(options.options.matchCase);
  wholeWord_->SetValue(options.options.wholeWord);
  regex_->SetValue(options.options.regex);
  for (wxCheckBox* box : {matchCase_, wholeWord_, regex_}) column->Add(box, 0, wxALL, 4);
  auto* direction = new wxBoxSizer(wxHORIZONTAL);
  up_ = new wxRadioButton(this, 1008, L"上へ", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  down_ = new wxRadioButton(this, 1009, L"下へ");
  (options.down ? down_ : up_)->SetValue(true);
  direction->Add(up_, 0, wxALL, 4);
  direction->Add(down_, 0, wxALL, 4);
  column->Add(direction);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, L"次を検索(&F)");
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(column);
  regex_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateWholeWord(); });
  UpdateWholeWord();
  findText_->SetFocus();
}

void CFindDialog::UpdateWholeWord() {
  wholeWord_->Enable(!regex_->GetValue());
}

void CFindDialog::OnOK() {
  options_.options.findText = findText_->GetValue().ToStdWstring();
  options_.options.matchCase = matchCase_->GetValue();
  options_.options.wholeWord = wholeWord_->GetValue();
  options_.options.regex = regex_->GetValue();
  options_.down = down_->GetValue();
  qorm::mfc::CxDialog::OnOK();
}

}  // namespace robot_editor
