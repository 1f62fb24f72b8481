/*
 * Checks the sizes and texts of the catalogue's main window without opening a window: pane widths,
 * the about label, the property rows, the comment and the link of a component. Each test hands
 * plain values to a function and compares what comes back, so nothing carries over between tests.
 * TypeOrg decides which property rows stand between the common ones and the closing date.
 */
#include "TorvekVestrel/core/catalog_frame.h"

#include <gtest/gtest.h>

#include "tests/support/case_table.h"

namespace {

using namespace vestrel;

TEST(CatalogFrame, SplitterWidthsKeepEachPaneAtLeast50) {
  const SplitterWidths defaults =
      MainFrame_splitterWidths(kDefaultLeftPaneWidth, kDefaultRightPaneWidth);
  EXPECT_EQ(defaults.left, 200);
  EXPECT_EQ(defaults.right, 400);
  // A stored right width of 50 or less takes 50 off the left pane: 300 with 30 gives 250 and 50.
  // From 51 on, the left width stays as stored.
  const SplitterWidths narrow_right = MainFrame_splitterWidths(300, 30);
  EXPECT_EQ(narrow_right.right, 50);
  EXPECT_EQ(narrow_right.left, 250) << "the left pane 50 narrower than stored";
  EXPECT_EQ(MainFrame_splitterWidths(300, 50).left, 250) << "exactly 50 counts too";
  EXPECT_EQ(MainFrame_splitterWidths(300, 51).left, 300);
  EXPECT_EQ(MainFrame_splitterWidths(20, 400).left, 50) << "LeftPaneWidth 20 reads 50";
}

TEST(CatalogFrame, AboutLabelPutsMinorAndBuildSideBySide) {
  EXPECT_EQ(AboutLabel({1, 2, 3, 4}), L"Torvek ヴェストレル Version 1.23 (Build:4)");
  EXPECT_EQ(AboutLabel({1, 2, 13, 4}), L"Torvek ヴェストレル Version 1.213 (Build:4)");
}

TEST(CatalogFrame, PropertyRowsByTypeOrg) {
  ComponentRecord robot;
  robot[kColName] = L"R-2000";
  robot[kColFilename] = L"R2000";
  robot[kColDescription] = L"汎用";
  robot[kColManufacturer] = L"ファナック";
  robot[kColType] = L"ロボット";
  robot[kColTypeOrg] = L"robot";
  robot[kColRobotType] = L"垂直多関節";
  robot[kColRobotPurpose] = L"溶接";
  robot[kColRobotMaxPayload] = L"165kg";
  robot[kColRobotReach] = L"2655mm";
  robot[kColRobotAccuracy] = L"0.05mm";
  robot[kColDateUpload] = L"20240105";
  // Five common rows, five for a robot and the date. The file name gains .qwk and the date its
  // slashes; the other values appear as stored.
  const std::vector<PropertyRow> expected = {
      {L"名称", L"R-2000"},         {L"ファイル名", L"R2000.qwk"}, {L"概要", L"汎用"},
      {L"メーカー", L"ファナック"}, {L"種別", L"ロボット"},        {L"タイプ", L"垂直多関節"},
      {L"用途", L"溶接"},           {L"可搬重量", L"165kg"},       {L"到達距離", L"2655mm"},
      {L"繰り返し精度", L"0.05mm"}, {L"掲載日", L"2024/01/05"},
  };
  EXPECT_EQ(PropertyRows(robot), expected);

  ComponentRecord unknown = robot;
  // The robot columns are still filled, so their rows disappear because of TypeOrg alone.
  unknown[kColTypeOrg] = L"Unknown";
  const std::vector<PropertyRow> rows = PropertyRows(unknown);
  ASSERT_EQ(rows.size(), 6u) << "the common rows and 掲載日";
  EXPECT_EQ(rows.back().label, L"掲載日");

  ComponentRecord rail = robot;
  rail[kColTypeOrg] = L"pos_translational";
  rail[kColPositionerLength] = L"6m";
  const std::vector<PropertyRow> rail_rows = PropertyRows(rail);
  // Five common rows, four for a rail and the date; index 7 is therefore the third rail row.
  ASSERT_EQ(rail_rows.size(), 10u);
  EXPECT_EQ(rail_rows[7], (PropertyRow{L"全長", L"6m"}));
}

TEST(CatalogFrame, CommentBackslashNIsALineBreak) {
  EXPECT_EQ(CommentText(L"one\\ntwo"), L"one\ntwo");
  // The text holds two backslashes before the n. Only the second one joins the n to form the
  // break, and the first stays.
  EXPECT_EQ(CommentText(L"a\\\\nb"), L"a\\\nb");
  EXPECT_EQ(CommentText(L"end\\"), L"end\\");
  // Backslash and t remain two characters, so a path such as this one is shown unchanged.
  EXPECT_EQ(CommentText(L"C:\\temp"), L"C:\\temp");
}

struct LinkCase {
  const char* name;
  const wchar_t* url;
  PropertyLink link;
};

// The scheme decides, without regard to case: http and https open, another non-empty text is shown
// but cannot be opened, and an empty one hides the link.
const LinkCase kLinks[] = {
    {"https", L"https://example.com/robot", PropertyLink::kOpens},
    {"http_upper_case", L"HTTP://EXAMPLE.COM/", PropertyLink::kOpens},
    {"file_url", L"file:///etc/passwd", PropertyLink::kShownInert},
    {"program_path", L"/usr/bin/xterm", PropertyLink::kShownInert},
    {"javascript", L"javascript:alert(1)", PropertyLink::kShownInert},
    {"empty_hides", L"", PropertyLink::kHidden},
};

class CatalogLinkGate : public ::testing::TestWithParam<LinkCase> {};

TEST_P(CatalogLinkGate, OnlyWebLinksOpen) {
  EXPECT_EQ(PropertyLinkOf(GetParam().url), GetParam().link);
}

INSTANTIATE_TEST_SUITE_P(Catalog, CatalogLinkGate, ::testing::ValuesIn(kLinks), CaseName<LinkCase>);

}  // namespace
