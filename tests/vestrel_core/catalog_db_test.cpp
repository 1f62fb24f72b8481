/*
 * Runs the catalogue database functions against real SQLite files in a temporary folder. The
 * fixture names a folder that does not exist yet; a test opens the database there, writes records
 * through CatalogDB_execute or CatalogDB_replacePackage and reads them back with CatalogDB_select.
 * These functions report 0 for success and 1 for a refusal or failure. A test has to call
 * OpenFresh, or CatalogDB_open itself, before its statements can succeed.
 */
#include "TorvekVestrel/core/catalog_db.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "libQorm/string/code_page.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace vestrel;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

// Fills the columns from kColDescription on with a text that carries the column's own index,
// quotes, blanks and a percent sign, so a swapped column or a badly quoted value shows in a
// comparison. Index 12 would read v12 'q' %.
ComponentRecord Record(const std::wstring& id, const std::wstring& filename) {
  ComponentRecord r;
  r[kColID] = id;
  r[kColName] = L"名称 " + id;
  r[kColFilename] = filename;
  for (int i = kColDescription; i < kCatalogColumnCount; ++i) {
    r[i] = L"v" + std::to_wstring(i) + L" 'q' %";
  }
  // Set after the loop, so that the filler text cannot replace the date.
  r[kColDateUpload] = L"20240105";
  return r;
}

TEST(CatalogTable, CreateStatementAndColumnNames) {
  const std::wstring sql = CatalogCreateTableSql();
  // With position 0, rfind can match only at the start, so this is a prefix check.
  EXPECT_EQ(sql.rfind(L"CREATE TABLE `component` (", 0), 0u);
  EXPECT_NE(sql.find(L"`Positioner_Type` TEXT,"), std::wstring::npos);
  EXPECT_NE(sql.find(L"`Gripper_dummy5` TEXT"), std::wstring::npos);
  // PositionerType and Positioner_Type differ by a single underscore but are separate columns;
  // mixing up the two indexes would read the wrong field.
  EXPECT_EQ(CatalogColumnNames()[kColPositionerType], L"PositionerType");
  EXPECT_EQ(CatalogColumnNames()[kColPositioner_Type], L"Positioner_Type");
  EXPECT_EQ(CatalogColumnNames()[kColRobotReach], L"Robot_Reach");
  EXPECT_EQ(CatalogColumnNames()[kColGripperDummy5], L"Gripper_dummy5");
}

class CatalogDbTest : public ::testing::Test {
 protected:
  // Three levels below the temporary folder and not created here, so opening has to make the
  // missing parents as well.
  std::filesystem::path Folder() const { return temp_.path() / "a" / "b" / "downloads"; }
  // A failed ASSERT leaves only this helper; the test that called it goes on.
  void OpenFresh() { ASSERT_EQ(CatalogDB_open(db_, Folder().wstring()), 0); }
  // Declared before db_, so the connection is destroyed first and the folder object outlives it.
  TempDir temp_;
  CCatalogDB db_;
};

TEST_F(CatalogDbTest, OpenCreatesMissingFoldersFileAndTable) {
  OpenFresh();
  EXPECT_TRUE(std::filesystem::is_regular_file(Folder() / "_catalog.db"));
  EXPECT_EQ(CatalogDB_dbPath(Folder().wstring()).GetText(), (Folder() / "_catalog.db").wstring());
  std::vector<ComponentRecord> records;
  EXPECT_EQ(CatalogDB_select(db_, SelectAllComponents(), records), 0);
  EXPECT_TRUE(records.empty());

  // Reopening the existing file checks the table and keeps its rows.
  ASSERT_EQ(CatalogDB_execute(db_, InsertComponent(Record(L"R1", L"PKG_1"))), 0);
  // db_ is still open at this point, so two connections hold the same file.
  CCatalogDB again;
  ASSERT_EQ(CatalogDB_open(again, Folder().wstring()), 0);
  ASSERT_EQ(CatalogDB_select(again, SelectAllComponents(), records), 0);
  EXPECT_EQ(records.size(), 1u);
}

TEST_F(CatalogDbTest, ZeroByteFileCountsAsNew) {
  // A file without a single byte gets its table on opening, as the insert below proves, whereas a
  // file with foreign content is refused.
  temp_.Write("a/b/downloads/_catalog.db", "");
  OpenFresh();
  EXPECT_EQ(CatalogDB_execute(db_, InsertComponent(Record(L"R1", L"PKG_1"))), 0);
}

// One _catalog.db that exists already and is not a catalogue. Exactly one of setup_sql and bytes
// is set: the SQL makes a valid SQLite file, the bytes are written as they are.
struct ForeignCase {
  const char* name;
  const char* setup_sql;  // nullptr: the file holds `bytes`
  const char* bytes;
};

// The last case has a table of the right name with only two columns, so finding `component` is not
// enough for the file to be accepted.
const ForeignCase kForeign[] = {
    {"text_file", nullptr, "[common]\nname=not a database\n"},
    {"foreign_schema", "create table other (x TEXT)", nullptr},
    {"component_with_other_columns", "create table component (ID TEXT, Name TEXT)", nullptr},
};

