/*
 * Runs a list control's column layout, row store and colour schemes without a window, with an
 * in-memory profile standing in for stored settings. A layout is built from three columns, saved
 * or loaded through the profile, and checked by its display order and its widths. The load cases
 * write raw profile text instead of saving a layout first, so they can hold out-of-range or
 * malformed values. The row tests sort by the data value of each row, and the colour tests resolve
 * a cell's colours from the cell, its column and the scheme. Each test builds its own objects, so
 * no test depends on another having run.
 */
#include "libQorm/mfc/controls/list_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "libQorm/mfc/controls/list_rows.h"
#include "libQorm/mfc/skin/list_colors.h"
#include "libQorm/platform/profile.h"

namespace qorm::mfc {
namespace {

// Both numbers become the prefix of every profile key, as in 330-1001-width2, so lists with other
// ids can share the section.
constexpr int kOwner = 330;  // the path-point editor
constexpr int kList = 1001;

// Three columns "No", "X", "Y" of 40, 80 and 90 pixels, all shown.
ColumnLayout ThreeColumns() {
  // Ids follow the order of adding: "No" is 0, "X" is 1 and "Y" is 2. The expected orders and
  // widths below rely on this.
  ColumnLayout layout;
  layout.AddColumn(L"No", 0, 40);
  layout.AddColumn(L"X", 1, 80);
  layout.AddColumn(L"Y", 1, 90);
  return layout;
}

// Walks the columns by id, hidden ones included, so the result does not change with the display
// order.
std::vector<int> Widths(const ColumnLayout& layout) {
  std::vector<int> widths;
  for (const auto& [id, column] : layout.columns()) widths.push_back(column.width);
  return widths;
}

// The fallback text tells a key that is absent from one that holds an empty string.
std::wstring Stored(platform::MemoryProfile& profile, const wchar_t* name) {
  return profile.GetString(kListCtrlSection, ListProfileEntry(kOwner, kList, name), L"<none>");
}

TEST(ColumnLayout, SaveWritesTheListCtrlKeysAndLoadRestoresThem) {
  platform::MemoryProfile profile;
  ColumnLayout saved = ThreeColumns();
  saved.SetWidth(1, 0);   // dragged shut
  saved.ToggleColumn(1);  // list positions now show ids 0 and 2
  // The user dragged the header so that list position 1 (id 2) shows first.
  const std::vector<int> header_order = {1, 0};
  // The header order holds list positions, not ids. With ids 0 and 2 in the list, {1, 0} maps to
  // ids 2 and 0, which is what DispColumn must hold. The argument 1 before it is the view type,
  // stored as Style.
  ASSERT_TRUE(SaveColumnLayout(profile, kOwner, kList, saved, 1, header_order));

  // The hidden column counts too, because loading compares this number with all the columns the
  // layout has.
  EXPECT_EQ(Stored(profile, L"ColumnCount"), L"3");
  EXPECT_EQ(Stored(profile, L"Style"), L"1");
  EXPECT_EQ(Stored(profile, L"width0"), L"40");
  EXPECT_EQ(Stored(profile, L"width1"), L"10");  // width 0 saves as 10
  EXPECT_EQ(Stored(profile, L"DispColumn"), L"2,0");
  EXPECT_EQ(profile.sections().count(L"ListCtrl"), 1u);
  EXPECT_EQ(ListProfileEntry(kOwner, kList, L"width2"), L"330-1001-width2");

  // The target starts with all columns shown, X at 80 and another view type, so the hidden column,
  // the width of 10 and the view type 1 can only come from the profile.
  ColumnLayout loaded = ThreeColumns();
  int view_type = 3;
  ASSERT_TRUE(LoadColumnLayout(profile, kOwner, kList, loaded, view_type));
  EXPECT_EQ(view_type, 1);
  EXPECT_EQ(loaded.display_order(), (std::vector<int>{2, 0}));
  EXPECT_EQ(Widths(loaded), (std::vector<int>{40, 10, 90}));
}

// A stored count of 4 does not fit a layout of 3, so loading returns false and applies nothing:
// neither the width of 200 for column 0 nor the view type 3 gets through.
TEST(ColumnLayout, StoredLayoutOfAnotherColumnCountIsIgnored) {
  platform::MemoryProfile profile;
  ColumnLayout four = ThreeColumns();
  four.AddColumn(L"Z", 1, 70);
  four.SetWidth(0, 200);
  ASSERT_TRUE(SaveColumnLayout(profile, kOwner, kList, four, 3, std::vector<int>{3, 2}));

  ColumnLayout three = ThreeColumns();
  int view_type = 1;
  EXPECT_FALSE(LoadColumnLayout(profile, kOwner, kList, three, view_type));
  EXPECT_EQ(view_type, 1);
  EXPECT_EQ(Widths(three), (std::vector<int>{40, 80, 90}));
  EXPECT_EQ(three.display_order(), (std::vector<int>{0, 1, 2}));
}

// One pair of stored texts and the layout expected after loading them into the three default
// columns.
struct LoadCase {
  const char* name;
  const wchar_t* width0;       // stored "width0"
  const wchar_t* disp_column;  // stored "DispColumn"
  int expected_width0;
  std::vector<int> expected_order;
};

// The width cases surround a floor of 10: anything below it is raised, and 11 stays. The order
// cases drop unknown ids and later repeats. When no valid id is left, as with "9,-1", the order
// already in the layout stays, so the list never ends up without columns.
const LoadCase kLoadCases[] = {
    {"width_3_loads_as_10", L"3", L"0,1,2", 10, {0, 1, 2}},
    {"width_0_loads_as_10", L"0", L"0,1,2", 10, {0, 1, 2}},
    {"negative_width_loads_as_10", L"-5", L"0,1,2", 10, {0, 1, 2}},
    {"width_11_stays", L"11", L"0,1,2", 11, {0, 1, 2}},
    {"two_of_three_shown_in_order", L"40", L"2,0", 40, {2, 0}},
    {"empty_keeps_the_order", L"40", L"", 40, {0, 1, 2}},
    {"commas_only_keep_the_order", L"40", L",,", 40, {0, 1, 2}},
    {"unknown_id_left_out", L"40", L"1,7,0", 40, {1, 0}},
    {"repeated_id_shown_once", L"40", L"2,2,1", 40, {2, 1}},
    {"only_unknown_ids_keep_the_order", L"40", L"9,-1", 40, {0, 1, 2}},
};

class ColumnLayoutLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ColumnLayoutLoad, AppliesStoredValues) {
  const LoadCase& c = GetParam();
  platform::MemoryProfile profile;
  const auto entry = [](const wchar_t* name) { return ListProfileEntry(kOwner, kList, name); };
  // A count that matches the layout is what lets the load go on to the widths and the order.
  profile.WriteInt(kListCtrlSection, entry(L"ColumnCount"), 3);
  profile.WriteString(kListCtrlSection, entry(L"width0"), c.width0);
  profile.WriteString(kListCtrlSection, entry(L"DispColumn"), c.disp_column);
  ColumnLayout layout = ThreeColumns();
  int view_type = 1;
  ASSERT_TRUE(LoadColumnLayout(profile, kOwner, kList, layout, view_type));
  EXPECT_EQ(layout.Find(0)->width, c.expected_width0);
  EXPECT_EQ(layout.Find(1)->width, 80);  // missing value: the width as added
  EXPECT_EQ(layout.display_order(), c.expected_order);
}

// The lambda turns the case name into part of the test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ListCtrl, ColumnLayoutLoad, ::testing::ValuesIn(kLoadCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ColumnLayout, DisplayColumnsTextRoundTrips) {
  const std::vector<int> ids = {4, 0, 12};
  EXPECT_EQ(FormatDisplayColumns(ids), L"4,0,12");
  EXPECT_EQ(ParseDisplayColumns(L"4,0,12"), ids);
  EXPECT_EQ(FormatDisplayColumns(std::vector<int>{}), L"");
  EXPECT_TRUE(ParseDisplayColumns(L"").empty());
  // Each item is read up to its first non-digit and leading blanks are skipped, so "3x" gives 3
  // and " 5" gives 5.
  EXPECT_EQ(ParseDisplayColumns(L"3x, 5"), (std::vector<int>{3, 5}));
}

