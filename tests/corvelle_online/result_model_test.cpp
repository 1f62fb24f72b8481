// The search conditions model, the result list's texts and sorting, the property rows, the
// product link and the cutting-condition grid, without windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "Corvelle/online/brevnik_condition_grid.h"
#include "Corvelle/online/brevnik_find_model.h"
#include "Corvelle/online/brevnik_result_list.h"
#include "Corvelle/online/brevnik_search.h"

namespace {

using namespace BrevnikLib;

// Checks the search dialog's logic on plain in-memory objects. Ticks, ranges and a keyword set on
// the find model come out of its Condition() as code lists and texts. Tool records then go through
// the result list's functions, which give cell texts, comparisons, ordering text, property rows
// and a product link. The last cases pass cutting conditions, keyed by material number, to the
// grid builder and read its rows back. Cases share no state, because the helpers build fresh
// values for each caller.
TEST(BrevnikFindModelTest, ResetTicksEverythingAndKeepsTheDetailedLayout) {
  BrevnikFindModel model;
  EXPECT_TRUE(model.ToggleVisible());
  model.keyword = L"x";
  model.range_texts[3] = L"5";
  model.range_modes[2] = kBrevnikRangeTolerance;
  model.work_levels[4] = 2;
  model.checks[kFindMaker][0] = 0;
  model.OpenDetail();
  model.Reset();
  EXPECT_EQ(model.detail(), 1);
  // ToggleVisible() returns the new state. The layout was switched on at the start, so false here
  // means Reset() left it on; had Reset() switched it off, this call would return true.
  EXPECT_FALSE(model.ToggleVisible());
  const BrevnikFindCondition c = model.Condition();
  EXPECT_TRUE(c.keyword.empty());
  EXPECT_TRUE(std::all_of(c.range_texts.begin(), c.range_texts.end(),
                          [](const std::wstring& t) { return t.empty(); }));
  EXPECT_TRUE(std::all_of(c.range_modes.begin(), c.range_modes.end(), [](int m) { return m == 0; }));
  EXPECT_EQ(c.work_levels.size(), 17u);
  EXPECT_TRUE(std::all_of(c.work_levels.begin(), c.work_levels.end(),
                          [](const auto& level) { return level.second == 0; }));
  EXPECT_EQ(c.tool_types, (std::vector<int>{100, 200, 300, 400, 204}));
  EXPECT_EQ(c.makers, (std::vector<int>{1, 2, 3, 4, 6, 7, 8}));
  EXPECT_EQ(c.materials, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 99}));
  EXPECT_EQ(c.structures, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(c.coatings, (std::vector<int>{0, 1}));
  EXPECT_EQ(c.uses, (std::vector<int>{0, 1, 2, 3}));
}

// Each tick is matched by position with its code. Ticks three and five of the maker list 1, 2, 3,
// 4, 6, 7, 8 give 3 and 6, since there is no code 5; a list with no ticks gives an empty vector.
TEST(BrevnikFindModelTest, ConditionTakesTickedCodesInListOrderAndNeverTheHint) {
  BrevnikFindModel model;
  model.checks[kFindMaker] = {0, 0, 1, 0, 1, 0, 0};
  model.checks[kFindUse] = {0, 0, 0, 0};
  // The second argument says that the edit is showing its hint, so the text counts as no keyword.
  // With false, the text is passed on as typed.
  model.keyword = BrevnikFindModel::KeywordFromEdit(kFindKeywordHint, true);
  const BrevnikFindCondition c = model.Condition();
  EXPECT_EQ(c.makers, (std::vector<int>{3, 6}));
  EXPECT_TRUE(c.uses.empty());
  EXPECT_TRUE(c.keyword.empty());
  EXPECT_EQ(BrevnikFindModel::KeywordFromEdit(L"(任意)", false), L"(任意)");
}