// The fixture is a ::testing::Test already, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CatalogDbForeign : public CatalogDbTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(CatalogDbForeign, IsRefusedAndLeftUntouched) {
  const std::filesystem::path file = Folder() / "_catalog.db";
  if (GetParam().setup_sql != nullptr) {
    std::filesystem::create_directories(Folder());
    // Lives only in this block, so the connection is gone before the file is read and opened
    // again.
    qorm::util::SQLite other;
    ASSERT_EQ(other.Open(file.wstring()), 0);
    ASSERT_EQ(other.Execute(qorm::string::Utf8ToWide(GetParam().setup_sql)), 0);
  } else {
    temp_.Write("a/b/downloads/_catalog.db", GetParam().bytes);
  }
  const std::string before = ReadBytes(file);
  EXPECT_EQ(CatalogDB_open(db_, Folder().wstring()), 1);
  EXPECT_FALSE(db_.Connection().IsOpen());
  // Later statements fail instead of writing into the foreign file.
  EXPECT_EQ(CatalogDB_execute(db_, InsertComponent(Record(L"R1", L"P"))), 1);
  std::vector<ComponentRecord> records;
  EXPECT_EQ(CatalogDB_select(db_, SelectAllComponents(), records), 1);
  EXPECT_EQ(ReadBytes(file), before);
}

INSTANTIATE_TEST_SUITE_P(Open, CatalogDbForeign, ::testing::ValuesIn(kForeign),
                         CaseName<ForeignCase>);

TEST_F(CatalogDbTest, EmptyFolderTextCreatesNothing) {
  const auto cwd = std::filesystem::current_path();
  // An empty folder text could resolve to the current folder, so the test moves into an empty one,
  // where a stray file or folder would be noticed.
  std::filesystem::current_path(temp_.path());
  EXPECT_EQ(CatalogDB_open(db_, L""), 1);
  EXPECT_EQ(CatalogDB_open(db_, L"  "), 1);
  // The current folder belongs to the whole process and is put back for the tests that follow. The
  // checks above are EXPECTs, so this line runs even when one of them fails.
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(std::filesystem::is_empty(temp_.path()));
}

TEST_F(CatalogDbTest, RecordsRoundTripWithNullAsEmpty) {
  OpenFresh();
  const ComponentRecord r = Record(L"ID-1", L"ロボット_R1");
  ASSERT_EQ(CatalogDB_execute(db_, InsertComponent(r)), 0);
  // Goes to the connection directly to place a real NULL, which the select has to return as an
  // empty string.
  ASSERT_EQ(db_.Connection().Execute(L"update component set Comment = NULL"), 0);
  std::vector<ComponentRecord> records;
  ASSERT_EQ(CatalogDB_select(db_, SelectComponentsOfManufacturer(r[kColManufacturer]), records), 0);
  ASSERT_EQ(records.size(), 1u);
  ComponentRecord expected = r;
  expected[kColComment].clear();
  EXPECT_EQ(records[0], expected);

  // The quotes must stay part of the value: spliced into the SQL as they are, the OR would be true
  // for the stored row and return it.
  ASSERT_EQ(CatalogDB_select(db_, SelectComponentsOfType(L"x' OR '1'='1"), records), 0);
  EXPECT_TRUE(records.empty());
}

TEST_F(CatalogDbTest, CutoffsCompareAsText) {
  OpenFresh();
  // As text, 2024/01/05 sorts before the cutoff 20240101000000, because the slash (0x2F) is below
  // the digit 0 (0x30) at the fifth character. 20231231 is lower at the fourth character, and
  // 20240105120000 is higher at the eighth, so only the row "new" passes.
  const std::pair<const wchar_t*, const wchar_t*> rows[] = {
      {L"old", L"20231231"}, {L"slashes", L"2024/01/05"}, {L"new", L"20240105120000"}};
  for (const auto& [id, upload] : rows) {
    ComponentRecord r = Record(id, id);
    r[kColDateUpload] = upload;
    r[kColDate] = upload;
    ASSERT_EQ(CatalogDB_execute(db_, InsertComponent(r)), 0);
  }
  // Both date columns hold the same value, so the two queries must find the same single row.
  for (const CatalogStatement& st : {SelectComponentsUploadedSince(20240101000000),
                                     SelectComponentsDatedSince(20240101000000)}) {
    std::vector<ComponentRecord> records;
    ASSERT_EQ(CatalogDB_select(db_, st, records), 0);
    ASSERT_EQ(records.size(), 1u) << qorm::string::WideToUtf8(st.sql);
    EXPECT_EQ(records[0][kColID], L"new");
  }
}

TEST_F(CatalogDbTest, ReplaceWithDuplicateIdKeepsOldRows) {
  OpenFresh();
  // No row of the package exists yet, so the replace acts as a first insert.
  ASSERT_EQ(CatalogDB_replacePackage(db_, L"PKG_A", Record(L"ID-A", L"PKG_A")), 0);
  ASSERT_EQ(CatalogDB_replacePackage(db_, L"PKG_B", Record(L"ID-B", L"PKG_B")), 0);
  // PKG_B's new metadata carries PKG_A's ID: the insert fails, and PKG_B's row survives.
  EXPECT_EQ(CatalogDB_replacePackage(db_, L"PKG_B", Record(L"ID-A", L"PKG_B")), 1);
  std::vector<ComponentRecord> records;
  ASSERT_EQ(CatalogDB_select(db_, SelectAllComponents(), records), 0);
  ASSERT_EQ(records.size(), 2u);
  // Comparing the whole record shows that the failed replace left every column as it was.
  EXPECT_EQ(records[1], Record(L"ID-B", L"PKG_B"));
  // A replace of the same package with a new revision succeeds.
  ComponentRecord next = Record(L"ID-B", L"PKG_B");
  next[kColRevision] = L"2";
  EXPECT_EQ(CatalogDB_replacePackage(db_, L"PKG_B", next), 0);
  // records still holds two rows from the last select; a count of 2 afterwards shows that the
  // select replaces the vector's contents instead of appending.
  ASSERT_EQ(CatalogDB_select(db_, SelectAllComponents(), records), 0);
  EXPECT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1][kColRevision], L"2");
}

}  // namespace
