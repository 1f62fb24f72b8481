// The range check of a number field: the dialog or page stays open with a message while the
// field holds a number outside its range.
#pragma once

#include <wx/validate.h>

#include <optional>
#include <string>
#include <string_view>

namespace qorm::mfc {

// The number a field holds: the whole text (blanks around it aside) as a decimal number with
// '.' as the point, whatever the locale; nothing for any other text (empty, "abc", "1,5",
// "12abc", an infinity).
std::optional<double> ParseFieldNumber(std::wstring_view text);

// A validator of a text field (a CxEdit or a wxTextCtrl). Validate runs a CxEdit's own
// conversion first (a numeric one evaluates a typed expression), reads the text with
// ParseFieldNumber and accepts a number within [min, max]; for any other text it shows
// NumberRangeMessage (numeric_text.h) as a warning owned by the field's top-level window, puts the focus on the
// field with its text selected and returns false, so the dialog's OK and the page's leave are
// refused. It transfers no data.
class CxDoubleRangeValidator : public wxValidator {
 public:
  CxDoubleRangeValidator(double min, double max) : min_(min), max_(max) {}

  wxObject* Clone() const override { return new CxDoubleRangeValidator(*this); }
  bool Validate(wxWindow* parent) override;
  bool TransferToWindow() override { return true; }
  bool TransferFromWindow() override { return true; }

  double GetMin() const { return min_; }
  double GetMax() const { return max_; }

 private:
  double min_;
  double max_;
};

}  // namespace qorm::mfc