// A picture of its own needs exactly one tick, and the fourth type has none even then. No tick,
// two ticks or five ticks fall back to kPictureOther. The fifth position is code 204, the
// lollipop.
TEST(BrevnikFindModelTest, PictureFollowsTheTickedToolTypes) {
  struct Case {
    std::vector<int> checks;
    int picture;
  };
  const Case cases[] = {
      {{1, 0, 0, 0, 0}, kPictureFlat},     {{0, 1, 0, 0, 0}, kPictureBall},
      {{0, 0, 1, 0, 0}, kPictureRadius},   {{0, 0, 0, 0, 1}, kPictureLollipop},
      {{0, 0, 0, 1, 0}, kPictureOther},    {{1, 1, 0, 0, 0}, kPictureOther},
      {{0, 0, 0, 0, 0}, kPictureOther},    {{1, 1, 1, 1, 1}, kPictureOther},
  };
  for (const Case& c : cases) {
    BrevnikFindModel model;
    model.checks[kFindToolType] = c.checks;
    EXPECT_EQ(model.PictureId(), c.picture) << ::testing::PrintToString(c.checks);
  }
}

TEST(BrevnikFindModelTest, SecondEditOnlyForRangeAndTolerance) {
  BrevnikFindModel model;
  for (int mode = 0; mode < 5; ++mode) {
    model.range_modes[9] = mode;
    EXPECT_EQ(model.SecondEditEnabled(9), mode == 1 || mode == 2) << mode;
  }
  EXPECT_FALSE(model.SecondEditEnabled(10));
}

// The diameter 6.125 is exact in binary, which makes it a true tie at two decimals. The list
// expects 6.13, so this tie rounds up; rounding half to even, as printf commonly does, would give
// 6.12.
ToolRecord SampleRecord() {
  ToolRecord r;
  r.ID = L"T1";
  r.MANUFACTURER = 2;
  r.NAME = L"名前";
  r.SERIES = L"S";
  r.TYPE = 204;
  r.MATERIAL = 3;
  r.COATING = 1;
  r.COATING_NAME = L"TiAlN";
  r.STATUS = 0;
  r.STRUCTURE = 1;
  r.DIA = 6.125;
  r.CRAD = 0.5;
  r.LENGTH = 60.0;
  r.FLUTE = 4;
  r.COMMENT = L"c";
  return r;
}

TEST(BrevnikResultListTest, CellTextsOfTheTwentyNineColumns) {
  ASSERT_EQ(ResultColumns().size(), 29u);
  for (int id = 0; id < kResultColumns; ++id) EXPECT_EQ(ResultColumns()[id].id, id);
  const ToolRecord r = SampleRecord();
  const std::pair<int, std::wstring> cases[] = {
      {0, L"6.13"},  {1, L"0.5"},       {3, L"60"},     {4, L"4"},
      {5, L"ロングネックロリポップ"},   {6, L"焼結ダイア"}, {7, L"MOLDINO"},
      {8, L"名前"},  {12, L"ヘッド交換型"}, {13, L"有り"}, {14, L"TiAlN"},
      {27, L"不明"}, {28, L"c"},        {15, L"0"},
  };
  for (const auto& [id, text] : cases) EXPECT_EQ(ResultCellText(r, id), text) << id;
  ToolRecord uncoated = r;
  uncoated.COATING = 2;
  EXPECT_EQ(ResultCellText(uncoated, 13), L"無し");
}

// The tolerance for reals lies between the two steps tried: a diameter 5e-7 larger counts as
// equal, one 2e-6 larger sorts after. Passing false as the last argument turns the sign round.
TEST(BrevnikResultListTest, ComparatorRealsWithinToleranceAndTextsByUtf16Units) {
  ToolRecord a = SampleRecord();
  ToolRecord b = SampleRecord();
  b.DIA = a.DIA + 5e-7;
  EXPECT_EQ(CompareResultRecords(a, b, 0, true), 0);
  b.DIA = a.DIA + 2e-6;
  EXPECT_LT(CompareResultRecords(a, b, 0, true), 0);
  EXPECT_GT(CompareResultRecords(a, b, 0, false), 0);
  b.STATUS = 5;
  EXPECT_LT(CompareResultRecords(a, b, 27, true), 0);
  // U+1F600 is a surrogate pair in UTF-16 and sorts before U+FF21 there.
  a.COMMENT = L"\U0001F600";
  // The pair starts with 0xD83D, which is below 0xFF21. Where wchar_t holds 32 bits, a plain
  // wstring comparison would see 0x1F600 against 0xFF21 and give the opposite order.
  b.COMMENT = L"\uFF21";
  EXPECT_LT(CompareResultRecords(a, b, 28, true), 0);
}

