/*
 * Runs texts through Calculator in the order its callers need: SetExpression parses and returns a
 * stop position, then Calculate fills a double and returns an error code. One table of short
 * expressions feeds CheckCase twice, once as parameterised tests and once in a loop under a German
 * locale. A second table holds very long generated texts that must be refused part way. The
 * remaining tests cover what a single calculator keeps between calls, number limits, and variables
 * supplied through a derived class.
 */
#include "libQorm/math/calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/locale_guard.h"

namespace qorm::math {
namespace {

// Success needs a negative value because 0 is a real stop position: ".5" fails at its first
// character.
constexpr int kParsed = -1;

// position: kParsed, or where parsing stops. error and value apply to parsed texts.
struct CalcCase {
  const char* name;
  const wchar_t* text;
  int position;
  int error;
  double value;
};

// Rows that settle an order are worth tracing. "2^3<4" compares first, 3<4 gives 1, and 2^1 is 2.
// "-2^-2" negates last, so it is -(2^-2) = -0.25. "1/0+SQRT(-1)" expects 1 and the swapped sum
// expects 4, which fits a right operand evaluated first and a left one whose error overwrites it.
// In rows with a non-zero error the value is a filler that is not compared.
const CalcCase kCases[] = {
    // precedence and associativity
    {"mul_before_add", L"1+2*3", kParsed, 0, 7},
    {"parentheses_first", L"(1+2)*3", kParsed, 0, 9},
    {"power_left_assoc", L"2^3^2", kParsed, 0, 64},
    {"divide", L"10/4", kParsed, 0, 2.5},
    {"minus_left_assoc", L"10-4-3", kParsed, 0, 3},
    {"divide_left_assoc", L"100/10/5", kParsed, 0, 2},
    {"power_before_mul", L"2*3^2", kParsed, 0, 18},
    {"compare_binds_tighter_than_power", L"2^3<4", kParsed, 0, 2},
    {"blanks_between", L" 1 + 2 * 3 ", kParsed, 0, 7},
    // comparisons, not, absolute value
    {"less_true", L"3<4", kParsed, 0, 1},
    {"less_false", L"4<3", kParsed, 0, 0},
    {"greater_true", L"4>3", kParsed, 0, 1},
    {"greater_equal_false", L"3>3", kParsed, 0, 0},
    {"not_zero", L"!0", kParsed, 0, 1},
    {"not_nonzero", L"!5", kParsed, 0, 0},
    {"absolute", L"|-5|", kParsed, 0, 5},
    // functions: degrees in and out, names in any case, argument with or without brackets
    {"sin_degrees", L"SIN(30)", kParsed, 0, 0.5},
    {"sin_blank_argument", L"SIN 30", kParsed, 0, 0.5},
    {"cos_mixed_case", L"Cos(60)", kParsed, 0, 0.5},
    {"tan_degrees", L"tan(45)", kParsed, 0, 1},
    {"ctg_degrees", L"CTG(45)", kParsed, 0, 1},
    {"sqrt_lower_case", L"sqrt(16)", kParsed, 0, 4},
    {"exp_log_natural", L"LOG(EXP(2))", kParsed, 0, 2},
    {"asin_gives_degrees", L"ASIN(0.5)", kParsed, 0, 30},
    {"acos_gives_degrees", L"ACOS(0)", kParsed, 0, 90},
    {"atan_gives_degrees", L"ATAN(1)", kParsed, 0, 45},
    {"function_times", L"SIN(30)*2", kParsed, 0, 1},
    // unary minus binds its operand, below '^'
    {"minus_then_sum", L"-2+3", kParsed, 0, 1},
    {"minus_inside_product", L"2*-3+1", kParsed, 0, -5},
    {"minus_before_brackets", L"-(2+3)", kParsed, 0, -5},
    {"minus_of_bracketed_number", L"-(2)+3", kParsed, 0, 1},
    {"bracketed_negative", L"(-2)+3", kParsed, 0, 1},
    {"minus_below_power", L"-2^2", kParsed, 0, -4},
    {"negative_exponent", L"2^-1", kParsed, 0, 0.5},
    {"negative_both", L"-2^-2", kParsed, 0, -0.25},
    {"double_minus", L"--2", kParsed, 0, 2},
    {"subtract_negative", L"1 - -2", kParsed, 0, 3},
    {"compare_with_negative", L"3<-1", kParsed, 0, 0},
    {"function_of_negative", L"SIN -30", kParsed, 0, -0.5},
    {"minus_times_minus", L"-2*-3", kParsed, 0, 6},
    // evaluation errors
    {"divide_by_zero", L"1/0", kParsed, 1, 0},
    {"sqrt_negative", L"SQRT(-4)", kParsed, 4, 0},
    {"log_zero", L"LOG(0)", kParsed, 4, 0},
    {"asin_out_of_domain", L"ASIN(2)", kParsed, 4, 0},
    {"acos_out_of_domain", L"ACOS(-3)", kParsed, 4, 0},
    {"ctg_zero_is_infinite", L"CTG(0)", kParsed, 4, 0},
    {"negative_base_fractional_power", L"(-8)^(1/3)", kParsed, 4, 0},
    {"exp_overflow", L"EXP(1000)", kParsed, 4, 0},
    {"zero_to_negative_power", L"0^-1", kParsed, 4, 0},
    {"later_error_wins_sum_right_first", L"1/0+SQRT(-1)", kParsed, 1, 0},
    {"later_error_wins_left_last", L"SQRT(-1)+1/0", kParsed, 4, 0},
    {"error_inside_valid_sum", L"2+LOG(-1)", kParsed, 4, 0},
    // parse failures and where they stop
    {"empty", L"", 0, 0, 0},
    {"dangling_operator", L"1+", 2, 0, 0},
    {"missing_close_bracket", L"(1", 2, 0, 0},
    {"missing_close_bar", L"|1", 2, 0, 0},
    {"number_starts_with_dot", L".5", 0, 0, 0},
    {"blank_after_bracket_stops", L"(1) +2", 3, 0, 0},
    {"unknown_name", L"abc", 0, 0, 0},
    {"number_then_letters_is_a_name", L"2x", 0, 0, 0},
    {"unknown_name_after_operator", L"1+abc", 2, 0, 0},
    {"two_points", L"1.2.3", 3, 0, 0},
    {"double_point", L"1..2", 2, 0, 0},
    {"function_without_argument", L"SIN", 3, 0, 0},
    {"two_numbers", L"1 2", 2, 0, 0},
    {"two_operators", L"1+*2", 2, 0, 0},
    {"minus_alone", L"-", 1, 0, 0},
    {"blanks_only", L"   ", 3, 0, 0},
    {"stray_close_bracket", L"1)", 1, 0, 0},
};

// Each call uses a fresh Calculator, so no row depends on the one before. A failing ASSERT leaves
// only this helper, so the locale loop still goes on to the next row.
void CheckCase(const CalcCase& c) {
  Calculator calculator;
  ASSERT_EQ(calculator.SetExpression(c.text), c.position);
  // No row expects 12345, so a Calculate that reports success without writing its result fails the
  // comparison below.
  double value = 12345.0;
  if (c.position != kParsed) {
    EXPECT_EQ(calculator.Calculate(value), -1) << "a failed parse keeps no expression";
    return;
  }
  ASSERT_EQ(calculator.Calculate(value), c.error);
  // Checked for error rows too: after "1/0" or "CTG(0)" the caller must still not receive an
  // infinity or a NaN.
  EXPECT_TRUE(std::isfinite(value));
  if (c.error == 0) {
    // The tolerance absorbs rounding, for instance from turning 30 degrees into radians before
    // taking the sine.
    EXPECT_NEAR(value, c.value, 1e-12);
  }
}

class CalculatorCases : public ::testing::TestWithParam<CalcCase> {};

TEST_P(CalculatorCases, ParsesAndEvaluates) {
  CheckCase(GetParam());
}

// The row name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Math, CalculatorCases, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

// German writes a decimal comma, while the texts use a point, as in "ASIN(0.5)". Number reading
// that followed the process locale would break such rows. The guard has to stay alive for the
// whole loop.
TEST(Calculator, SameResultsUnderGermanLocale) {
  test::LocaleGuard german("de_DE.UTF-8");
  if (!german.ok()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup makes it)";
  for (const CalcCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CheckCase(c);
  }
}

TEST(Calculator, NewExpressionReplacesTheOldAndFailureDropsIt) {
  Calculator calculator;
  double value = 0;
  // Before the first SetExpression there is nothing to evaluate, and the result is the same -1 as
  // after a failed parse.
  EXPECT_EQ(calculator.Calculate(value), -1);
  ASSERT_EQ(calculator.SetExpression(L"1+1"), kParsed);
  ASSERT_EQ(calculator.Calculate(value), 0);
  EXPECT_EQ(value, 2);
  ASSERT_EQ(calculator.Calculate(value), 0) << "an expression evaluates any number of times";
  EXPECT_EQ(value, 2);
  // The earlier "1+1" must not survive this failure, or the next Calculate would return a stale 2.
  EXPECT_EQ(calculator.SetExpression(L"1+"), 2);
  EXPECT_EQ(calculator.Calculate(value), -1);
}

// Pasted or generated text must fail cleanly instead of exhausting the stack. The texts are
// built when a case runs, not when the table is registered (every process of the suite
// registers every table).
struct HostileCase {
  std::string name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  std::wstring (*make)();
};

// `count` must not be negative: the cast would turn it into a huge size for reserve.
std::wstring Repeated(std::wstring_view part, int count) {
  std::wstring text;
  text.reserve(part.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) text += part;
  return text;
}

// "deep_brackets" is balanced and "long_sum" is an ordinary sum, so their refusal comes from size
// and not from grammar. The sum has no brackets at all, which shows that a long flat chain is
// limited as well as deep nesting.
const HostileCase kHostileCases[] = {
    {"deep_brackets",
     [] { return std::wstring(100000, L'(') + L"1" + std::wstring(100000, L')'); }},
    {"many_minus", [] { return std::wstring(100000, L'-') + L"1"; }},
    {"many_not", [] { return std::wstring(100000, L'!') + L"1"; }},
    {"many_bars", [] { return std::wstring(100000, L'|') + L"1"; }},
    {"nested_functions", [] { return Repeated(L"SIN ", 50000) + L"1"; }},
    {"long_sum", [] { return L"1" + Repeated(L"+1", 100000); }},
};

class CalculatorHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(CalculatorHostile, FailsInsideTheText) {
  const std::wstring text = GetParam().make();
  Calculator calculator;
  const int position = calculator.SetExpression(text);
  // Above 0 rules out both kParsed and a refusal at the first character; below the length shows
  // that parsing gave up before reading the whole text.
  EXPECT_GT(position, 0);
  EXPECT_LT(position, static_cast<int>(text.size()));
  double value = 0;
  EXPECT_EQ(calculator.Calculate(value), -1);
}

INSTANTIATE_TEST_SUITE_P(Math, CalculatorHostile, ::testing::ValuesIn(kHostileCases),
                         [](const auto& i) { return i.param.name; });

// The counterpart of the refused texts: whatever limits the parser has must leave room for 100
// nested brackets and for 499 additions in a row.
TEST(Calculator, ReasonableNestingStillParses) {
  Calculator calculator;
  ASSERT_EQ(calculator.SetExpression(std::wstring(100, L'(') + L"2" + std::wstring(100, L')')),
            kParsed);
  std::wstring sum = L"1";
  for (int i = 0; i < 499; ++i) sum += L"+1";
  ASSERT_EQ(calculator.SetExpression(sum), kParsed);
  double value = 0;
  ASSERT_EQ(calculator.Calculate(value), 0);
  EXPECT_EQ(value, 500);
}

TEST(Calculator, EmbeddedNulStopsTheParse) {
  Calculator calculator;
  // The explicit length 4 keeps the NUL and the "+2" after it. Without it the string would end at
  // the NUL and "1" would parse.
  EXPECT_EQ(calculator.SetExpression(std::wstring(L"1\0+2", 4)), 1);
}

TEST(Calculator, HugeDigitRunsAreNotFinite) {
  Calculator calculator;
  // 400 nines exceed the largest double, about 1.8e308. The text still parses, and the error
  // appears only on evaluation.
  ASSERT_EQ(calculator.SetExpression(std::wstring(400, L'9')), kParsed);
  double value = 0;
  EXPECT_EQ(calculator.Calculate(value), Calculator::kErrorDomain);
  // This is 1e-401, below the smallest positive double, so it becomes 0 and counts as a valid
  // result, unlike the overflow above.
  ASSERT_EQ(calculator.SetExpression(L"0." + std::wstring(400, L'0') + L"1"), kParsed);
  EXPECT_EQ(calculator.Calculate(value), 0);
  EXPECT_EQ(value, 0.0);
}

// A calculator with variables, as a derived class provides them.
class FixedValue : public CalculatorValue {
 public:
  // The cast is valid only because Add stores the address of a double through SetValue.
  double GetValue() const override { return *static_cast<const double*>(value_); }
};

class VariableCalculator : public Calculator {
 public:
  // The base keeps a pointer to the map, so names added or removed later take effect without
  // registering again.
  VariableCalculator() { variables_ = &map_; }
  // The double is not copied: it must outlive its entry. Adding a name again replaces the earlier
  // object.
  void Add(const std::wstring& name, double* value) {
    auto object = std::make_unique<FixedValue>();
    object->SetValue(value);
    map_[name] = std::move(object);
  }
  void Remove(const std::wstring& name) { map_.erase(name); }

 private:
  CalculatorVariables map_;
};

TEST(Calculator, VariablesAreLookedUpByExactName) {
  // Declared before the calculator so that it is destroyed after it.
  double x = 3;
  VariableCalculator calculator;
  calculator.Add(L"x", &x);
  calculator.Add(L"2x", &x);
  EXPECT_EQ(calculator.SetExpression(L"X*2"), 0) << "variable names keep their case";
  // With x = 3 this is 3*2 + 3 = 9, and with x = 5 it is 10 + 5 = 15. "2x" reads as one name here,
  // not as a product.
  ASSERT_EQ(calculator.SetExpression(L"x*2 + 2x"), kParsed);
  double value = 0;
  ASSERT_EQ(calculator.Calculate(value), 0);
  EXPECT_EQ(value, 9);
  x = 5;
  ASSERT_EQ(calculator.Calculate(value), 0);
  EXPECT_EQ(value, 15) << "the value is read at evaluation";
  calculator.Remove(L"x");
  // Removing a variable does not undo the parse; the missing name shows up as an error when the
  // expression is evaluated.
  EXPECT_EQ(calculator.Calculate(value), Calculator::kErrorUnknownVariable);
}

}  // namespace
}  // namespace qorm::math
