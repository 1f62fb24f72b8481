// The range check of a number field: the dialog or page stays open with a message while the
// field holds a number outside its range.
#pragma once

#include <wx/validate.h>

#include <string>

namespace qorm::mfc {

// "<min> から <max> までの数値を入力してください。", the numbers in their shortest form.
std::wstring MinMaxDoubleMessage(double min, double max);

// A validator of a text field (a CxEdit or a wxTextCtrl). Validate evaluates a typed
// expression first (CxEdit::Commit), reads the text as atof reads it, and accepts a value
// within [min, max]; otherwise it shows MinMaxDoubleMessage as a warning owned by the
// field's top-level window, puts the focus on the field with its text selected and returns
// false, so the dialog's OK and the page's leave are refused. It transfers no data.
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
