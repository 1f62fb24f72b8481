/*
 * Edits a set of replace options and reports which step the user chose. The three step buttons
 * share Finish, which records the mode, writes the fields back and closes with OK.
 */
#include "TorvekRobotEditor/ui/replace_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>


namespace robot_editor {

FindOptions& ProcessReplaceOptions() {
  // Built on the first call and kept until the program ends, so the last values return in the next
  // dialog.
  static FindOptions options;
  return options;
}

// The options are held by reference and must outlive the dialog.
CReplaceDialog::CReplaceDialog(wxWindow* parent, FindOptions& options)
    : baseDialog(323u, parent), options_(options) {
  Create(L"置換", wxDEFAULT_DIALOG_STYLE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  fields_ = AddFindFields(this, column, L"指定された文字列を置換します。", options);
  replaceText_ = new wxTextCtrl(this, IDC_REPLACE_TEXT, options.replaceText);
  column->Add(replaceText_, 0, wxALL | wxEXPAND, 8);
  // The boxes come from AddFindFields but are placed here, below the replacement text.
  for (wxCheckBox* box : {fields_.matchCase, fields_.wholeWord, fields_.regex}) {
    column->Add(box, 0, wxALL, 4);
  }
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
    // Copied for the lambda, because steps is gone once the constructor returns.
    const ReplaceMode mode = step.mode;
    button->Bind(wxEVT_BUTTON, [this, mode](wxCommandEvent&) { Finish(mode); });
    buttons->Add(button, 0, wxALL, 4);
  }
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(column);
}

void CReplaceDialog::Finish(ReplaceMode mode) {
  mode_ = mode;
  // The values must be written before OnOK ends the dialog.
  fields_.Read(options_);
  options_.replaceText = replaceText_->GetValue().ToStdWstring();
  OnOK();
}

}  // namespace robot_editor
