/*
 * Brings typed text into its final form when editing ends, not while the user types. Focus loss
 * and Enter both run Commit, which empties a field of blanks, or else converts the case or
 * evaluates the expression and writes the result back. last_value_ holds the text from the moment
 * of focus or from the last commit, and numeric evaluation receives it as the text to fall back
 * on.
 */
#include "libQorm/mfc/controls/edit.h"

#include <wx/utils.h>

#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::mfc {

CxEdit::CxEdit(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
               const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style), last_value_(value.ToStdWstring()) {
  Bind(wxEVT_SET_FOCUS, &CxEdit::OnSetFocus, this);
  Bind(wxEVT_KILL_FOCUS, &CxEdit::OnKillFocus, this);
  Bind(wxEVT_CHAR_HOOK, &CxEdit::OnCharHook, this);
  ApplyDarkSkinIfSkinned(this);
}

void CxEdit::SetHintText(const std::wstring& hint) {
  hint_ = hint;
  SetHint(hint);
}

bool CxEdit::IsShowingHint() const {
  return !hint_.empty() && string::Trim(GetValue().ToStdWstring()).empty();
}

int CxEdit::GetTrimmedText(std::wstring& out) const {
  const std::wstring value = GetValue().ToStdWstring();
  // A field holding only blanks passes this test: out becomes empty and the result is still 0.
  if (value.empty()) return 0;
  out = string::Trim(value);
  return static_cast<int>(out.size());
}

void CxEdit::Commit() {
  has_focus_ = false;
  const std::wstring text = GetValue().ToStdWstring();
  if (string::Trim(text).empty()) {
    // ChangeValue sends no text event, unlike the SetValue below.
    if (!text.empty()) ChangeValue(wxString());
    return;
  }
  std::wstring result = text;
  if (upper_case_) result = string::ToUpper(text);
  // Starts from text again, so lower case wins when both flags are set.
  if (lower_case_) result = string::ToLower(text);
  if (numeric_) {
    const NumericText evaluated = EvaluateNumericText(text, decimals_, last_value_);
    result = evaluated.text;
    invalid_ = evaluated.status == NumericTextStatus::kEvaluationError;
    if (invalid_) wxBell();
  }
  if (result != text) SetValue(result);
  last_value_ = result;
  Refresh();
}

void CxEdit::OnSetFocus(wxFocusEvent& event) {
  has_focus_ = true;
  last_value_ = GetValue().ToStdWstring();
  event.Skip();
}

void CxEdit::OnKillFocus(wxFocusEvent& event) {
  Commit();
  event.Skip();
}

void CxEdit::OnCharHook(wxKeyEvent& event) {
  // The value is shown before the dialog acts on the key.
  if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) Commit();
  event.Skip();
}

}  // namespace qorm::mfc
