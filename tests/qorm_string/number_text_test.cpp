/*
 * Checks how coordinates and address words are read from NC program text, and the six-decimal form
 * of DoubleToText. Two tables are each crossed with a list of locales, so every row runs once per
 * locale and must give the same result whatever the decimal separator is. A locale that is not
 * installed skips its rows and does not fail them.
 */
#include "libQorm/string/number_text.h"

#include <gtest/gtest.h>

#include <tuple>

#include "tests/support/locale_guard.h"

namespace {

// Each table runs in the C locale and in a German one, whose decimal separator is ','.
const char* const kLocales[] = {"C", "de_DE.UTF-8"};

// Test names may hold only letters, digits and underscores, so a locale name with '.' and '-'
// cannot be used as it stands.
std::string LocaleLabel(const char* locale) {
  return std::string(locale) == "C" ? "c_locale" : "german_locale";
}

struct NcCase {
  const char* name;
  const char* text;
  int decimals;
  double expected;
};

const NcCase kNc[] = {
    {"no_point_counts_thousandths", "1500", 3, 1.5},
    {"trailing_point_counts_whole", "1500.", 3, 1500.0},
    {"negative_thousandths", "-250", 3, -0.25},
    {"rounded_to_decimals", "12.3456", 3, 12.346},
    {"rounded_thousandths", "12345", 2, 12.35},
    {"leading_blanks", "  1500", 3, 1.5},
    {"explicit_plus_and_fraction", "+.5", 3, 0.5},
    {"exponent_without_point", "15e2", 3, 1.5},
    {"comma_is_no_decimal_point", "1,5", 3, 0.001},
    {"not_a_number", "abc", 3, 0.0},
    {"empty", "", 3, 0.0},
};

class ParseNcNumber : public ::testing::TestWithParam<std::tuple<NcCase, const char*>> {};

TEST_P(ParseNcNumber, ReadsCoordinate) {
  const auto& [c, locale] = GetParam();
  qorm::test::LocaleGuard guard(locale);
  if (!guard.ok()) GTEST_SKIP() << locale << " is not installed (scripts/setup makes it)";
  EXPECT_DOUBLE_EQ(qorm::string::ParseNcNumber(c.text, c.decimals), c.expected);
}

// Combine pairs the 11 rows with the 2 locales, which makes 22 tests; the name generator joins
// both parts to keep the names unique.
INSTANTIATE_TEST_SUITE_P(
    String, ParseNcNumber,
    ::testing::Combine(::testing::ValuesIn(kNc), ::testing::ValuesIn(kLocales)), [](const auto& i) {
      return std::string(std::get<0>(i.param).name) + "_" + LocaleLabel(std::get<1>(i.param));
    });

struct AddressCase {
  const char* name;
  const char* text;
  const char* word;
  // Index at which the search begins; position below is counted from the text's start, and is -1
  // for a miss.
  int start;
  int position;
  const char* value;
};

// A word right after a letter is no hit, so the X of "MAX10" is passed over, while a digit, point
// or plus before it is fine. The value must not be empty. A plus sign ends it at once, so "X+5 X6"
// gives the second X, at 4, with "6". Blanks stay in the value, as in " 12 ". An empty word and a
// start outside the text are misses.
const AddressCase kAddresses[] = {
    {"value_with_sign_and_point", "X-12.5Y3", "X", 0, 0, "-12.5"},
    {"after_letter_skipped", "MAX10", "X", 0, -1, ""},
    {"after_letter_skipped_later_hit_taken", "MAX10 X20", "X", 0, 6, "20"},
    {"plus_ends_value_so_no_hit", "X+5", "X", 0, -1, ""},
    {"plus_skipped_later_hit_taken", "X+5 X6", "X", 0, 4, "6"},
    {"blanks_belong_to_value", "G01 X 12 Y3", "X", 0, 4, " 12 "},
    {"after_digit", "N10X5", "X", 0, 3, "5"},
    {"after_point", "Z.5X7", "X", 0, 3, "7"},
    {"after_plus", "+X7", "X", 0, 1, "7"},
    {"start_index_skips_earlier_hit", "X1 X2", "X", 1, 3, "2"},
    {"case_matters", "x5", "X", 0, -1, ""},
    {"longer_word", "G01 F1500.", "F", 0, 4, "1500."},
    {"two_letter_word", "X1 CR5", "CR", 0, 3, "5"},
    {"word_at_end", "Y5 X", "X", 0, -1, ""},
    {"empty_word", "X5", "", 0, -1, ""},
    {"start_beyond_text", "X5", "X", 9, -1, ""},
    {"negative_start", "X5", "X", -1, -1, ""},
};

class FindAddressValue : public ::testing::TestWithParam<std::tuple<AddressCase, const char*>> {};

TEST_P(FindAddressValue, FindsWordAndValue) {
  const auto& [c, locale] = GetParam();
  qorm::test::LocaleGuard guard(locale);
  if (!guard.ok()) GTEST_SKIP() << locale << " is not installed (scripts/setup makes it)";
  // The old content shows that a miss empties the output string.
  std::string value = "stale";
  EXPECT_EQ(qorm::string::FindAddressValue(c.text, c.word, c.start, value), c.position);
  EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(String, FindAddressValue,
                         ::testing::Combine(::testing::ValuesIn(kAddresses),
                                            ::testing::ValuesIn(kLocales)),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param).name) + "_" +
                                  LocaleLabel(std::get<1>(i.param));
                         });

// The expected texts have a point although the German locale writes a comma.
TEST(DoubleToText, SixDecimalsAfterRounding) {
  qorm::test::LocaleGuard german("de_DE.UTF-8");
  EXPECT_EQ(qorm::string::DoubleToText(0.1234567), L"0.123457");
  EXPECT_EQ(qorm::string::DoubleToText(-2.0), L"-2.000000");
  EXPECT_EQ(qorm::string::DoubleToText(0.01), L"0.010000");
}

}  // namespace
