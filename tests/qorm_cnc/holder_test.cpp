/*
 * Checks the data rules of tool holders and assemblies: what a reset clears, how heights and
 * categories are derived, and how segments travel to and from their text form. The segment tests
 * share one case type, used by a table of texts that must survive both directions and a table of
 * damaged or loose texts that are only read. The round trips run a second time under a German
 * locale. The assembly tests build on holders and check that a reset renews the tool and that
 * copies share nothing with their source.
 */
#include "libQorm/cnc/holder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libQorm/cnc/assembly.h"
#include "tests/qorm_cnc/guid_text.h"
#include "tests/support/locale_guard.h"

namespace qorm::cnc {

// Googletest finds this through argument-dependent lookup, so it has to stand in the namespace of
// HolderSegment and not in the unnamed one below. Without it a failed comparison would not show
// the dimensions in this form.
void PrintTo(const HolderSegment& s, std::ostream* os) {
  *os << "(" << s.topDiameter << ", " << s.bottomDiameter << ", " << s.height << ")";
}

namespace {

TEST(Holder, ResetEmptiesEverythingAndGivesAFreshId) {
  Holder holder;
  EXPECT_TRUE(test::IsGuidText(holder.ID)) << holder.ID;
  // A new holder already has an id of its own, without a call to Reset.
  EXPECT_NE(holder.ID, Holder().ID);
  holder.TYPE = 101;
  holder.TYPE2 = 3;
  holder.NAME = L"BT40";
  holder.EXTPARAM = L"[ExtParam]\nAttachDir=2\n";
  holder.EXTSHANK = L"x";
  holder.SEGMENTS = {{40, 40, 30}};
  holder.PARAM3 = 1;
  holder.MAKER = 201;
  // Kept aside because Reset replaces the id as well as clearing the fields.
  const std::wstring old_id = holder.ID;
  holder.Reset();
  EXPECT_NE(holder.ID, old_id);
  EXPECT_TRUE(test::IsGuidText(holder.ID));
  EXPECT_EQ(holder.TYPE, 0);
  EXPECT_EQ(holder.TYPE2, 0);
  EXPECT_EQ(holder.NAME, L"");
  EXPECT_EQ(holder.EXTPARAM, L"") << "holders keep no attach direction";
  EXPECT_EQ(holder.EXTSHANK, L"");
  EXPECT_TRUE(holder.SEGMENTS.empty());
  EXPECT_EQ(holder.PARAM3, 0.0);
  EXPECT_EQ(holder.MAKER, 0);
  EXPECT_EQ(holder.GetHeight(), 0.0);
}

TEST(Holder, HeightIsTheSumOfSegmentHeights) {
  Holder holder;
  holder.SEGMENTS = {{40, 40, 30}, {40, 25, 10}, {25, 25, 2.5}};
  EXPECT_EQ(holder.GetHeight(), 42.5);
}

struct CategoryCase {
  const char* name;
  int code;
  int expected;
};

// A category is the hundred a code belongs to, and 0 stands for none: 199 gives 100 and 250 gives
// 200, while 300 has no category. The codes 99 and 1000 lie just outside the range.
const CategoryCase kHolderCategories[] = {
    {"first_100", 100, 100}, {"last_199", 199, 100}, {"type_250", 250, 200}, {"no_300", 300, 0},
    {"type_950", 950, 900},  {"below_100", 99, 0},   {"past_999", 1000, 0},
};

class HolderCategory : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(HolderCategory, FromCode) {
  EXPECT_EQ(Holder::GetCategory(GetParam().code), GetParam().expected);
  // A code is a category itself only when it is its own hundred, as 100 is and 199 is not. The
  // comparison works because the table has no code 0, which would equal the result for no
  // category.
  EXPECT_EQ(IsHolderCategory(GetParam().code), GetParam().code == GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cnc, HolderCategory, ::testing::ValuesIn(kHolderCategories),
                         [](const auto& i) { return std::string(i.param.name); });

// Texts that the writer produces: each reads back to its segments and writes back unchanged.
struct SegmentsCase {
  // Becomes part of the test name, where googletest accepts only letters, digits and underscores.
  const char* name;
  const wchar_t* text;
  std::vector<HolderSegment> segments;
};

// The text starts with the number of segments, followed by top diameter, bottom diameter and
// height for each, all with three decimals. Two segments therefore make seven fields, and no
// segments leave just "0".
const SegmentsCase kRoundTrips[] = {
    {"none", L"0", {}},
    {"cylinder_and_cone",
     L"2,40.000,40.000,30.000,40.000,25.000,10.000",
     {{40, 40, 30}, {40, 25, 10}}},
    {"decimals", L"1,12.500,0.125,-3.250", {{12.5, 0.125, -3.25}}},
};

class HolderSegmentsText : public ::testing::TestWithParam<SegmentsCase> {
 protected:
  static void CheckBothWays(const SegmentsCase& c) {
    Holder holder;
    holder.SetSegmentsText(c.text);
    EXPECT_EQ(holder.SEGMENTS, c.segments);
    EXPECT_EQ(holder.GetSegmentsText(), c.text);
    // Writing from a second holder, filled directly, keeps a reading error from being hidden by a
    // matching writing error.
    Holder written;
    written.SEGMENTS = c.segments;
    EXPECT_EQ(written.GetSegmentsText(), c.text);
  }
};

TEST_P(HolderSegmentsText, RoundTrips) {
  CheckBothWays(GetParam());
}

TEST_P(HolderSegmentsText, RoundTripsUnderGermanLocale) {
  // German uses a comma as the decimal sign, and the comma also separates the fields here, so
  // number formatting that followed the locale would break the text apart.
  test::LocaleGuard german("de_DE.UTF-8");
  if (!german.ok()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup makes it)";
  CheckBothWays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cnc, HolderSegmentsText, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Holder, SegmentsTextRoundsToThreeDecimals) {
  Holder holder;
  // 12.3456 rounds up to 12.346, 2.0004 down to 2.000, and 0.0005 becomes 0.001 rather than
  // vanishing.
  holder.SEGMENTS = {{12.3456, 2.0004, 0.0005}};
  EXPECT_EQ(holder.GetSegmentsText(), L"1,12.346,2.000,0.001");
}

// Texts from a database or a hand-edited file, with what they read as.
const SegmentsCase kReadCases[] = {
    {"empty_text", L"", {}},
    {"not_a_number", L"abc,1,2,3", {}},
    {"negative_count", L"-5", {}},
    {"negative_count_with_fields", L"-1,40,40,30", {}},
    {"count_beyond_fields", L"1000000,1,2,3", {}},
    {"huge_count_alone", L"2147483647", {}},
    {"count_one_more_than_fields", L"4,1,2", {}},
    {"count_equal_to_fields", L"3,1,2", {{1, 2, 0}, {0, 0, 0}, {0, 0, 0}}},
    {"missing_fields_read_zero", L"2,1,2", {{1, 2, 0}, {0, 0, 0}}},
    {"extra_fields_ignored", L"1,40,25,10,99,99", {{40, 25, 10}}},
    {"blanks_and_plain_numbers", L" 1, 40.5 ,25,10", {{40.5, 25, 10}}},
    {"unreadable_value_reads_zero", L"1,x,25,10", {{0, 25, 10}}},
};

class HolderSegmentsRead : public ::testing::TestWithParam<SegmentsCase> {};

// The count is accepted up to the number of fields in the text, itself included. "3,1,2" has three
// fields and gives three segments padded with zeros, while "4,1,2" gives none. A huge count
// therefore cannot create a huge list.
TEST_P(HolderSegmentsRead, ReplacesSegments) {
  Holder holder;
  // Starts with a segment so that the cases expecting none prove the old ones were removed.
  holder.SEGMENTS = {{7, 7, 7}};
  holder.SetSegmentsText(GetParam().text);
  EXPECT_EQ(holder.SEGMENTS, GetParam().segments);
}

INSTANTIATE_TEST_SUITE_P(Cnc, HolderSegmentsRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Assembly, ResetGivesDefaultsAFreshToolAndNoHolders) {
  Assembly assembly;
  EXPECT_TRUE(test::IsGuidText(assembly.ID));
  EXPECT_EQ(assembly.PROJECTION, 50.0);
  EXPECT_TRUE(assembly.holders.empty());
  EXPECT_EQ(assembly.EXTPARAM, L"");

  assembly.TYPE = 3;
  assembly.NAME = L"A";
  assembly.TN = 1;
  assembly.PROJECTION = 35;
  assembly.PARAM2 = 1;
  assembly.EXTPARAM = L"[ExtParam]\n";
  assembly.tool.TYPE = 101;
  assembly.tool.DIA = 10;
  assembly.holders.resize(2);
  const std::wstring old_id = assembly.ID;
  const std::wstring old_tool_id = assembly.tool.ID;
  assembly.Reset();
  EXPECT_NE(assembly.ID, old_id);
  EXPECT_TRUE(test::IsGuidText(assembly.ID));
  EXPECT_EQ(assembly.TYPE, 0);
  EXPECT_EQ(assembly.NAME, L"");
  EXPECT_EQ(assembly.TN, 0);
  EXPECT_EQ(assembly.PROJECTION, 50.0);
  EXPECT_EQ(assembly.PARAM2, 0.0);
  EXPECT_EQ(assembly.EXTPARAM, L"");
  EXPECT_EQ(assembly.tool.TYPE, 0);
  EXPECT_EQ(assembly.tool.DIA, 0.0);
  EXPECT_EQ(assembly.tool.FLUTEANGLE, 90.0);
  // Unlike a holder, whose EXTPARAM is emptied, a tool gets its attach direction entry back.
  EXPECT_EQ(assembly.tool.EXTPARAM, L"[ExtParam]\nAttachDir=0\n");
  EXPECT_NE(assembly.tool.ID, old_tool_id);
  EXPECT_TRUE(assembly.holders.empty());
}

TEST(Assembly, CopyOwnsItsToolAndHolders) {
  Assembly source;
  source.NAME = L"BT40 + D10";
  source.tool.NAME = L"D10";
  Holder holder;
  holder.SEGMENTS = {{40, 40, 30}};
  // Both entries are copies of one holder and share its id, which the last check expects to find
  // unchanged in the copied assemblies.
  source.holders = {holder, holder};
  Assembly copy(source);
  Assembly assigned;
  assigned = source;
  // The source is changed only after both copies exist: a tool name, a value deep inside a segment
  // and the number of holders. Each would show through if a copy shared that level.
  source.tool.NAME = L"changed";
  source.holders[0].SEGMENTS[0].height = 1;
  source.holders.pop_back();
  for (const Assembly* target : {&copy, &assigned}) {
    EXPECT_EQ(target->ID, copy.ID);
    EXPECT_EQ(target->NAME, L"BT40 + D10");
    EXPECT_EQ(target->tool.NAME, L"D10");
    ASSERT_EQ(target->holders.size(), 2u);
    EXPECT_EQ(target->holders[0].SEGMENTS[0].height, 30);
    EXPECT_EQ(target->holders[1].ID, holder.ID);
  }
}

}  // namespace
}  // namespace qorm::cnc
