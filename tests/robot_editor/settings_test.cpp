/*
 * The tests run the editor's settings code against an in-memory profile, so each stored key can be
 * planted or read back directly. Loading and saving pass most numbers through as they are, while
 * the gutter width and the list of file associations are bounded on load. Range limits for the
 * setup values belong to a separate step, which takes the text typed into the setup rows and is
 * covered by a table of cases. The profile goes in first in each load test, because loading
 * overwrites whatever the settings objects held before.
 */
#include "TorvekRobotEditor/core/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "libQorm/platform/profile.h"
#include "libQorm/util/property_tree.h"
#include "tests/support/case_table.h"

using namespace robot_editor;
using qorm::platform::MemoryProfile;

namespace {

TEST(EditorSettings, DefaultsWhenTheProfileIsEmpty) {
  MemoryProfile profile;
  SystemSettings system;
  system.Load(profile);
  UserDefaultSettings view;
  ExtAssocSettings assoc;
  // The stale pair proves that loading replaces the list. If it appended instead, the old pair
  // would survive an empty profile.
  assoc.pairs.push_back({L"old", L"x"});
  LoadUserDefault(profile, view, assoc);
  EXPECT_EQ(system.VisualStyle, 2);
  EXPECT_EQ(system.LineSpacing, 22);
  EXPECT_EQ(system.LeftMargin, 5);
  EXPECT_EQ(system.WheelScrollLine, 5);
  EXPECT_EQ(view.DisplayLineNo, 1);
  EXPECT_EQ(view.LineNoKeta, 5);
  EXPECT_EQ(view.FontSize, 10);
  EXPECT_EQ(view.FontName, L"Consolas");
  EXPECT_TRUE(assoc.pairs.empty());
  EXPECT_EQ(EditorProfileName(1), L"TorvekRobotCodeEditor1");
}

// Loading must not repair values: a LineSpacing of 0 comes back as 0, although the same 0 entered
// in the setup rows becomes 1.
TEST(EditorSettings, SavedValuesComeBackAsStoredWithoutLimits) {
  MemoryProfile profile;
  SystemSettings system;
  system.LineSpacing = 0;  // a hand-edited value: kept as read
  system.WheelScrollLine = 40;
  ASSERT_TRUE(system.Save(profile));
  UserDefaultSettings view;
  view.FontName = L"ＭＳ ゴシック";
  view.FontSize = 0;
  ASSERT_TRUE(SaveUserDefault(profile, view, {}));
  SystemSettings readSystem;
  readSystem.Load(profile);
  UserDefaultSettings readView;
  ExtAssocSettings assoc;
  LoadUserDefault(profile, readView, assoc);
  EXPECT_EQ(readSystem.LineSpacing, 0);
  EXPECT_EQ(readSystem.WheelScrollLine, 40);
  EXPECT_EQ(readView.FontName, L"ＭＳ ゴシック");
  EXPECT_EQ(readView.FontSize, 0);
  // VisualStyle was never assigned, so this shows that saving also writes untouched defaults, and
  // that numbers are stored as decimal text.
  EXPECT_EQ(profile.GetString(L"System", L"VisualStyle", L""), L"2");
}

TEST(EditorSettings, ExtAssocCountBoundsReadingAndSavingLeavesLongerList) {
  MemoryProfile profile;
  profile.WriteString(L"ExtAssoc", L"Count", L"2");
  for (int i = 1; i <= 5; ++i) {
    profile.WriteString(L"ExtAssoc", L"Ext" + std::to_wstring(i), L"e" + std::to_wstring(i));
    profile.WriteString(L"ExtAssoc", L"App" + std::to_wstring(i), L"a" + std::to_wstring(i));
  }
  UserDefaultSettings view;
  ExtAssocSettings assoc;
  LoadUserDefault(profile, view, assoc);
  ASSERT_EQ(assoc.pairs.size(), 2u);
  EXPECT_EQ(assoc.pairs[1].ext, L"e2");
  EXPECT_EQ(assoc.pairs[1].app, L"a2");

  // Saving one pair rewrites Count, Ext1 and App1 but deletes nothing. Pairs 2 to 5 stay in the
  // profile, and the new Count of 1 is what keeps the next load from reading them.
  assoc.pairs = {{L"ls", L"/opt/prog"}};
  ASSERT_TRUE(SaveUserDefault(profile, view, assoc));
  EXPECT_EQ(profile.GetString(L"ExtAssoc", L"Count", L""), L"1");
  EXPECT_EQ(profile.GetString(L"ExtAssoc", L"Ext1", L""), L"ls");
  EXPECT_EQ(profile.GetString(L"ExtAssoc", L"App1", L""), L"/opt/prog");
  EXPECT_EQ(profile.GetString(L"ExtAssoc", L"Ext2", L""), L"e2");
  EXPECT_EQ(profile.GetString(L"ExtAssoc", L"App5", L""), L"a5");
}

// A pair is missing when both of its keys are absent. Pair 1 has an empty App and pair 2 has no
// Ext, yet both count; pair 3 has neither key, so the reading ends with two pairs despite the huge
// Count.
TEST(EditorSettings, HugeAssocCountEndsAtTheFirstMissingPairAndHugeGutterIsClamped) {
  MemoryProfile profile;
  profile.WriteString(L"ExtAssoc", L"Count", L"2147483647");
  profile.WriteString(L"ExtAssoc", L"Ext1", L"ls");
  profile.WriteString(L"ExtAssoc", L"App1", L"");
  profile.WriteString(L"ExtAssoc", L"App2", L"/opt/only-app");  // a pair with one key counts
  profile.WriteString(L"ExtAssoc", L"Ext4", L"after-the-gap");    // never reached
  profile.WriteString(L"UserDefault", L"LineNoKeta", L"2147483647");
  UserDefaultSettings view;
  ExtAssocSettings assoc;
  LoadUserDefault(profile, view, assoc);
  ASSERT_EQ(assoc.pairs.size(), 2u);
  EXPECT_EQ(assoc.pairs[0].ext, L"ls");
  EXPECT_EQ(assoc.pairs[1].ext, L"");
  EXPECT_EQ(assoc.pairs[1].app, L"/opt/only-app");
  EXPECT_EQ(view.LineNoKeta, kMaxLineNoKeta);

  // Without a gap, the reading still stops at the bound.
  for (int i = 1; i <= kMaxExtAssocPairs + 5; ++i) {
    // This fills the gap at pair 3, and Count is still 2147483647, so the cap alone can end the
    // reading.
    profile.WriteString(L"ExtAssoc", L"Ext" + std::to_wstring(i), L"e");
  }
  profile.WriteString(L"UserDefault", L"LineNoKeta", L"-3");
  LoadUserDefault(profile, view, assoc);
  EXPECT_EQ(assoc.pairs.size(), static_cast<std::size_t>(kMaxExtAssocPairs));
  EXPECT_EQ(view.LineNoKeta, kMinLineNoKeta);
}

TEST(EditorSettings, FailedWriteReportsFalse) {
  MemoryProfile profile;
  profile.set_fail_writes(true);
  EXPECT_FALSE(SystemSettings{}.Save(profile));
  EXPECT_FALSE(SaveUserDefault(profile, {}, {}));
}

struct ClampCase {
  const char* name;
  const wchar_t* key;
  const wchar_t* entered;
  int expected;
};

// Numbers outside a range move to its nearest end, such as 500 to 100 for LineSpacing. Text that
// is not a whole number gives the default: "1.5" yields 5 for the wheel, not a truncated 1.
const ClampCase kClamps[] = {
    {"line_spacing_500", L"LineSpacing", L"500", 100},
    {"line_spacing_0", L"LineSpacing", L"0", 1},
    {"line_spacing_negative", L"LineSpacing", L"-7", 1},
    {"line_spacing_40", L"LineSpacing", L"40", 40},
    {"line_spacing_text_gives_default", L"LineSpacing", L"abc", 22},
    {"visual_style_minus_3", L"VisualStyle", L"-3", 0},
    {"visual_style_9", L"VisualStyle", L"9", 6},
    {"visual_style_text_gives_default", L"VisualStyle", L"abc", 2},
    {"wheel_0", L"WheelScrollLine", L"0", 1},
    {"wheel_21", L"WheelScrollLine", L"21", 20},
    {"wheel_text_gives_default", L"WheelScrollLine", L"1.5", 5},
};

class ClampTable : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampTable, SetupRowsAreClamped) {
  const ClampCase& c = GetParam();
  qorm::util::PropertyTree rows;
  // The three starting rows differ from the defaults 2, 22 and 5, so a case that expects a default
  // cannot pass by picking up a starting row. The case's own row then replaces one of them.
  rows.PutText(L"VisualStyle", L"3");
  rows.PutText(L"LineSpacing", L"30");
  rows.PutText(L"WheelScrollLine", L"7");
  rows.PutText(c.key, c.entered);
  SystemSettings system;
  system.LeftMargin = 9;
  ApplySetupRows(rows, system);
  const std::wstring key = c.key;
  const int got = key == L"VisualStyle"   ? system.VisualStyle
                  : key == L"LineSpacing" ? system.LineSpacing
                                          : system.WheelScrollLine;
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(system.LeftMargin, 9);  // not a setup row
}

INSTANTIATE_TEST_SUITE_P(EditorSettings, ClampTable, ::testing::ValuesIn(kClamps),
                         CaseName<ClampCase>);

}  // namespace
