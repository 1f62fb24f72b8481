// Calculator for numeric edit fields: tidies what the user typed, then parses it.
#pragma once

#include <string>

#include "libQorm/math/calculator.h"

namespace qorm::string {

// The calculator behind numeric fields. It owns a variable map (empty: no operation adds
// variables, so every name other than a function name fails to parse).
class StringCalculator : public math::Calculator {
 public:
  StringCalculator();
  ~StringCalculator() override;

  // Prepares the text (PrepareText) and parses it. Returns 0 when it parsed completely,
  // 1 when parsing stopped early; no expression is kept then. Evaluate with Calculate.
  int SetExpression(const std::wstring& text);

  // The text as SetExpression parses it: "0" put before every '.' that does not follow a
  // digit (".5" gives "0.5"), then the symbols replaced (EscapeCalculatorSymbols).
  static std::wstring PrepareText(std::wstring text);

 private:
  math::CalculatorVariables variables_map_;
};

// Replaces the symbols that may appear in names: "_" by "u", "@" "o", "#" "s", "$" "d",
// "&" "a", "!" "b", "%" "p".
std::wstring EscapeCalculatorSymbols(std::wstring text);

}  // namespace qorm::string
