/*
 * Checks the catalogue's tree, its SQL statements and its search columns as plain values, then
 * runs real searches on a temporary database. SearchTest opens the database and inserts seven
 * rows; Find turns a node, a text and the user's settings into a statement, runs it through
 * Doc_query and reads the IDs from doc_.records. HostileSearch sends awkward texts down the same
 * path over the same rows. The fixture is built anew for each test, so rows added or settings
 * changed in one test do not reach the next.
 */
#include "TorvekVestrel/core/catalog_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TorvekVestrel/core/catalog_document.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"
#include "tests/vestrel_core/catalog_clock.h"

namespace {

using namespace vestrel;

// The ID doubles as the file name, so rows with different IDs also differ in Filename. Columns not
// set here keep the record's default.
ComponentRecord Row(const std::wstring& id, const std::wstring& name, const std::wstring& maker,
                    const std::wstring& type) {
  ComponentRecord r;
  r[kColID] = id;
  r[kColName] = name;
  r[kColFilename] = id;
  r[kColManufacturer] = maker;
  r[kColType] = type;
  return r;
}

// Four records give three types and three makers: " Acme" and "Acme" fold into one node, as do
// "ロボット " and "ロボット", while the empty text keeps a node of its own. Code unit order puts the empty
// text first, グ (U+30B0) before ロ (U+30ED), and "ABB" before "Acme" because 'B' (0x42) is below
// 'c' (0x63).
TEST(CatalogTree, NodesAreDistinctTrimmedAndSortedByCodeUnits) {
  const std::vector<ComponentRecord> records = {
      Row(L"1", L"a", L" Acme", L"ロボット"), Row(L"2", L"b", L"Acme", L"グリッパー"),
      Row(L"3", L"c", L"ABB", L"ロボット "), Row(L"4", L"d", L"", L"")};
  const CatalogTree tree = Tree_build(records, 7);
  // The last number of a node is the index of its parent in this same list: -1 for a root, 2 for
  // the types and 6 for the makers. Inserting a node before a group therefore shifts the parent of
  // its children.
  const std::vector<TreeNode> expected = {
      {TreeNodeKind::kAllItems, L"すべてのアイテム (4)", 1, -1},
      {TreeNodeKind::kNewItems, L"新着 (掲載から7日以内)", 1, 0},
      {TreeNodeKind::kCategoryGroup, L"種別", 0, -1},
      {TreeNodeKind::kCategory, L"", 1, 2},
      {TreeNodeKind::kCategory, L"グリッパー", 1, 2},
      {TreeNodeKind::kCategory, L"ロボット", 1, 2},
      {TreeNodeKind::kMakerGroup, L"メーカー", 0, -1},
      {TreeNodeKind::kMaker, L"", 2, 6},
      {TreeNodeKind::kMaker, L"ABB", 2, 6},
      {TreeNodeKind::kMaker, L"Acme", 2, 6},
  };
  EXPECT_EQ(tree.nodes, expected);
  EXPECT_EQ(tree.selected, 0);
  EXPECT_TRUE(Tree_canSearch(tree));
  // Selects each node in turn. The two group headings, at 2 and 6, can neither be searched nor
  // give a statement; the other eight can do both.
  for (int i = 0; i < static_cast<int>(tree.nodes.size()); ++i) {
    CatalogTree t = tree;
    t.selected = i;
    const bool group = i == 2 || i == 6;
    EXPECT_EQ(Tree_canSearch(t), !group) << i;
    EXPECT_EQ(Tree_nodeStatement(tree.nodes[i], 0).has_value(), !group) << i;
  }
  CatalogTree none = tree;
  none.selected = -1;
  EXPECT_FALSE(Tree_canSearch(none));
}

// Every statement's SQL is its fixed template: user text only travels as a bound value.
TEST(CatalogStatements, SqlIsTheTemplateAndValuesAreBound) {
  const std::wstring hostile = L"x' OR '1'='1";
  struct Expect {
    CatalogStatement st;
    std::wstring sql;
    size_t values;
  };
  // The count of values equals the count of '?' in the SQL: one LIKE for each column, plus one for
  // the filter column if given. With no columns the condition becomes the constant false "(0)",
  // which selects no row, where empty parentheses would not parse.
  const Expect cases[] = {
      {SelectAllComponents(), L"select * from component", 0},
      {SelectComponentsOfType(hostile), L"select * from component where Type = ?", 1},
      {SelectComponentsOfManufacturer(hostile), L"select * from component where Manufacturer = ?",
       1},
      {SelectComponentsUploadedSince(20240101000000),
       L"select * from component where DateUpload >= ?", 1},
      {SelectComponentsDatedSince(20240101000000), L"select * from component where Date >= ?", 1},
      {SelectComponentsMatching({kColName, kColDescription}, hostile),
       L"select * from component where (Name LIKE ? OR Description LIKE ?)", 2},
      {SelectComponentsMatching({kColName}, hostile, kColType, hostile),
       L"select * from component where Type = ? and (Name LIKE ?)", 2},
      {SelectComponentsMatching({}, hostile), L"select * from component where (0)", 0},
      {DeleteComponentsOfFile(hostile), L"delete from component where Filename = ?", 1},
  };
  for (const Expect& c : cases) {
    EXPECT_EQ(c.st.sql, c.sql);
    EXPECT_EQ(c.st.values.size(), c.values) << c.sql;
    // The hostile text starts with x', so finding that in the SQL would mean the text was spliced
    // in instead of bound.
    EXPECT_EQ(c.st.sql.find(L"x'"), std::wstring::npos);
  }
  const auto st = SelectComponentsUploadedSince(20240101000000);
  // std::get throws if the value is held as another type, so a cutoff bound as text fails here
  // even if its digits are right.
  EXPECT_EQ(std::get<std::int64_t>(st.values[0]), 20240101000000) << "bound as an integer";
}

TEST(CatalogSearch, ColumnsInGroupOrder0123_5_4) {
  CatalogUserSettings user;
  user.FilterItem = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
  EXPECT_EQ(SearchColumns(user), std::vector<int>{kColName}) << "group 0 is always searched";
  user.FilterItem = {{0, 1}, {1, 0}, {2, 1}, {3, 0}, {4, 1}, {5, 1}};
  const std::vector<int> columns = SearchColumns(user);
  // Groups 0, 2, 5 and 4 are on and give 1, 2, 19 and 1 columns, 23 in all. The checks on
  // columns[1], columns[3] and the last one mark where each group starts or ends.
  ASSERT_EQ(columns.size(), 1u + 2 + 19 + 1);
  EXPECT_EQ(columns[1], kColManufacturer);
  EXPECT_EQ(columns[2], kColManufacturerSynonym);
  EXPECT_EQ(columns[3], kColRobotMaxPayload) << "group 5 before group 4";
  EXPECT_EQ(columns.back(), kColDateUpload);
  EXPECT_EQ(SearchColumns(CatalogUserSettings{}).size(), 35u) << "the default groups";
}

// A catalogue of a few rows in a temporary database.
class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Doc_openDb(doc_, (temp_ / "dl").wstring(), user_, {}), 0);
    // Rows 2 and 3 differ after "50", and rows 5 and 6 in the character between A and B, which
    // shows whether '%' and '_' act as wildcards. Row 4 has "robot" in its Description alone, and
    // row 7 holds the quote and the backslash.
    Add(Row(L"1", L"ガントリー", L"Acme", L"ロボット"));
    Add(Row(L"2", L"Robot 50% payload", L"ABB", L"ロボット"), L"20240105");
    Add(Row(L"3", L"Robot 500 kg", L"Acme", L"ポジショナ"));
    Add(Row(L"4", L"welding torch", L"Acme", L"トーチ"), L"", L"for ROBOT cells");
    Add(Row(L"5", L"A_B gripper", L"ABB", L"グリッパー"));
    Add(Row(L"6", L"AXB gripper", L"ABB", L"グリッパー"));
    Add(Row(L"7", L"quote \" back \\ slash", L"Acme", L"その他"));
  }
  // Overwrites DateUpload and Description with the arguments, so a value already set in those two
  // columns of the record is lost. Date passes through as the caller set it. A failed ASSERT
  // leaves this helper but not its caller.
  void Add(ComponentRecord r, const std::wstring& upload = L"", const std::wstring& desc = L"") {
    r[kColDateUpload] = upload;
    r[kColDescription] = desc;
    ASSERT_EQ(CatalogDB_execute(doc_.db, InsertComponent(r)), 0);
  }
  // The IDs the search of `text` within `node` finds, sorted.
  std::vector<std::wstring> Find(const TreeNode& node, const std::wstring& text) {
    const auto st = Tree_searchStatement(node, text, user_);
    if (!st) return {L"<none>"};
    last_result_ = Doc_query(doc_, *st, user_);
    std::vector<std::wstring> ids;
    for (const auto& r : doc_.records) ids.push_back(r[kColID]);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Reads into its own vector, so doc_.records keeps the result of the last search.
  size_t RowCount() {
    std::vector<ComponentRecord> all;
    EXPECT_EQ(CatalogDB_select(doc_.db, SelectAllComponents(), all), 0);
    return all.size();
  }

  // Members are destroyed in reverse order, so doc_, whose database lies in this folder, goes
  // before the folder does.
  qorm::test::TempDir temp_;
  CTorvekVestrelDoc doc_;
  CatalogUserSettings user_;
  const TreeNode all_{TreeNodeKind::kAllItems, L"", 1, -1};
  int last_result_ = 0;
};

