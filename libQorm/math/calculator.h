// Arithmetic expression calculator: parses what a user types into a tree and evaluates it.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace qorm::math {

// The object a variable name maps to. This base class stores one opaque pointer and
// evaluates to 0.0; derived classes read their value through that pointer.
class CalculatorValue {
 public:
  CalculatorValue() = default;
  virtual ~CalculatorValue();

  // Stores the pointer the value is read through.
  virtual void SetValue(void* value);
  // The current value of the variable; 0.0 in this class.
  virtual double GetValue() const;

 protected:
  void* value_ = nullptr;
};

// Variable names (case as typed) to their value objects; the map owns the values.
using CalculatorVariables = std::map<std::wstring, std::unique_ptr<CalculatorValue>>;

struct CalculatorNode;

// Grammar, loosest binding first:
//   Sum      Term { ('+' | '-') Term }            left-associative
//   Term     Signed { ('*' | '/') Signed }        left-associative
//   Signed   '-' Signed | Power                   so -2^2 is -4 and -2+3 is 1
//   Power    Compare { '^' Compare }              left-associative: 2^3^2 is 64
//   Compare  Not { ('<' | '>') Not }              2^3<4 is 2^(3<4)
//   Not      '!' Not | Primary
//   Primary  '-' Primary | '(' Sum ')' | '|' Sum '|' | number | function Primary | variable
// Numbers are digits with at most one '.', starting with a digit; function names (SIN COS TAN
// CTG ASIN ACOS ATAN EXP LOG SQRT) are case-insensitive; angles are in degrees.
class Calculator {
 public:
  // Results of Calculate besides 0 (success).
  static constexpr int kErrorDivisionByZero = 1;
  static constexpr int kErrorUnknownVariable = 3;
  // An argument outside a function's domain, or a result that is not a finite number.
  static constexpr int kErrorDomain = 4;

  Calculator();
  virtual ~Calculator();
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  // Parses the text, replacing any earlier expression. Returns -1 when the whole text parsed;
  // otherwise the 0-based character position where parsing stopped (0 for an empty text),
  // and no expression is kept. Nesting or expression length beyond what the evaluator can
  // safely handle is a failure at the position where the limit was reached.
  int SetExpression(const std::wstring& text);

  // Evaluates the parsed expression into value. Returns -1 when there is no expression,
  // else 0 on success or one of the error codes above (value is then meaningless).
  int Calculate(double& value) const;

 protected:
  // The variables names may refer to; none (every name other than a function fails to
  // parse) in this class.
  CalculatorVariables* variables_ = nullptr;

 private:
  std::wstring text_;
  int position_ = 0;
  std::unique_ptr<CalculatorNode> root_;
};

}  // namespace qorm::math
