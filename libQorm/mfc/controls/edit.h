// The edit field of the dialogs: numeric expressions, case conversion and a hint text.
#pragma once

#include <wx/textctrl.h>

#include <string>

#include "libQorm/mfc/controls/numeric_text.h"

namespace qorm::mfc {

// A text field that, when it loses the focus or Enter is pressed in it, converts its text to
// upper or lower case, or in numeric mode evaluates it as an expression and shows the value
// with its number of decimals (EvaluateNumericText). An expression that cannot be evaluated
// (1/0) puts back the text the field had before, beeps and marks the field invalid until
// the next good value. The hint is the native placeholder: it is shown while the field is
// empty and is never the field's value.
class CxEdit : public wxTextCtrl {
 public:
  CxEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
         long style = 0);

  void SetNumeric(bool numeric) { numeric_ = numeric; }
  bool IsNumeric() const { return numeric_; }
  void SetDecimals(int decimals) { decimals_ = decimals; }
  int GetDecimals() const { return decimals_; }
  void SetUpperCase(bool on) { upper_case_ = on; }
  void SetLowerCase(bool on) { lower_case_ = on; }
  void SetHintText(const std::wstring& hint);
  const std::wstring& GetHintText() const { return hint_; }

  // True while the field is empty (blanks only) and has a hint to show.
  virtual bool IsShowingHint() const;
  // The text without blanks at either end into `out` and its length; 0 and `out` untouched
  // when the field is empty.
  virtual int GetTrimmedText(std::wstring& out) const;

  // True after the last evaluation failed (the previous text was put back).
  bool IsInvalid() const { return invalid_; }
  bool HasFocusFlag() const { return has_focus_; }

  // Runs the focus-loss conversion now (Enter and focus loss call it).
  void Commit();

 private:
  void OnSetFocus(wxFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnCharHook(wxKeyEvent& event);

  bool has_focus_ = false;
  bool upper_case_ = false;
  bool lower_case_ = false;
  bool numeric_ = false;
  int decimals_ = 3;
  bool invalid_ = false;
  std::wstring hint_;
  std::wstring last_value_;
};

}  // namespace qorm::mfc