using Ids = std::vector<std::wstring>;

TEST_F(SearchTest, KeywordSearchWithinNodes) {
  // The text is two code units, half-width KA (U+FF76) and its voiced mark (U+FF9E), yet it must
  // match the single full-width ガ (U+30AC) in row 1.
  EXPECT_EQ(Find(all_, L"ｶﾞ"), Ids{L"1"}) << "half-width kana finds the full-width name";
  EXPECT_EQ(Find(all_, L"robot"), (Ids{L"2", L"3", L"4"})) << "ASCII in any case; Description";
  EXPECT_EQ(Find({TreeNodeKind::kMaker, L"Acme", 2, 5}, L"robot"), (Ids{L"3", L"4"}));
  EXPECT_EQ(Find({TreeNodeKind::kCategory, L"ロボット", 1, 2}, L"robot"), Ids{L"2"});
  EXPECT_EQ(Find({TreeNodeKind::kNewItems, L"", 1, 0}, L"robot"), (Ids{L"2", L"3", L"4"}))
      << "the new-items node ignores dates in a search";
  EXPECT_EQ(Find({TreeNodeKind::kMakerGroup, L"メーカー", 0, -1}, L"robot"), Ids{L"<none>"});
  // Stays in force for the remaining searches of this test. Row 4 drops out of "robot" because its
  // match is in the Description.
  user_.FilterItem = {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
  EXPECT_EQ(Find(all_, L"robot"), (Ids{L"2", L"3"})) << "group 0 alone covers Name only";
  EXPECT_EQ(Find(all_, L"ABB"), Ids{}) << "the maker is not searched";
  // "50%" reads as 50 followed by anything, so "500 kg" in row 3 matches as well as "50% payload"
  // in row 2.
  EXPECT_EQ(Find(all_, L"50%"), (Ids{L"2", L"3"})) << "'%' keeps its LIKE meaning";
  EXPECT_EQ(Find(all_, L"A_B"), (Ids{L"5", L"6"})) << "'_' keeps its LIKE meaning";
}

// The select writes over the records of the last query: nothing of them may remain.
TEST_F(SearchTest, ANewQueryLeavesNothingOfTheLastOne) {
  // Seven records, then one with a filled DateUpload in slot 0, then one whose DateUpload is empty
  // in that same slot. A cell left unwritten by the last query would still show 20240105.
  ASSERT_EQ(Find(all_, L"%").size(), 7u);
  ASSERT_EQ(Find(all_, L"payload"), Ids{L"2"});
  ASSERT_EQ(doc_.records[0][kColDateUpload], L"20240105");
  ASSERT_EQ(Find(all_, L"torch"), Ids{L"4"});
  std::vector<ComponentRecord> fresh;
  ASSERT_EQ(CatalogDB_select(doc_.db, SelectComponentsOfType(L"トーチ"), fresh), 0);
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(doc_.records[0], fresh[0]);
  EXPECT_EQ(doc_.records[0][kColDateUpload], L"") << "an empty cell after a longer text";
}

struct HostileCase {
  const char* name;
  std::wstring text;
  Ids found;
  int result = 0;  // 1: the query fails, and the list is empty
};

// The parameter-like texts must be searched as literal characters, and no row contains them. A
// lone '%' or '_' matches all seven rows, since each has a name that is not empty.
const HostileCase kHostile[] = {
    {"quote_or_true", L"' OR '1'='1", {}},
    {"drop_table", L"'); DROP TABLE component; --", {}},
    {"percent", L"%", {L"1", L"2", L"3", L"4", L"5", L"6", L"7"}},
    {"underscore", L"_", {L"1", L"2", L"3", L"4", L"5", L"6", L"7"}},
    {"backslash", L"\\", {L"7"}},
    {"double_quote", L"\"", {L"7"}},
    {"numbered_parameter", L"?1", {}},
    {"named_parameter", L":a", {}},
    {"dollar_parameter", L"$a", {}},
    {"outside_bmp", L"\U0001F916", {}},
    {"beyond_pattern_limit", std::wstring(100000, L'a'), {}, 1},
};

class HostileSearch : public SearchTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSearch, FindsOnlyWhatMatchesAndChangesNothing) {
  // Must come first: Find sets the last_result_ checked next, and the row count means something
  // only after the hostile query ran.
  EXPECT_EQ(Find(all_, GetParam().text), GetParam().found);
  EXPECT_EQ(last_result_, GetParam().result);
  EXPECT_EQ(RowCount(), 7u) << "the table holds all its rows";
}

