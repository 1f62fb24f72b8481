/*
 * Asks the user for one line of text, with an optional check box and icon. The setters only fill
 * members; DoModal creates the controls on its first run and copies the members into them on every
 * run. OnOK and OnCancel copy the edit text back to value_, which the number getters then convert.
 * Settings therefore have to be made before DoModal, and results are read after it.
 */
#include "libQord/input_dialog.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "libQord/icons.h"
#include "libQord/input_value.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/skin/skinned_controls.h"
#include "libQorm/platform/screen_scale.h"

namespace qord {
namespace {

constexpr unsigned kTemplateId = 1008;
constexpr int kIconItem = 1001;
constexpr int kContentItem = 1000;
constexpr int kLabelItem = 1005;
constexpr int kEditItem = 1004;
constexpr int kCheckItem = 1008;

// The icon's size on screen: 32 pixels at 96 DPI.
int IconSize() {
  return qorm::mfc::ScaleX(32);
}

std::wstring TextOf(const wchar_t* text) {
  // Null has to be caught here, since a std::wstring must not be built from a null pointer.
  return text != nullptr ? std::wstring(text) : std::wstring();
}

}  // namespace

CInputDialog::CInputDialog(wxWindow* parent) : CxDLLDialog(kTemplateId, parent) {
  icon_ = LibraryIcon(kIconNeutral, IconSize());
  // Without an application object the title stays empty until SetWindowTitle is called.
  if (wxTheApp != nullptr) title_ = wxTheApp->GetAppDisplayName().ToStdWstring();
}

CInputDialog::~CInputDialog() = default;

void CInputDialog::SetWindowTitle(const wchar_t* title) {
  title_ = TextOf(title);
}

void CInputDialog::SetContentText(const wchar_t* text) {
  content_ = TextOf(text);
}

void CInputDialog::SetLabelText(const wchar_t* text) {
  label_ = TextOf(text);
}

void CInputDialog::EnableEmptyInput(int enable) {
  empty_input_ = enable != 0;
}

void CInputDialog::EnableCancel(int enable) {
  cancel_ = enable != 0;
}

void CInputDialog::EnableCheckBox(const wchar_t* text, int checked) {
  // There is no call that takes the box away again; a later call only replaces its text and state.
  check_box_ = true;
  check_text_ = TextOf(text);
  checked_ = checked != 0;
}

void CInputDialog::SetText(const wchar_t* text) {
  value_ = TextOf(text);
}

void CInputDialog::SetInt(int value) {
  // Numbers travel as text in value_, the same member SetText fills, so the last setter called
  // wins.
  value_ = std::to_wstring(value);
}

int CInputDialog::GetInt() const {
  return InputTextToInt(value_);
}

void CInputDialog::SetDouble(double value, int decimals) {
  value_ = InputTextOfDouble(value, decimals);
}

double CInputDialog::GetDouble() const {
  return InputTextToDouble(value_);
}

void CInputDialog::SetMainIcon(ICON kind, unsigned icon_id) {
  const InputIconChoice choice = InputIconOfKind(kind, icon_id);
  if (choice.valid) {
    // An id that neither the library nor the program has leaves the box without an icon.
    icon_ = FindIcon(choice.icon_id, IconSize());
  }
  // Kept even when the choice was not valid, because DoModal derives the beep from the kind.
  icon_kind_ = kind;
}

void CInputDialog::Build() {
  const int gap = qorm::mfc::ScaleX(7);
  // A blank bitmap stands in until DoModal puts the chosen icon in.
  icon_label_ = new wxStaticBitmap(this, kIconItem, wxBitmap(IconSize(), IconSize()));
  content_label_ = new wxStaticText(this, kContentItem, wxString());
  value_label_ = new wxStaticText(this, kLabelItem, wxString());
  edit_ = new qorm::mfc::CxEdit(this, kEditItem, wxString(), wxDefaultPosition,
                                wxSize(qorm::mfc::ScaleX(260), -1));
  check_ = new qorm::mfc::CxCheckBox(this, kCheckItem, wxString());
  auto* ok = new qorm::mfc::CxButton(this, wxID_OK, "OK");
  cancel_button_ = new qorm::mfc::CxButton(this, wxID_CANCEL, L"キャンセル");

  auto* fields = new wxBoxSizer(wxVERTICAL);
  fields->Add(content_label_, 0, wxEXPAND | wxBOTTOM, gap);
  fields->Add(value_label_, 0, wxEXPAND | wxBOTTOM, gap / 2);
  fields->Add(edit_, 0, wxEXPAND);
  fields->Add(check_, 0, wxTOP, gap);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(icon_label_, 0, wxALIGN_TOP | wxRIGHT, gap * 2);
  top->Add(fields, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(ok, 0, wxRIGHT, gap);
  buttons->Add(cancel_button_, 0);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(top, 1, wxEXPAND | wxALL, gap * 2);
  column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
  SetSizer(column);
  // Enter in the dialog then presses OK.
  ok->SetDefault();
  Bind(wxEVT_CLOSE_WINDOW, &CInputDialog::OnClose, this);
}

std::intptr_t CInputDialog::DoModal() {
  // Has to be read before CreateOnce, after which the handle exists on a first run too. Building
  // again on a later run would add a second set of controls.
  const bool first = GetHandle() == nullptr;
  if (!CreateOnce(title_, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)) return -1;
  if (first) Build();

  // Centred after the stored size was restored; only ever wider, never taller.
  SetCenterOnStart(true);
  SetResizeDirections(true, false);
  // Escape follows the Cancel setting: the ignore bit is cleared with Cancel on and set with it
  // off, leaving the other key flags as they were.
  SetKeyFlags(cancel_ ? GetKeyFlags() & ~kIgnoreEscape : GetKeyFlags() | kIgnoreEscape);
  cancel_button_->Enable(cancel_);
  // SetLabelText shows an ampersand in the caller's text as it is, where SetLabel would take it
  // for a mnemonic mark.
  content_label_->SetLabelText(content_);
  content_label_->Show(!content_.empty());
  value_label_->SetLabelText(label_);
  value_label_->Show(!label_.empty());
  icon_label_->SetBitmap(icon_.IsOk() ? icon_ : wxBitmap(IconSize(), IconSize()));
  icon_label_->Show(icon_.IsOk());
  check_->Show(check_box_);
  if (check_box_) {
    check_->SetLabelText(check_text_);
    check_->SetValue(checked_);
  }
  // ChangeValue, unlike SetValue, sends no text event for this filling by the program.
  edit_->ChangeValue(value_);
  // Hidden controls take no room in a sizer, so the layout is redone once the shown set is
  // settled.
  GetSizer()->Layout();

  const InputIconChoice choice = InputIconOfKind(icon_kind_, 0);
  // Queued now and run once the modal loop handles events, when the dialog is up and can take the
  // focus. `beep` is copied because `choice` is gone by the end of DoModal.
  CallAfter([this, beep = choice.beep] {
    if (beep != InputBeep::kNone) wxBell();
    edit_->SetFocus();
    edit_->SelectAll();
  });
  return RunModal();
}

void CInputDialog::OnOK() {
  // value_ takes the text before the test, so refused input is stored as well; the dialog stays
  // open and the next OK or Cancel overwrites it.
  value_ = edit_->GetValue().ToStdWstring();
  if (!InputAccepted(empty_input_, value_)) {
    wxBell();
    edit_->SetFocus();
    return;
  }
  if (check_box_) checked_ = check_->GetValue();
  CxDLLDialog::OnOK();
}

void CInputDialog::OnCancel() {
  // Covers every route that ends here, not just the disabled button.
  if (!cancel_) return;
  // The typed text is kept on Cancel too, but checked_ is not updated, so callers should look at
  // DoModal's result before using the value.
  value_ = edit_->GetValue().ToStdWstring();
  CxDLLDialog::OnCancel();
}

void CInputDialog::OnClose(wxCloseEvent& event) {
  // Without Cancel the close box does nothing either.
  if (!cancel_ && event.CanVeto()) {
    event.Veto();
    return;
  }
  OnCancel();
}

}  // namespace qord
