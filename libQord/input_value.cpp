/*
 * Hands the conversions between the input box's value text and numbers to the string library, and
 * settles from plain values whether OK is accepted and which icon and sound a kind gets.
 */
#include "libQord/input_value.h"

#include "libQorm/string/number.h"
#include "libQorm/string/string_calculator.h"

namespace qord {

double InputTextToDouble(const std::wstring& text) {
  qorm::string::StringCalculator calculator;
  double value = 0;
  // Both calls report success as 0. Calculate runs only on a text that parsed, and a failure of
  // either falls through to the plain reading below.
  if (calculator.SetExpression(text) == 0 && calculator.Calculate(value) == 0) return value;
  return qorm::string::TextToDouble(text);
}

int InputTextToInt(const std::wstring& text) {
  return qorm::string::TextToInt(text);
}

std::wstring InputTextOfDouble(double value, int decimals) {
  return qorm::string::DoubleToText(decimals, value);
}

bool InputAccepted(bool empty_input_allowed, const std::wstring& text) {
  return empty_input_allowed || !text.empty();
}

InputIconChoice InputIconOfKind(int kind, unsigned custom_id) {
  switch (kind) {
    case 0:
      return {true, kIconInformation, InputBeep::kNone};
    case 1:
      return {true, kIconWarning, InputBeep::kWarning};
    case 2:
      return {true, kIconError, InputBeep::kError};
    case 3:
      return {true, custom_id, InputBeep::kNone};
    default:
      return {};
  }
}

}  // namespace qord