INSTANTIATE_TEST_SUITE_P(Catalog, HostileSearch, ::testing::ValuesIn(kHostile),
                         CaseName<HostileCase>);

TEST(CatalogNewItems, CutoffIsLocalTimeMinusDays) {
  const std::time_t now = test::LocalTime(2024, 1, 10, 12);
  // The cutoff is an integer with the digits YYYYMMDDhhmmss. Seven days before noon on 10 January
  // is noon on 3 January; zero days gives now itself.
  EXPECT_EQ(NewItemsCutoff(now, 7), 20240103120000);
  EXPECT_EQ(NewItemsCutoff(now, 0), 20240110120000);
}

// DateUpload of today - 3 is new with N 7, today - 10 is not; a restore after a cleared
// search selects by the import time Date.
TEST_F(SearchTest, NewItemsByUploadAndRestoreByImportTime) {
  const std::time_t now = std::time(nullptr);
  auto day = [now](int back) {
    const std::time_t when = now - back * 24 * 3600;
    std::tm local{};
    localtime_r(&when, &local);
    wchar_t text[16];
    std::wcsftime(text, 16, L"%Y%m%d", &local);
    return std::wstring(text);
  };
  // The two rows have crossed dates: F was uploaded 3 days ago but imported 20 days ago, O
  // uploaded 10 days ago but imported yesterday. With a cutoff of 7 days, a statement on the wrong
  // column would return the other ID.
  ComponentRecord fresh = Row(L"F", L"fresh", L"Acme", L"ロボット");
  fresh[kColDate] = day(20) + L"000000";
  Add(fresh, day(3));
  ComponentRecord old = Row(L"O", L"old", L"Acme", L"ロボット");
  old[kColDate] = day(1) + L"000000";
  Add(old, day(10));
  const TreeNode node{TreeNodeKind::kNewItems, L"", 1, 0};
  const std::int64_t cutoff = NewItemsCutoff(now, 7);
  Doc_query(doc_, *Tree_nodeStatement(node, cutoff), user_);
  ASSERT_EQ(doc_.records.size(), 1u);
  EXPECT_EQ(doc_.records[0][kColID], L"F");
  Doc_query(doc_, *Tree_restoreStatement(node, cutoff), user_);
  ASSERT_EQ(doc_.records.size(), 1u);
  EXPECT_EQ(doc_.records[0][kColID], L"O");
}

}  // namespace
