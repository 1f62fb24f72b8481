/*
 * Checks the calculator that takes its expression as wide text. Each table row goes through three
 * steps: the text preparation on its own, then SetExpression with the raw text, then Calculate,
 * which gives a value only after a successful parse. Further tests cover decimals under a German
 * locale and errors that appear only during evaluation.
 */
#include "libQorm/string/string_calculator.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/locale_guard.h"

namespace qorm::string {
namespace {

// parsed: what SetExpression returns (0 parsed, 1 not); value applies when it parsed.
struct PrepareCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* prepared;
  int parsed;
  double value;
};

// Preparation puts a 0 before a point that has no digit in front, so "2*.5" becomes "2*0.5" and
// "1..2" becomes "1.0.2", which then fails to parse. It also turns each of the symbols _@#$&!%
// into one letter, in that order u, o, s, d, a, b, p, so "a_b" becomes "aub". Angles are in
// degrees: sin(30)*2 is 1.
const PrepareCase kCases[] = {
    {"leading_point", L".5", L"0.5", 0, 0.5},
    {"point_after_operator", L"2*.5", L"2*0.5", 0, 1},
    {"point_after_plus", L"1+.5", L"1+0.5", 0, 1.5},
    {"negative_leading_point", L"-.5", L"-0.5", 0, -0.5},
    {"point_after_digit_unchanged", L"2.5", L"2.5", 0, 2.5},
    {"double_point_is_an_error", L"1..2", L"1.0.2", 1, 0},
    {"two_points_is_an_error", L"1.2.3", L"1.2.3", 1, 0},
    {"leading_minus_then_sum", L"-2+3", L"-2+3", 0, 1},
    {"negative_number", L"-5", L"-5", 0, -5},
    {"negative_decimal_product", L"-2.5*4", L"-2.5*4", 0, -10},
    {"minus_before_brackets", L"-(2+3)", L"-(2+3)", 0, -5},
    {"inner_minus", L"2*-3+1", L"2*-3+1", 0, -5},
    {"function", L"sin(30)*2", L"sin(30)*2", 0, 1},
    {"underscore_name", L"a_b", L"aub", 1, 0},
    {"not_becomes_name", L"!0", L"b0", 1, 0},
    {"all_symbols", L"_@#$&!%", L"uosdabp", 1, 0},
    {"empty", L"", L"", 1, 0},
    {"blanks_only", L"   ", L"   ", 1, 0},
};

class StringCalculatorCases : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(StringCalculatorCases, PreparesParsesAndEvaluates) {
  const PrepareCase& c = GetParam();
  EXPECT_EQ(StringCalculator::PrepareText(c.text), c.prepared);
  StringCalculator calculator;
  ASSERT_EQ(calculator.SetExpression(c.text), c.parsed);
  double value = 0;
  if (c.parsed != 0) {
    // Without a parsed expression Calculate returns -1, so there is no value to compare.
    EXPECT_EQ(calculator.Calculate(value), -1);
    return;
  }
  ASSERT_EQ(calculator.Calculate(value), 0);
  // The tolerance is for rows such as the sine, whose result need not be exact in binary.
  EXPECT_NEAR(value, c.value, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(String, StringCalculatorCases, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(StringCalculator, DecimalsUnderGermanLocale) {
  test::LocaleGuard german("de_DE.UTF-8");
  if (!german.ok()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup makes it)";
  StringCalculator calculator;
  ASSERT_EQ(calculator.SetExpression(L"1.25*.5"), 0);
  double value = 0;
  ASSERT_EQ(calculator.Calculate(value), 0);
  // 1.25, 0.5 and 0.625 are all exact in binary, so the comparison can be exact.
  EXPECT_EQ(value, 0.625);
  EXPECT_EQ(calculator.SetExpression(L"1,25"), 1) << "a decimal comma is not a number";
}

TEST(StringCalculator, ReportsEvaluationErrors) {
  StringCalculator calculator;
  double value = 0;
  // The syntax is valid, so the parse gives 0 and the error shows only in what Calculate returns.
  // The same object then takes a new expression, so an earlier error does not block it.
  ASSERT_EQ(calculator.SetExpression(L"10/0"), 0);
  EXPECT_EQ(calculator.Calculate(value), math::Calculator::kErrorDivisionByZero);
  ASSERT_EQ(calculator.SetExpression(L"SQRT(-4)"), 0);
  EXPECT_EQ(calculator.Calculate(value), math::Calculator::kErrorDomain);
}

}  // namespace
}  // namespace qorm::string
