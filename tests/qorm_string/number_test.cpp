/*
 * Checks the conversions between numbers and text: scanning a double or an int from the front of a
 * text, writing a double with a fixed or shortened number of decimals, and rounding. Tables feed
 * the scanners the same input as narrow and wide text, and doubles are also compared with the C
 * library's strtod. A last test writes numbers and reads them back under a German locale, since
 * neither direction may depend on the decimal mark of the current locale.
 */
#include "libQorm/string/number.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "libQorm/string/format.h"
#include "tests/support/locale_guard.h"

using namespace qorm::string;

namespace {

// Converts char by char without decoding, which is enough for the ASCII texts of the tables.
std::wstring Widen(std::string_view s) {
  return std::wstring(s.begin(), s.end());
}

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ScanDoubleCase {
  const char* name;
  const char* text;
  double value;
  // Characters consumed, leading blanks included; 0 means that no number was found.
  std::size_t used;
};

// The used column fixes where scanning stops. " \t\r\n2.25x" consumes 4 blanks and 4 number
// characters, so 8. An exponent without digits is left unread: "2e+" gives 2 with 1 character
// used. "0xg" falls back to the leading 0, also 1 character. Overflow gives an infinity and
// underflow gives 0, both with the whole number consumed. The longest row has 70 zeros before
// "1.25", hence 74.
const ScanDoubleCase kScanDouble[] = {
    {"plain", "1.5", 1.5, 3},
    {"leading_blanks_and_tail", " \t\r\n2.25x", 2.25, 8},
    {"plus_sign", "+3", 3, 2},
    {"minus_sign", "-0.5", -0.5, 4},
    {"exponent", "1.5e3", 1500, 5},
    {"negative_exponent", "25E-1;", 2.5, 5},
    {"exponent_without_digits", "2e", 2, 1},
    {"exponent_sign_without_digits", "2e+", 2, 1},
    {"leading_point", ".5", 0.5, 2},
    {"trailing_point", "5.,", 5, 2},
    {"comma_is_no_decimal_point", "1,5", 1, 1},
    {"no_number", "abc", 0, 0},
    {"empty", "", 0, 0},
    {"sign_only", "-", 0, 0},
    {"two_signs", "+-1", 0, 0},
    {"blank_after_sign", "- 1", 0, 0},
    {"point_only", ".", 0, 0},
    {"overflow", "1e999", kInf, 5},
    {"negative_overflow", "-1e999", -kInf, 6},
    {"underflow", "1e-999", 0, 6},
    {"hexadecimal", "0x1A", 26, 4},
    {"hexadecimal_without_digits", "0xg", 0, 1},
    {"infinity", "-inf", -kInf, 4},
    {"long_mantissa", "0.30000000000000000000000000000000001", 0.3, 37},
    {"number_longer_than_usual",
     "0000000000000000000000000000000000000000000000000000000000000000000000"
     "1.25 ",
     1.25, 74},
};

class ScanDoubleTable : public ::testing::TestWithParam<ScanDoubleCase> {};

TEST_P(ScanDoubleTable, NarrowAndWideAgreeWithStrtod) {
  const auto& c = GetParam();
  // Starts at -1, so the rows without a number also show that the scanner writes 0 to its output
  // and does not leave it alone.
  double narrow = -1;
  EXPECT_EQ(ScanDouble(std::string_view(c.text), narrow), c.used);
  EXPECT_EQ(narrow, c.value);
  double wide = -1;
  EXPECT_EQ(ScanDouble(std::wstring_view(Widen(c.text)), wide), c.used);
  EXPECT_EQ(wide, c.value);
  EXPECT_EQ(TextToDouble(std::string_view(c.text)), c.value);
  // The C run-time under the C locale is the reference for the length of the number.
  locale_t cl = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // strtod_l needs a valid locale object, so the test stops here if none could be made.
  ASSERT_NE(cl, static_cast<locale_t>(0));
  char* end = nullptr;
  double reference = strtod_l(c.text, &end, cl);
  freelocale(cl);
  // strtod_l sets end to the text's start when it finds no number, which agrees with a used count
  // of 0.
  EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.used);
  EXPECT_EQ(reference, c.value);
}

INSTANTIATE_TEST_SUITE_P(Number, ScanDoubleTable, ::testing::ValuesIn(kScanDouble),
                         [](const auto& i) { return std::string(i.param.name); });

struct ScanIntCase {
  const char* name;
  const char* text;
  int value;
  std::size_t used;
};

// Values beyond the int range saturate, but all their digits are still consumed: the 20 nines with
// their sign use 21 characters and give INT_MIN. Only decimal digits count, so "0x10" stops after
// its 0, with 1 character used.
const ScanIntCase kScanInt[] = {
    {"plain", "42", 42, 2},
    {"blanks_sign_and_tail", " \t-17z", -17, 5},
    {"plus_sign", "+5", 5, 2},
    {"stops_at_point", "12.9", 12, 2},
    {"largest", "2147483647", INT_MAX, 10},
    {"smallest", "-2147483648", INT_MIN, 11},
    {"saturates_high", "2147483648", INT_MAX, 10},
    {"saturates_low", "-99999999999999999999", INT_MIN, 21},
    {"no_number", "abc", 0, 0},
    {"blank_after_sign", "- 3", 0, 0},
    {"two_signs", "--3", 0, 0},
    {"empty", "", 0, 0},
    {"hexadecimal_is_not_read", "0x10", 0, 1},
};

