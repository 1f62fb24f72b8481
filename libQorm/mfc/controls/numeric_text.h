// What a numeric field shows for the expression a user typed into it.
#pragma once

#include <string>
#include <string_view>

namespace qorm::mfc {

enum class NumericTextStatus {
  kEmpty,            // nothing but blanks: the field stays empty
  kEvaluated,        // the expression was evaluated
  kLeadingNumber,    // not an expression: the text's leading number (0 when none)
  kEvaluationError,  // an expression that cannot be evaluated (1/0, SQRT(-4), LOG(0))
};

struct NumericText {
  NumericTextStatus status = NumericTextStatus::kEmpty;
  // What the field shows: the value rounded to the decimals without trailing zeros; the
  // previous text after an evaluation error; empty for an empty input.
  std::wstring text;
};

// The text a field shows for `value`: rounded once, half up, to `decimals` decimals, trailing
// zeros and point removed (0.12345 with 3 gives "0.123"). Files and stored values keep the
// two-step rounding of string::DoubleToShortText, which their readers share.
std::wstring FieldNumberText(int decimals, double value);

// Evaluates `text` with the string calculator (so "10/3+2", ".5", "SIN(30)*2" work) and
// formats the value with `decimals` decimals, trailing zeros and point removed ("10/4" with
// 3 gives "2.5", "1/3" gives "0.333"). A text that is no expression gives its leading number
// as atof reads it ("12abc" gives 12, "abc" 0, "1e-3" 0.001). An expression that parses but
// cannot be evaluated gives `previous` back and the status kEvaluationError, so no made-up
// number reaches the owner.
NumericText EvaluateNumericText(std::wstring_view text, int decimals, std::wstring_view previous);

// The range check's message for a number outside [low, high]:
// "0.001から9999.999の範囲で入力して下さい。", the bounds as the fields show them: no trailing
// zeros, integers without a decimal point.
std::wstring NumberRangeMessage(double low, double high);

}  // namespace qorm::mfc
