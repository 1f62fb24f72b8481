/*
 * Checks the four-part version value: reading it from text, writing it back and ordering two of
 * them. Parsing and ordering are driven by tables, one test per row, and the format test joins
 * parsing and writing by expecting the same text back.
 */
#include "libQorm/util/version.h"

#include <gtest/gtest.h>

#include <string>

using qorm::util::Version;

namespace {

struct ParseCase {
  const char* name;
  const wchar_t* text;
  Version expected;
};

// Each field takes its leading number and ignores the rest: "2b" gives 2, while "c3" gives 0.
// Values beyond the int range stop at its maximum instead of wrapping.
const ParseCase kParse[] = {
    {"three_fields", L"1.2.3", {1, 2, 3, 0}},
    {"extra_fields_ignored", L"1.2.3.4.5", {1, 2, 3, 4}},
    {"empty_text", L"", {0, 0, 0, 0}},
    {"nothing_stored", L"0.0.0.0", {0, 0, 0, 0}},
    {"non_numeric_fields", L"a.2b.c3.4", {0, 2, 0, 4}},
    {"blanks_and_signs", L" 7. -2.+5.\t9", {7, -2, 5, 9}},
    {"empty_fields", L"1..3", {1, 0, 3, 0}},
    {"too_large_clamped", L"99999999999.1", {2147483647, 1, 0, 0}},
};

class VersionParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(VersionParse, Fields) {
  const ParseCase& c = GetParam();
  // Starts at nines so that fields the text lacks must be set to 0, not left as they were.
  Version v(9, 9, 9, 9);
  v.Parse(c.text);
  EXPECT_EQ(v.major, c.expected.major);
  EXPECT_EQ(v.minor, c.expected.minor);
  EXPECT_EQ(v.build, c.expected.build);
  EXPECT_EQ(v.revision, c.expected.revision);
}

INSTANTIATE_TEST_SUITE_P(Util, VersionParse, ::testing::ValuesIn(kParse),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(VersionFormat, RoundTripsWithParse) {
  // Fields are written without padding or a cap, so 300000 and a minus sign survive.
  for (const wchar_t* text : {L"3.10.0.7", L"0.0.0.0", L"-1.2.300000.4"}) {
    Version v;
    v.Parse(text);
    EXPECT_EQ(v.Format(), text);
  }
  EXPECT_EQ(Version().Format(), L"0.0.0.0");
}

struct OrderCase {
  const char* name;
  Version a;
  Version b;
  int a_compared_to_b;
};

const OrderCase kOrder[] = {
    {"revision_step_is_newer", {1, 2, 3, 4}, {1, 2, 3, 3}, 1},
    {"same_version", {1, 2, 3, 4}, {1, 2, 3, 4}, 0},
    {"minor_999_older_than_next_major", {1, 999, 0, 0}, {2, 0, 0, 0}, -1},
    {"minor_1000_equals_next_major", {1, 1000, 0, 0}, {2, 0, 0, 0}, 0},
    {"revision_10000_counts_like_a_build", {1, 2, 3, 10000}, {1, 2, 4, 0}, 0},
    {"build_beats_revision", {1, 2, 4, 0}, {1, 2, 3, 9999}, 1},
    {"major_dominates", {10, 0, 0, 0}, {9, 999, 999, 9999}, 1},
};

class VersionOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(VersionOrder, BothWays) {
  const OrderCase& c = GetParam();
  // Compare has to return exactly 1, 0 or -1, as the swapped call is checked against the negated
  // value.
  EXPECT_EQ(c.a.Compare(c.b), c.a_compared_to_b);
  EXPECT_EQ(c.b.Compare(c.a), -c.a_compared_to_b);
  EXPECT_EQ(c.a > c.b, c.a_compared_to_b > 0);
  EXPECT_EQ(c.b > c.a, c.a_compared_to_b < 0);
  // Equality follows Compare and not the single fields, so the carry rows count as equal too.
  EXPECT_EQ(c.a == c.b, c.a_compared_to_b == 0);
}

INSTANTIATE_TEST_SUITE_P(Util, VersionOrder, ::testing::ValuesIn(kOrder),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
