#include "TorvekRobotEditor/ui/replace_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "TorvekRobotEditor/ui/find_dialog.h"

namespace robot_editor {

FindOptions& ProcessReplaceOptions() {
  static FindOptions options;
  return options;
}

CReplaceDialog::CReplaceDialog(wxWindow* parent, FindOptions& options)
    : qorm::mfc::CxDialog(323u, parent), options_(options) {
  Create(L"置換", wxDEFAULT_DIALOG_STYLE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, L"指定された文字列を置換します。"), 0, wxALL, 8);
  findText_ = new wxTextCtrl(this, IDC_FIND_TEXT, options.findText, wxDefaultPosition,
                             wxSize(320, -1));
  replaceText_ = new wxTextCtrl(this, IDC_REPLACE_TEXT, options.replaceText);
  column->Add(findText_, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  column->Add(replaceText_, 0, wxALL | wxEXPAND, 8);
  matchCase_ = new wxCheckBox(this, IDC_MATCH_CASE, L"大文字と小文字を区別");
  wholeWord_ = new wxCheckBox(this, IDC_WHOLE_WORD, L"単語単位で検索");
  regex_ = new wxCheckBox(this, IDC_REGEX, L"正規表現");
  matchCase_->SetValue(options.matchCase);
  wholeWord_->SetValue(options.wholeWord);
  regex_->SetValue(options.regex);
  for (wxCheckBox* box : {matchCase_, wholeWord_, regex_}) column->Add(box, 0, wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const struct {
    int id;
    const wchar_t* label;
    ReplaceMode mode;
  } steps[] = {{IDC_REPLACE_FIND_NEXT, L"次を検索(&F)", ReplaceMode::kFindNext},
               {IDC_REPLACE_AND_NEXT, L"置換して次へ(&R)", ReplaceMode::kReplaceAndFindNext},
               {IDC_REPLACE_ALL, L"すべて置換(&A)", ReplaceMode::kReplaceAll}};
  for (const auto& step : steps) {
    auto* button = new wxButton(this, step.id, step.label);
    const ReplaceMode mode = step.mode;
    button->Bind(wxEVT_BUTTON, [this, mode](wxCommandEvent&) { Finish(mode); });
    buttons->Add(button, 0, wxALL, 4);
  }
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(column);
  regex_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { wholeWord_->Enable(!regex_->GetValue()); });
  wholeWord_->Enable(!regex_->GetValue());
  findText_->SetFocus();
}

void CReplaceDialog::Finish(ReplaceMode mode) {
  mode_ = mode;
  options_.findText = findText_->GetValue().ToStdWstring();
  options_.replaceText = replaceText_->GetValue().ToStdWstring();
  options_.matchCase = matchCase_->GetValue();
  options_.wholeWord = wholeWord_->GetValue();
  options_.regex = regex_->GetValue();
  OnOK();
}

}  // namespace robot_editor