class ScanIntTable : public ::testing::TestWithParam<ScanIntCase> {};

TEST_P(ScanIntTable, NarrowAndWideAgree) {
  const auto& c = GetParam();
  int narrow = -1;
  EXPECT_EQ(ScanInt(std::string_view(c.text), narrow), c.used);
  EXPECT_EQ(narrow, c.value);
  int wide = -1;
  EXPECT_EQ(ScanInt(std::wstring_view(Widen(c.text)), wide), c.used);
  EXPECT_EQ(wide, c.value);
  EXPECT_EQ(TextToInt(std::wstring_view(Widen(c.text))), c.value);
}

INSTANTIATE_TEST_SUITE_P(Number, ScanIntTable, ::testing::ValuesIn(kScanInt),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Number, WideTextsSkipIdeographicSpaceAndStopAtFullWidthDigits) {
  // U+3000, the ideographic space, is skipped like a blank. A full-width digit ends the number, so
  // the scan below uses 2 characters, and a text that starts with one reads as 0.
  EXPECT_EQ(TextToDouble(std::wstring_view(L"\u3000 1.5")), 1.5);
  double v = 0;
  EXPECT_EQ(ScanDouble(std::wstring_view(L"12\uFF13"), v), 2u);
  EXPECT_EQ(v, 12);
  EXPECT_EQ(TextToInt(std::wstring_view(L"\uFF11")), 0);
}

struct NumberTextCase {
  const char* name;
  int decimals;
  double x;
  const wchar_t* fixed;
  const wchar_t* shortened;
};

// Exact halves go towards positive infinity: 2.5 becomes 3 but -2.5 becomes -2. In double
// arithmetic 2.675 * 100 comes out as 267.5 while 1.005 * 100 stays below 100.5, which fits their
// different results. A negative value that rounds to zero loses its sign. The short form drops
// trailing zeros after the point only, so 10 stays "10".
const NumberTextCase kNumberText[] = {
    {"two_decimals_kept", 3, 1.25, L"1.250", L"1.25"},
    {"whole_number", 3, 2.0, L"2.000", L"2"},
    {"tiny_negative_is_zero", 3, -0.0004, L"0.000", L"0"},
    {"ten_keeps_its_zero", 3, 10, L"10.000", L"10"},
    {"half_rounds_up", 0, 2.5, L"3", L"3"},
    {"below_half_rounds_down", 0, 2.4, L"2", L"2"},
    {"stored_below_2_675_rounds_up", 2, 2.675, L"2.68", L"2.68"},
    {"stored_below_1_005_rounds_down", 2, 1.005, L"1.00", L"1"},
    {"negative_half_rounds_up", 0, -2.5, L"-2", L"-2"},
    {"large", 1, 1234567.25, L"1234567.3", L"1234567.3"},
};

class NumberTextTable : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberTextTable, FixedAndShort) {
  const auto& c = GetParam();
  EXPECT_EQ(DoubleToText(c.decimals, c.x), c.fixed);
  EXPECT_EQ(DoubleToShortText(c.decimals, c.x), c.shortened);
}

INSTANTIATE_TEST_SUITE_P(Number, NumberTextTable, ::testing::ValuesIn(kNumberText),
                         [](const auto& i) { return std::string(i.param.name); });

// Rounding goes through one extra decimal first: 0.2449 to 2 decimals becomes 0.245 and then 0.25,
// where a single step would give 0.24.
TEST(Number, RoundDecimalsSettlesValuesJustBelowAHalf) {
  EXPECT_EQ(RoundDecimals(0, 2.4999999), 3.0);  // 2.5 at the next decimal first
  EXPECT_EQ(RoundDecimals(2, 0.2449), 0.25);
  EXPECT_EQ(RoundDecimals(3, 1.23449), 1.235);
  // -0.0 and 0.0 compare equal, so this line does not check the sign of the zero.
  EXPECT_EQ(RoundDecimals(1, -0.04), 0.0);
}

// Numbers written and read back are the same under a locale whose decimal mark is ','.
TEST(Number, RoundTripUnderGermanLocale) {
  qorm::test::LocaleGuard german("de_DE.UTF-8");
  if (!german.ok()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup makes it)";
  // Makes sure the locale really uses a comma; otherwise the checks below would pass without
  // testing anything.
  ASSERT_EQ(std::string(localeconv()->decimal_point), ",");
  const double values[] = {0.5, -1234.125, 1e-7, 3.0e12, 2.675, 123456.789};
  for (double x : values) {
    SCOPED_TRACE(x);
    std::wstring fixed = DoubleToText(6, x);
    EXPECT_EQ(fixed.find(L','), std::wstring::npos);
    // Six decimals cannot hold every value, 1e-7 for example is written as zero, so the text is
    // compared with the rounded value and not with x.
    EXPECT_EQ(TextToDouble(std::wstring_view(fixed)), RoundDecimals(6, x));
    // 17 significant digits are enough to restore any double exactly, so here x itself must come
    // back.
    std::string g = FormatText("%.17g", x);
    EXPECT_EQ(TextToDouble(std::string_view(g)), x);
    std::wstring f = FormatText(L"%.3f;%d", x, 7);
    EXPECT_EQ(f.find(L','), std::wstring::npos) << f;
  }
  EXPECT_EQ(TextToDouble(std::string_view("1,5")), 1.0);
  EXPECT_EQ(DoubleToShortText(3, 1.5), L"1.5");
}

}  // namespace
