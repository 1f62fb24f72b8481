// The browser's record actions against a library file: saving what an editor returns and
// deleting the records behind selected rows after the list was sorted.
#include "Corvelle/store/record_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "Corvelle/store/browse_columns.h"
#include "Corvelle/store/browse_tree.h"
#include "tests/corvelle_store/store_fixture.h"

namespace qorm::cnc::browser {
namespace {

using test::MakeTool;
using test::Names;

class RecordActionsTest : public test::StoreTest {
 protected:
  void SetUp() override {
    OpenLibrary();
    // Stored out of diameter order, so sorting moves every row.
    for (const auto& [name, dia] : {std::pair{L"c", 6.0}, {L"a", 12.0}, {L"d", 3.0}, {L"b", 8.0}})
      ASSERT_EQ(store_.InsertTool(MakeTool(101, dia, name)), 0);
    ASSERT_TRUE(FillRecords(store_, kToolMode, kAllCode, L"", records_).filled);
  }

  // The item data of the list rows after a click on the column headed `header`: the
  // browser's rows carry record indices, ordered by the column's comparison.
  std::vector<std::intptr_t> RowsSortedBy(const wchar_t* header) const {
    const auto columns = ToolListColumns();
    const auto column = std::find_if(columns.begin(), columns.end(), [header](const auto& c) {
      return std::wstring(c.header) == header;
    });
    EXPECT_NE(column, columns.end());
    std::vector<std::intptr_t> rows(records_.tools.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&](std::intptr_t a, std::intptr_t b) {
      return CompareBy(*column, records_.tools[a], records_.tools[b], true) < 0;
    });
    return rows;
  }

  std::vector<std::wstring> StoredNames() {
    std::vector<Tool> tools;
    store_.GetAllTools(tools);
    std::vector<std::wstring> names = Names(tools);
    std::sort(names.begin(), names.end());
    return names;
  }

  BrowseRecords records_;
};

TEST_F(RecordActionsTest, AfterSortingByDiameterDeleteAndEditActOnTheShownRows) {
  const std::vector<std::intptr_t> rows = RowsSortedBy(L"工具径");
  // The two thinnest tools head the list: d (3) and c (6).
  const std::intptr_t selected[] = {rows[0], rows[1]};
  const auto ids = RecordIdsOfItems(records_, kToolMode, selected);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(DeleteRecords(store_, kToolMode, ids), 0);
  EXPECT_EQ(StoredNames(), (std::vector<std::wstring>{L"a", L"b"}));

  // Edit the row now at the top of the sorted list (b, 8).
  ASSERT_TRUE(FillRecords(store_, kToolMode, kAllCode, L"", records_).filled);
  const std::vector<std::intptr_t> after = RowsSortedBy(L"工具径");
  const int index = RecordOfItem(records_, kToolMode, after[0]);
  ASSERT_GE(index, 0);
  Tool edited = records_.tools[static_cast<size_t>(index)];
  EXPECT_EQ(edited.NAME, L"b");
  const std::wstring given = edited.ID;
  edited.NAME = L"b edited";
  const SaveResult saved = SaveRecord(store_, edited, given);
  EXPECT_EQ(saved.status, 0);
  EXPECT_FALSE(saved.inserted);
  EXPECT_EQ(StoredNames(), (std::vector<std::wstring>{L"a", L"b edited"}));
}

TEST_F(RecordActionsTest, RegisterAsNewAddsASecondRowAndLeavesTheFirst) {
  Tool first = records_.tools[0];
  const std::wstring given = first.ID;
  Tool copy = first;
  copy.ID = L"0F0E0D0C-0B0A-4908-8706-050403020100";
  copy.NAME = L"copy";
  const SaveResult saved = SaveRecord(store_, copy, given);
  EXPECT_EQ(saved.status, 0);
  EXPECT_TRUE(saved.inserted);
  Tool stored;
  ASSERT_EQ(store_.GetToolById(given, stored), 0);
  EXPECT_EQ(stored.NAME, first.NAME);
  ASSERT_EQ(store_.GetToolById(copy.ID, stored), 0);
  EXPECT_EQ(stored.NAME, L"copy");
  EXPECT_EQ(store_.CountTools(), 5);
  // A new record (no given id) is inserted as well.
  const SaveResult added = SaveRecord(store_, MakeTool(102, 4, L"new"), L"");
  EXPECT_EQ(added.status, 0);
  EXPECT_TRUE(added.inserted);
  EXPECT_EQ(store_.CountTools(), 6);
}

TEST_F(RecordActionsTest, FailedSavesAndStaleRowsReportTheirKind) {
  // An edit of a row deleted meanwhile, and a second insert of the same id, both fail.
  Tool gone = records_.tools[0];
  ASSERT_EQ(store_.DeleteTool(gone.ID), 0);
  const SaveResult update = SaveRecord(store_, gone, gone.ID);
  EXPECT_EQ(update.status, 1);
  EXPECT_FALSE(update.inserted);
  EXPECT_EQ(SaveFailureText(kToolMode, update.inserted), L"既存工具の更新に失敗しました。");
  const SaveResult twice = SaveRecord(store_, records_.tools[1], L"");
  EXPECT_EQ(twice.status, 1);
  EXPECT_EQ(SaveFailureText(kToolMode, twice.inserted), L"新規工具の登録に失敗しました。");
  EXPECT_EQ(SaveFailureText(kHolderMode, true), L"新規ホルダーの登録に失敗しました。");
  EXPECT_EQ(SaveFailureText(kAssemblyMode, false), L"既存アセンブリの更新に失敗しました。");
  // Item data that names no record of the mode is skipped.
  const std::intptr_t items[] = {-1, 4, 1};
  EXPECT_EQ(RecordIdsOfItems(records_, kToolMode, items),
            (std::vector<std::wstring>{records_.tools[1].ID}));
  EXPECT_TRUE(RecordIdsOfItems(records_, kHolderMode, items).empty());
}

}  // namespace
}  // namespace qorm::cnc::browser
