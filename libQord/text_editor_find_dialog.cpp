/*
 * Collects the options of one text search in a modal window. The public fields carry them both
 * ways: DoModal creates the window on its first call and loads the fields into the controls, and
 * OnOK copies the controls back. Cancelling skips that copy, so the fields keep their earlier
 * values. No search runs here; the fields only describe it.
 */
#include "libQord/text_editor_find_dialog.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "libQord/icons.h"
#include "libQord/input_value.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/skin/skinned_controls.h"
#include "libQorm/platform/screen_scale.h"

namespace qord {
namespace {

constexpr unsigned kTemplateId = 1031;

}  // namespace

CTextEditorFindDialog::CTextEditorFindDialog(wxWindow* parent) : baseDialog(kTemplateId, parent) {}

CTextEditorFindDialog::~CTextEditorFindDialog() = default;

// The dialog owns these controls as their parent window; the member pointers only let DoModal and
// OnOK reach them. Creation order also sets the keyboard tab order.
void CTextEditorFindDialog::Build() {
  const int gap = qorm::mfc::ScaleX(7);
  const int icon_size = qorm::mfc::ScaleX(32);
  auto* icon = new wxStaticBitmap(this, wxID_ANY, LibraryIcon(kIconInformation, icon_size));
  auto* label = new wxStaticText(this, wxID_ANY, L"検索文字列：");
  edit_ = new qorm::mfc::CxEdit(this, kFindItem, wxString(), wxDefaultPosition,
                                wxSize(qorm::mfc::ScaleX(260), -1));
  match_case_ = new qorm::mfc::CxCheckBox(this, kMatchCaseItem, L"大文字と小文字を区別");
  whole_word_ = new qorm::mfc::CxCheckBox(this, kWholeWordItem, L"単語単位で検索");
  regex_ = new qorm::mfc::CxCheckBox(this, kRegexItem, L"正規表現");
  auto* direction = new wxStaticText(this, wxID_ANY, L"検索する方向：");
  // wxRB_GROUP opens a group that the next radio button joins, so selecting one clears the other
  // and OnOK needs to read only this one.
  up_ = new wxRadioButton(this, kUpItem, L"上へ", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  down_ = new wxRadioButton(this, kDownItem, L"下へ");
  // The rule is only shown to the user: ticking the regular expression box does not clear or
  // disable the whole-word box, and both flags are handed back as ticked.
  auto* note = new wxStaticText(this, wxID_ANY,
                                L"正規表現使用時は[単語単位で検索]オプションは無効です。");
  auto* find = new qorm::mfc::CxButton(this, wxID_OK, L"検索");
  auto* cancel = new qorm::mfc::CxButton(this, wxID_CANCEL, L"キャンセル");

  auto* radios = new wxBoxSizer(wxHORIZONTAL);
  radios->Add(direction, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  radios->Add(up_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  radios->Add(down_, 0, wxALIGN_CENTER_VERTICAL);
  auto* fields = new wxBoxSizer(wxVERTICAL);
  fields->Add(label, 0, wxBOTTOM, gap / 2);
  fields->Add(edit_, 0, wxEXPAND | wxBOTTOM, gap);
  fields->Add(match_case_, 0, wxBOTTOM, gap / 2);
  fields->Add(whole_word_, 0, wxBOTTOM, gap / 2);
  fields->Add(regex_, 0, wxBOTTOM, gap);
  fields->Add(radios, 0, wxBOTTOM, gap);
  fields->Add(note, 0, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(find, 0, wxBOTTOM, gap);
  buttons->Add(cancel, 0);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(icon, 0, wxALIGN_TOP | wxRIGHT, gap * 2);
  row->Add(fields, 1, wxEXPAND | wxRIGHT, gap * 2);
  row->Add(buttons, 0, wxALIGN_TOP);
  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(row, 1, wxEXPAND | wxALL, gap * 2);
  SetSizerAndFit(page);
  find->SetDefault();
}

// A window that already exists is reused, so every call reloads the controls from the fields.
// Build must follow Create, because the controls need a created parent.
std::intptr_t CTextEditorFindDialog::DoModal() {
  if (GetHandle() == nullptr) {
    if (!Create(L"検索", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)) return -1;
    Build();
  }
  // Wider only, never taller.
  SetResizeDirections(true, false);
  SetCenterOnStart(true, GetParent());
  edit_->ChangeValue(m_findText);
  match_case_->SetValue(m_matchCase);
  whole_word_->SetValue(m_wholeWord);
  regex_->SetValue(m_regex);
  (m_direction == 0 ? up_ : down_)->SetValue(true);
  // Queued until the event loop runs, which ShowModal starts; the old search text is then selected
  // and typing replaces it.
  CallAfter([this] {
    edit_->SetFocus();
    edit_->SelectAll();
  });
  return ShowModal() == wxID_OK ? 1 : 2;
}

void CTextEditorFindDialog::OnOK() {
  m_findText = edit_->GetValue().ToStdWstring();
  m_matchCase = match_case_->GetValue();
  m_wholeWord = whole_word_->GetValue();
  m_regex = regex_->GetValue();
  m_direction = up_->GetValue() ? 0 : 1;
  baseDialog::OnOK();
}

}  // namespace qord