TEST(ColumnLayout, ChooserHidesAndShowsAtTheRightEndAndResetRestores) {
  ColumnLayout layout = ThreeColumns();
  layout.ToggleColumn(0);
  EXPECT_EQ(layout.display_order(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(layout.IsShown(0));
  layout.ToggleColumn(0);  // back, but at the right end
  EXPECT_EQ(layout.display_order(), (std::vector<int>{1, 2, 0}));
  layout.ToggleColumn(5);  // no such column
  EXPECT_EQ(layout.display_order(), (std::vector<int>{1, 2, 0}));

  // Widths by list position, then the header order (positions) the user dragged to.
  layout.TakeListState(std::vector<int>{81, 91, 41}, std::vector<int>{2, 0, 1});
  // Positions 0, 1 and 2 held ids 1, 2 and 0, so the widths 81, 91 and 41 go to those ids. The
  // header order {2, 0, 1} then picks ids 0, 1 and 2 from the same positions.
  EXPECT_EQ(layout.display_order(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Widths(layout), (std::vector<int>{41, 81, 91}));

  layout.Reset();
  EXPECT_EQ(layout.display_order(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Widths(layout), (std::vector<int>{40, 80, 90}));
  // Defaults follow the last added column.
  layout.AddColumn(L"Z", 1, 70);
  // Hiding a column gives the reset something to undo. Id 1 returns to its own place, not to the
  // right end where a second toggle would put it.
  layout.ToggleColumn(1);
  layout.Reset();
  EXPECT_EQ(layout.display_order(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(ColumnLayout, SortDirectionTogglesOnEveryClickStartingDescending) {
  int direction = kSortAscending;  // the state before any click
  direction = NextSortDirection(direction);
  EXPECT_EQ(direction, kSortDescending);
  direction = NextSortDirection(direction);
  EXPECT_EQ(direction, kSortAscending);
}

// --- Rows ---

int CompareValues(std::intptr_t a, std::intptr_t b) {
  // Compares rather than subtracts, since a difference of two std::intptr_t values can overflow or
  // change its sign when cut to int.
  return a < b ? -1 : a > b ? 1 : 0;
}

TEST(ListRows, SortMovesTextsWithTheirRowsAndKeepsEqualRowsInOrder) {
  ListRows rows;
  const std::intptr_t data[] = {30, 10, 20, 10};
  for (int i = 0; i < 4; ++i) {
    rows.Insert(i, L"row" + std::to_wstring(i));
    rows.SetData(i, data[i]);
  }
  // The result gives, for each new place, the row's old index. Data 30, 10, 20, 10 yields {1, 3,
  // 2, 0}; rows 1 and 3 both hold 10 and keep their order, so the sort must be stable.
  const std::vector<int> old_index = rows.Sort(CompareValues);
  EXPECT_EQ(old_index, (std::vector<int>{1, 3, 2, 0}));
  EXPECT_EQ(*rows.FindText(0, 0), L"row1");
  EXPECT_EQ(*rows.FindText(1, 0), L"row3");
  EXPECT_EQ(rows.Data(3), 30);
  rows.Sort([](std::intptr_t a, std::intptr_t b) { return CompareValues(b, a); });
  EXPECT_EQ(*rows.FindText(0, 0), L"row0");
}

TEST(ListRows, InconsistentComparisonKeepsEveryRowOnce) {
  ListRows rows;
  rows.Resize(1000);
  // This comparison contradicts itself: for a = b = 0 it gives -1, a row less than itself. Passing
  // such an order to std::sort would be undefined behaviour, so the row sort has to cope with it.
  rows.Sort([](std::intptr_t a, std::intptr_t b) { return (a * 7 + b) % 3 - 1; });
  // Resize gave each row its index as data, so the data identifies the row. A lost or doubled row
  // would leave fewer than 1000 marks.
  std::vector<bool> seen(1000, false);
  for (int i = 0; i < rows.size(); ++i) seen[static_cast<size_t>(rows.Data(i))] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 1000);
}

TEST(ListRows, InsertEraseAndResizeGuardTheirRange) {
  ListRows rows;
  EXPECT_EQ(rows.Insert(5, L"a"), 0);  // clamped to the end
  EXPECT_EQ(rows.Insert(-3, L"b"), 0);
  EXPECT_EQ(*rows.FindText(1, 0), L"a");
  // With two rows, index 2 is one past the end. Erase and SetText refuse it, whereas Insert
  // clamps.
  EXPECT_FALSE(rows.Erase(2));
  EXPECT_FALSE(rows.SetText(2, 0, L"x"));
  EXPECT_FALSE(rows.SetText(0, -1, L"x"));
  // Null means the cell was never set, which callers can tell from an empty text.
  EXPECT_EQ(rows.FindText(0, 3), nullptr);
  EXPECT_TRUE(rows.SetText(0, 3, L"d"));
  EXPECT_EQ(rows.FindText(0, 2)->size(), 0u);  // set to empty on the way
  // A row that does not exist reads as 0, so a 0 does not prove that the row is there.
  EXPECT_EQ(rows.Data(7), 0);
  rows.Resize(4);  // new rows carry their index
  EXPECT_EQ(rows.Data(3), 3);
  EXPECT_EQ(rows.FindText(3, 0), nullptr);
  EXPECT_TRUE(rows.Erase(0));
  EXPECT_EQ(*rows.FindText(0, 0), L"a");
  rows.Resize(-1);
  EXPECT_EQ(rows.size(), 0);
}

// --- Colours ---

struct SchemeCase {
  const char* name;
  int id;
  ColorRef even, odd, header_background;
  bool striped, own_grid;
};

// Striped does not imply two different colours: 100 and 103 set it with equal even and odd rows.
// Id 150 is unknown and takes the colours of 0, yet is striped where 0 is not.
const SchemeCase kSchemes[] = {
    {"system_0", 0, kSysWindow, kSysWindow, kSysWindow, false, false},
    {"dark_100", 100, Rgb(53, 53, 53), Rgb(53, 53, 53), Rgb(76, 74, 72), true, false},
    {"light_103", 103, Rgb(250, 252, 252), Rgb(250, 252, 252), Rgb(230, 237, 240), true, false},
    {"dark_striped_200", 200, Rgb(58, 58, 58), Rgb(53, 53, 53), Rgb(76, 74, 72), true, false},
    {"grid_203", 203, Rgb(255, 255, 240), Rgb(240, 255, 255), Rgb(250, 250, 250), true, true},
    {"grid_207", 207, Rgb(245, 252, 255), Rgb(237, 244, 247), Rgb(215, 231, 240), true, true},
    {"unknown_as_0_striped", 150, kSysWindow, kSysWindow, kSysWindow, true, false},
};

class ListColorSchemes : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(ListColorSchemes, GiveTheirColours) {
  const SchemeCase& c = GetParam();
  const ListColorScheme scheme = GetListColorScheme(c.id);
  // The requested id is kept even when the colours fall back to those of scheme 0.
  EXPECT_EQ(scheme.id, c.id);
  EXPECT_EQ(RowBackground(scheme, 0), c.even);
  EXPECT_EQ(RowBackground(scheme, 1), c.odd);
  EXPECT_EQ(RowBackground(scheme, 1000001), c.odd);
  EXPECT_EQ(scheme.header_background, c.header_background);
  EXPECT_EQ(scheme.striped, c.striped);
  EXPECT_EQ(scheme.own_grid, c.own_grid);
}

INSTANTIATE_TEST_SUITE_P(ListCtrl, ListColorSchemes, ::testing::ValuesIn(kSchemes),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ListColorSchemes, SwatchTextGivesItsColour) {
  // Red sits in the lowest byte, so 255 is pure red and 16711680, or 255 * 65536, is pure blue.
  EXPECT_EQ(ParseSwatchColor(L"$C=255"), Rgb(255, 0, 0));  // red
  EXPECT_EQ(ParseSwatchColor(L"$C=16711680"), Rgb(0, 0, 255));
  EXPECT_EQ(ParseSwatchColor(L"$C="), Rgb(0, 0, 0));
  EXPECT_EQ(ParseSwatchColor(L"$C=-1"), Rgb(255, 255, 255));  // never a system marker
  // A missing prefix gives no colour at all, unlike a prefix without a number, which gives black.
  EXPECT_FALSE(ParseSwatchColor(L"255"));
  EXPECT_FALSE(ParseSwatchColor(L"C=255"));
  EXPECT_FALSE(IsSystemColor(*ParseSwatchColor(L"$C=-1")));
}

TEST(ListCellColors, CellBeatsColumnBeatsSchemeAndOnlyTheDarkSchemeFillsSelection) {
  const ListColorScheme striped = GetListColorScheme(203);
  ListCellColors colors;
  EXPECT_TRUE(colors.empty());
  EXPECT_EQ(colors.Resolve(striped, 1, 0, false), (CellColors{kSysWindowText, striped.odd_row}));
  colors.SetColumnText(1, Rgb(1, 0, 0));
  colors.SetColumnBackground(1, Rgb(2, 0, 0));
  colors.SetCellBackground(3, 1, Rgb(3, 0, 0));
  colors.SetCellText(3, 2, Rgb(4, 0, 0));
  EXPECT_EQ(colors.Resolve(striped, 0, 1, false), (CellColors{Rgb(1, 0, 0), Rgb(2, 0, 0)}));
  // Text and background are resolved separately: this cell has its own background but still takes
  // its text from column 1.
  EXPECT_EQ(colors.Resolve(striped, 3, 1, false), (CellColors{Rgb(1, 0, 0), Rgb(3, 0, 0)}));
  EXPECT_EQ(colors.Resolve(striped, 3, 2, false), (CellColors{Rgb(4, 0, 0), striped.odd_row}));
  EXPECT_EQ(colors.Resolve(striped, 3, 2, true).background, striped.odd_row);  // system fill
  const ListColorScheme dark = GetListColorScheme(kDarkListScheme);
  // In this scheme the selection covers even a cell's own background; scheme 200 leaves it in
  // place.
  EXPECT_EQ(colors.Resolve(dark, 3, 1, true).background, kDarkSelection);
  EXPECT_EQ(colors.Resolve(dark, 3, 1, false).background, Rgb(3, 0, 0));
  EXPECT_EQ(colors.Resolve(GetListColorScheme(200), 3, 1, true).background, Rgb(3, 0, 0));

  colors.ClearColumns();  // cells keep theirs
  EXPECT_EQ(colors.Resolve(striped, 0, 1, false), (CellColors{kSysWindowText, striped.even_row}));
  EXPECT_EQ(colors.Resolve(striped, 3, 1, false).background, Rgb(3, 0, 0));
  colors.ClearCells();
  EXPECT_TRUE(colors.empty());
}

TEST(ListCellColors, ClearingOneRowsTextColoursKeepsOtherRowsAndBackgrounds) {
  const ListColorScheme plain = GetListColorScheme(0);
  ListCellColors colors;
  // Rows 2 and 4 reveal a clear that reaches too far, and columns 0 and 5 show that the whole of
  // row 3 is covered.
  for (const int row : {2, 3, 4}) {
    colors.SetCellText(row, 0, Rgb(row, 0, 0));
    colors.SetCellText(row, 5, Rgb(row, 5, 0));
  }
  colors.SetCellBackground(3, 0, Rgb(9, 9, 9));
  // Row -1 is stored like any other key and must survive the clearing of row 3.
  colors.SetCellText(-1, 0, Rgb(1, 1, 1));
  colors.ClearCellTexts(3);
  EXPECT_EQ(colors.Resolve(plain, 3, 0, false), (CellColors{plain.text, Rgb(9, 9, 9)}));
  EXPECT_EQ(colors.Resolve(plain, 3, 5, false).text, plain.text);
  EXPECT_EQ(colors.Resolve(plain, 2, 5, false).text, Rgb(2, 5, 0));
  EXPECT_EQ(colors.Resolve(plain, 4, 0, false).text, Rgb(4, 0, 0));
  EXPECT_EQ(colors.Resolve(plain, -1, 0, false).text, Rgb(1, 1, 1));
}

}  // namespace
}  // namespace qorm::mfc
