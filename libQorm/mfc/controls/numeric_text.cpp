#include "libQorm/mfc/controls/numeric_text.h"

#include <cmath>

#include "libQorm/string/number.h"
#include "libQorm/string/string_calculator.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::mfc {

std::wstring FieldNumberText(int decimals, double value) {
  const double scale = std::pow(10.0, decimals < 0 ? 0 : decimals);
  // Already on a multiple of the last shown place, the value passes the two-step rounding of
  // the shared short text unchanged; only its trimming is used.
  return string::DoubleToShortText(decimals, std::floor(value * scale + 0.5) / scale);
}

NumericText EvaluateNumericText(std::wstring_view text, int decimals, std::wstring_view previous) {
  if (string::Trim(text).empty()) return {NumericTextStatus::kEmpty, {}};
  string::StringCalculator calculator;
  double value = 0;
  if (calculator.SetExpression(std::wstring(text)) != 0) {
    return {NumericTextStatus::kLeadingNumber,
            FieldNumberText(decimals, string::TextToDouble(text))};
  }
  if (calculator.Calculate(value) != 0) {
    return {NumericTextStatus::kEvaluationError, std::wstring(previous)};
  }
  return {NumericTextStatus::kEvaluated, FieldNumberText(decimals, value)};
}

std::wstring NumberRangeMessage(double low, double high) {
  return string::DoubleToShortText(6, low) + L"から" + string::DoubleToShortText(6, high) +
         L"の範囲で入力して下さい。";
}

}  // namespace qorm::mfc