// Sorting moves the indexes in rows and leaves records in place. By comment, a, b, c, d belong to
// records 1, 3, 2, 0; by diameter, 1, 2, 3, 4 belong to records 1, 3, 0, 2.
TEST(BrevnikResultListTest, SortingByCommentThenDiameterKeepsEachRowsRecord) {
  std::vector<ToolRecord> records(4);
  const wchar_t* comments[] = {L"d", L"a", L"c", L"b"};
  const double dias[] = {3, 1, 4, 2};
  for (int i = 0; i < 4; ++i) {
    records[i].ID = L"T" + std::to_wstring(i);
    records[i].COMMENT = comments[i];
    records[i].DIA = dias[i];
  }
  // Rows hold the record index as their item data, as the list does.
  std::vector<int> rows(4);
  std::iota(rows.begin(), rows.end(), 0);
  auto sort_by = [&](int id) {
    std::stable_sort(rows.begin(), rows.end(), [&](int x, int y) {
      return CompareResultRecords(records[x], records[y], id, true) < 0;
    });
  };
  sort_by(28);
  EXPECT_EQ(rows, (std::vector<int>{1, 3, 2, 0}));
  sort_by(0);
  EXPECT_EQ(rows, (std::vector<int>{1, 3, 0, 2}));
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(ResultCellText(records[rows[row]], 0),
              std::to_wstring(static_cast<int>(dias[rows[row]])));
  }
}

// The ordering text ends with the tool ID, which breaks ties between equal values. With no columns
// shown, the maker leads.
TEST(BrevnikResultListTest, OrderingTextOfShownColumnsAndOfNone) {
  EXPECT_EQ(OrderByText(ResultOrdering({0, 7, 28})),
            "DIA, MANUFACTURER, TOOL_ATTRIBUTE.COMMENT, TOOL_ATTRIBUTE.ID");
  EXPECT_EQ(OrderByText(ResultOrdering({})), "MANUFACTURER, TOOL_ATTRIBUTE.ID");
  // Ids outside the column table are dropped without an error. ResultOrdering() adds no tool ID
  // itself; OrderByText() does that.
  EXPECT_EQ(ResultOrdering({5, 99, -1}), (std::vector<std::string>{"TYPE"}));
}

TEST(BrevnikResultListTest, PropertyRowsOfARecordAndOfNone) {
  const ToolRecord r = SampleRecord();
  const std::vector<PropertyGroup> groups = ToolPropertyGroups(&r);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].name, L"基本情報");
  ASSERT_EQ(groups[0].rows.size(), 10u);
  EXPECT_EQ(groups[0].rows[8].name, L"コーティング");
  EXPECT_EQ(groups[0].rows[8].value, L"有り (TiAlN)");
  EXPECT_EQ(groups[1].name, L"パラメータ");
  ASSERT_EQ(groups[1].rows.size(), 15u);
  // Property rows keep the third decimal, which the list's cell rounds to 6.13.
  EXPECT_EQ(groups[1].rows[0].value, L"6.125");
  EXPECT_EQ(groups[1].rows[3].value, L"4");
  EXPECT_EQ(groups[1].rows[14].name, L"全長");
  for (const PropertyGroup& g : ToolPropertyGroups(nullptr)) {
    for (const PropertyRow& row : g.rows) EXPECT_TRUE(row.value.empty()) << row.name;
  }
}

