/*
 * Turns the text typed into a number field into formatted text plus a status, and builds a range
 * message. The text is parsed by the calculator and then evaluated, and each step has its own
 * fallback when it fails.
 */
#include "libQorm/mfc/numeric_text.h"

#include "libQorm/string/number.h"
#include "libQorm/string/string_calculator.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::mfc {

NumericText EvaluateNumericText(std::wstring_view text, int decimals, std::wstring_view previous) {
  if (string::Trim(text).empty()) return {NumericTextStatus::kEmpty, {}};
  string::StringCalculator calculator;
  double value = 0;
  if (calculator.SetExpression(std::wstring(text)) != 0) {
    // An expression that can't be set is still read as a plain number from the same text; only a
    // failed calculation below brings back the previous text.
    return {NumericTextStatus::kLeadingNumber,
            string::DoubleToShortText(decimals, string::TextToDouble(text))};
  }
  if (calculator.Calculate(value) != 0) {
    return {NumericTextStatus::kEvaluationError, std::wstring(previous)};
  }
  return {NumericTextStatus::kEvaluated, string::DoubleToShortText(decimals, value)};
}

std::wstring NumberRangeMessage(double low, double high) {
  return string::DoubleToShortText(6, low) + L"から" + string::DoubleToShortText(6, high) +
         L"の範囲で入力して下さい。";
}

}  // namespace qorm::mfc
