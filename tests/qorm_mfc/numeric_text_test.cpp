/*
 * Checks what a numeric field makes of typed text: an expression is evaluated, other text falls
 * back to its leading number, and a failed calculation puts the previous text back. One table runs
 * twice, once as is and once under a German locale, so parsing and formatting are both held to the
 * point as decimal sign. Further tests cover rounding to the field's decimals and the wording of
 * the range message.
 */
#include "libQorm/mfc/controls/numeric_text.h"

#include <gtest/gtest.h>

#include <string>

#include "libQorm/string/number.h"
#include "tests/support/locale_guard.h"

namespace qorm::mfc {
namespace {

using S = NumericTextStatus;

struct NumericCase {
  const char* name;
  const wchar_t* text;
  S status;
  // Text the field holds afterwards: trailing zeros are gone, and empty or blank input gives an
  // empty text, not a zero.
  const wchar_t* shown;
};

// The field held "7" before; 3 decimals.
const NumericCase kCases[] = {
    {"quotient", L"10/4", S::kEvaluated, L"2.5"},
    {"third_rounded", L"1/3", S::kEvaluated, L"0.333"},
    {"leading_point", L".5", S::kEvaluated, L"0.5"},
    {"sum_with_blanks", L" 1 + 2 ", S::kEvaluated, L"3"},
    {"minus_first", L"-2+3", S::kEvaluated, L"1"},
    {"sine_degrees", L"SIN(30)*2", S::kEvaluated, L"1"},
    {"text_after_number_leading_number", L"12abc", S::kLeadingNumber, L"12"},
    {"no_number_zero", L"abc", S::kLeadingNumber, L"0"},
    {"exponent_through_leading_number", L"1e-3", S::kLeadingNumber, L"0.001"},
    {"division_by_zero_keeps_previous", L"1/0", S::kEvaluationError, L"7"},
    {"ten_by_zero_keeps_previous", L"10/0", S::kEvaluationError, L"7"},
    {"negative_root_keeps_previous", L"SQRT(-4)", S::kEvaluationError, L"7"},
    {"log_zero_keeps_previous", L"LOG(0)", S::kEvaluationError, L"7"},
    {"empty", L"", S::kEmpty, L""},
    {"blanks_only", L"   ", S::kEmpty, L""},
};

class NumericTextTable : public ::testing::TestWithParam<NumericCase> {};

// The status tells apart results that look alike. 1e-3 is not taken as an expression, yet its
// exponent still counts when it is read as a leading number, giving 0.001.
TEST_P(NumericTextTable, StatusAndShownText) {
  const NumericCase& c = GetParam();
  // The last argument is the text to restore, so only the rows with kEvaluationError show 7.
  const NumericText r = EvaluateNumericText(c.text, 3, L"7");
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.text, c.shown);
}

// Numbers read and written with '.' whatever the user's locale.
TEST_P(NumericTextTable, SameUnderGermanLocale) {
  // German writes 2,5 for 2.5, so a conversion that followed the locale would fail on rows such as
  // 10/4.
  test::LocaleGuard german("de_DE.UTF-8");
  if (!german.ok()) GTEST_SKIP() << "de_DE.UTF-8 not installed";
  const NumericCase& c = GetParam();
  EXPECT_EQ(EvaluateNumericText(c.text, 3, L"7").text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Edit, NumericTextTable, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(NumericText, DecimalsOfTheField) {
  EXPECT_EQ(EvaluateNumericText(L"2/3", 0, L"").text, L"1");
  EXPECT_EQ(EvaluateNumericText(L"2/3", 6, L"").text, L"0.666667");
  EXPECT_EQ(EvaluateNumericText(L"2.5", 1, L"").text, L"2.5");
}

// A field rounds once to the places it shows; the shared short text of files rounds in two
// steps, and the two differ just below a half at the shown places (0.12345 -> 0.1235 -> 0.124).
TEST(NumericText, FieldTextRoundsOnceWhereFileTextRoundsTwice) {
  const struct {
    int decimals;
    double x;
    const wchar_t* field;
    const wchar_t* file;
  } cases[] = {
      {3, 0.12345, L"0.123", L"0.124"}, {3, 0.1235, L"0.124", L"0.124"},
      {3, 1.5, L"1.5", L"1.5"},         {3, 2.0, L"2", L"2"},
      {3, -0.0004, L"0", L"0"},         {3, -1.23449, L"-1.234", L"-1.234"},
      {0, 2.4999999, L"2", L"3"},       {0, 2.5, L"3", L"3"},
  };
  // With 0 decimals, 2.4999999 first becomes 2.5 and then 3 in the file text, while the field goes
  // straight to 2. The row with -0.0004 also requires that a negative value rounded to zero loses
  // its minus sign.
  for (const auto& c : cases) {
    EXPECT_EQ(FieldNumberText(c.decimals, c.x), c.field) << c.x;
    EXPECT_EQ(string::DoubleToShortText(c.decimals, c.x), c.file) << c.x;
  }
  // A typed value is shown the same way.
  EXPECT_EQ(EvaluateNumericText(L"0.12345", 3, L"").text, L"0.123");
  // The product is 0.12345 again, so a calculated value must round once just like a typed one.
  EXPECT_EQ(EvaluateNumericText(L"0.0012345*100", 3, L"").text, L"0.123");
}

TEST(NumericText, RangeMessageShowsTheBoundsAsTyped) {
  EXPECT_EQ(NumberRangeMessage(0.001, 9999.999), L"0.001から9999.999の範囲で入力して下さい。");
  EXPECT_EQ(NumberRangeMessage(0, 999999), L"0から999999の範囲で入力して下さい。");
  EXPECT_EQ(NumberRangeMessage(0.001, 1.0), L"0.001から1の範囲で入力して下さい。");
}

}  // namespace
}  // namespace qorm::mfc