// Only http and https addresses become links, in either letter case; other text is still shown,
// but not as a link. An empty URL falls back to the page list, where the line keyed 102 answers
// for maker 2. Maker 3 has no line there and gets empty text.
TEST(BrevnikResultListTest, ProductLinkOnlyForWebAddresses) {
  constexpr std::string_view kPages = "102=https://maker.example/two\n";
  struct Case {
    std::wstring url;
    int maker;
    std::wstring text;
    bool link;
  };
  const Case cases[] = {
      {L"", 2, L"https://maker.example/two", true},  // empty URL: the maker's page
      {L"", 3, L"", false},                          // a maker without a page
      {L"file:///etc/passwd", 2, L"file:///etc/passwd", false},
      {L"javascript:x", 2, L"javascript:x", false},
      {L"HTTP://X", 2, L"HTTP://X", true},
      {L"https://tools.example/p?id=1", 2, L"https://tools.example/p?id=1", true},
  };
  for (const Case& c : cases) {
    ToolRecord r;
    r.URL = c.url;
    r.MANUFACTURER = c.maker;
    const ProductLink link = ProductLinkOf(r, kPages);
    EXPECT_EQ(link.text, c.text) << c.maker;
    EXPECT_EQ(link.is_link, c.link) << std::string(c.url.begin(), c.url.end());
  }
}

TEST(BrevnikResultListTest, TooManyQuestionHasThousandsSeparators) {
  EXPECT_EQ(TooManyToolsQuestion(12345).substr(0, 7), L"12,345本");
}

CuttingCondition Condition(int work, int level, const std::wstring& comment = L"") {
  CuttingCondition c;
  c.WORKCODE = work;
  c.ADAPTATION = level;
  c.SPINDLE = 12000;
  c.FEED = 800;
  c.FEED_Z = 200;
  c.PITCH = 0.5;
  c.PITCH_Z = 0.05;
  c.COMMENT = comment;
  return c;
}

TEST(BrevnikConditionGridTest, NoConditionsGiveSeventeenNamedRows) {
  const std::vector<ConditionGridRow> rows = BuildConditionGrid({});
  ASSERT_EQ(rows.size(), 17u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].cells[0], ConditionGridMaterialNames()[i]);
    for (int col = 1; col < kConditionGridColumns; ++col) EXPECT_TRUE(rows[i].cells[col].empty());
    EXPECT_EQ(rows[i].lines, 1);
  }
  EXPECT_EQ(rows[0].cells[0], L"低炭素綱");
}

// Material 1 has three conditions and takes rows 0 to 2, with its name on the first only. Material
// 2 has an empty list and still gets one row, as do the other 15 materials: 3 + 1 + 15 = 19.
TEST(BrevnikConditionGridTest, RowsValuesHeightsAndLevels) {
  std::map<int, std::vector<CuttingCondition>> conditions;
  conditions[1] = {Condition(1, 3, L"a\nb\nc"), Condition(1, 0), Condition(1, 5)};
  conditions[2] = {};
  const std::vector<ConditionGridRow> rows = BuildConditionGrid(conditions);
  ASSERT_EQ(rows.size(), 19u);
  EXPECT_EQ(rows[0].cells[0], L"低炭素綱");
  EXPECT_TRUE(rows[1].cells[0].empty());
  EXPECT_TRUE(rows[2].cells[0].empty());
  EXPECT_EQ(rows[3].cells[0], L"炭素鋼");
  // Level 3 with a three-line comment.
  EXPECT_EQ(rows[0].cells[1], L"最適");
  EXPECT_EQ(rows[0].cells[2], L"12000");
  EXPECT_EQ(rows[0].cells[3], L"800");
  EXPECT_EQ(rows[0].cells[4], L"200");
  // Pitches are padded to six characters with three decimals, hence the leading space.
  EXPECT_EQ(rows[0].cells[5], L" 0.500");
  EXPECT_EQ(rows[0].cells[6], L" 0.050");
  EXPECT_EQ(rows[0].cells[7], L"a\nb\nc");
  // Two line breaks in the comment make three lines.
  EXPECT_EQ(rows[0].lines, 3);
  // Level 0: nothing but the (absent) name.
  for (int col = 0; col < kConditionGridColumns; ++col) EXPECT_TRUE(rows[1].cells[col].empty());
  // Level 5: numbers without a suitability text.
  EXPECT_TRUE(rows[2].cells[1].empty());
  EXPECT_EQ(rows[2].cells[2], L"12000");
  EXPECT_EQ(SuitabilityText(1), L"不適");
  EXPECT_EQ(SuitabilityText(2), L"可");
}

}  // namespace
