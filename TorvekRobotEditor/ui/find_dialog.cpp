/*
 * Builds the find dialog and the parts it is assembled from. AddFindFields and AddOkCancel take
 * the dialog and the sizer as parameters, so a second dialog can build the same rows. The
 * constructor fills the controls from a FindDialogOptions that it keeps by reference, and OnOK
 * writes the controls back into it. Leaving the dialog without OK therefore changes nothing in the
 * options.
 */
#include "TorvekRobotEditor/ui/find_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace robot_editor {

// The object is created on the first call and lives until the process ends. Callers share it by
// reference, so the values of the last OK are there when the dialog is next opened.
FindDialogOptions& ProcessFindOptions() {
  static FindDialogOptions options;
  return options;
}

void FindFields::Read(FindOptions& options) const {
  options.findText = findText->GetValue().ToStdWstring();
  options.matchCase = matchCase->GetValue();
  // A disabled box still reports its check mark, so wholeWord can be true together with regex.
  options.wholeWord = wholeWord->GetValue();
  options.regex = regex->GetValue();
}

FindFields AddFindFields(wxWindow* dialog, wxSizer* column, const wchar_t* note,
                         const FindOptions& options) {
  FindFields fields;
  column->Add(new wxStaticText(dialog, wxID_ANY, note), 0, wxALL, 8);
  fields.findText = new wxTextCtrl(dialog, IDC_FIND_TEXT, options.findText, wxDefaultPosition,
                                   wxSize(320, -1));
  column->Add(fields.findText, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  // The three boxes are only created here. The caller puts them into its own sizer.
  fields.matchCase = new wxCheckBox(dialog, IDC_MATCH_CASE, L"大文字と小文字を区別");
  fields.wholeWord = new wxCheckBox(dialog, IDC_WHOLE_WORD, L"単語単位で検索");
  fields.regex = new wxCheckBox(dialog, IDC_REGEX, L"正規表現");
  fields.matchCase->SetValue(options.matchCase);
  fields.wholeWord->SetValue(options.wholeWord);
  fields.regex->SetValue(options.regex);
  // SetValue sends no checkbox event, so the starting state has to be set here as well as in the
  // handler.
  fields.wholeWord->Enable(!options.regex);
  // The handler outlives this function, so it captures copies of the two pointers and not the
  // local `fields`.
  wxCheckBox* wholeWord = fields.wholeWord;
  wxCheckBox* regex = fields.regex;
  regex->Bind(wxEVT_CHECKBOX, [wholeWord, regex](wxCommandEvent&) {
    wholeWord->Enable(!regex->GetValue());
  });
  fields.findText->SetFocus();
  return fields;
}

void AddOkCancel(wxWindow* dialog, wxSizer* column, const wchar_t* okLabel) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(dialog, wxID_OK, okLabel);
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(dialog, wxID_CANCEL, L"キャンセル"), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
}

CFindDialog::CFindDialog(wxWindow* parent, FindDialogOptions& options)
    : baseDialog(321u, parent), options_(options) {
  Create(L"検索", wxDEFAULT_DIALOG_STYLE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  fields_ = AddFindFields(this, column, L"指定された文字列を検索します。", options.options);
  // The option column of the three boxes.
  for (wxCheckBox* box : {fields_.matchCase, fields_.wholeWord, fields_.regex}) {
    column->Add(box, 0, wxALL, 4);
  }
  auto* direction = new wxBoxSizer(wxHORIZONTAL);
  // wxRB_GROUP starts the group and the next radio button joins it. One of the two is always set,
  // which is why OnOK reads only down_.
  up_ = new wxRadioButton(this, 1008, L"上へ", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  down_ = new wxRadioButton(this, 1009, L"下へ");
  (options.down ? down_ : up_)->SetValue(true);
  direction->Add(up_, 0, wxALL, 4);
  direction->Add(down_, 0, wxALL, 4);
  column->Add(direction);
  AddOkCancel(this, column, L"次を検索(&F)");
  SetSizerAndFit(column);
}

void CFindDialog::OnOK() {
  fields_.Read(options_.options);
  options_.down = down_->GetValue();
  qorm::mfc::CxDialog::OnOK();
}

}  // namespace robot_editor
