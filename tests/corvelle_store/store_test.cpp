/*
 * Checks the store against real library files: the table layout, loading and saving of records,
 * failed calls and files that already hold other tables. Each test starts with an unopened store
 * and its own temporary folder, so a library must be opened before records are used, and some
 * tests first seed the file through a separate connection. Records then go in and out through the
 * store, while a second SQLite connection reads the raw tables where the stored form matters.
 * Opens, inserts, updates, deletes and lookups by id return 0 for success and 1 for failure,
 * whereas list, search and count calls return a number of rows.
 */
#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

#include "Corvelle/store/corvelle.h"
#include "libQorm/string/code_page.h"
#include "libQorm/util/sqlite.h"
#include "tests/corvelle_store/store_fixture.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_dir.h"

namespace qorm::cnc::test {
namespace {

// The tables as the library file defines them: "name type" per column, in stored order.
const std::vector<std::wstring> kToolTable = {
    L"ID text",        L"TYPE integer",       L"MAKER integer",        L"MATERIAL integer",
    L"NAME text",      L"MAKERNAME text",     L"MAKERCOMMENT text",    L"SERIES text",
    L"MODEL text",     L"CODE text",          L"COATING text",         L"COMMENT text",
    L"TN integer",     L"TD integer",         L"TH integer",           L"FLUTE integer",
    L"LENGTH real",    L"SHOLDERLENGTH real", L"FLUTELENGTH real",     L"DIA real",
    L"DIA2 real",      L"CRAD real",          L"FLUTEANGLE real",      L"TAPERANGLE real",
    L"NECKDIA real",   L"NECKLENGTH real",    L"NECKTAPERANGLE real",  L"NECKRAD real",
    L"NECKANGLE real", L"SHANKDIA real",      L"SHANKTAPERANGLE real", L"PARAM1 real",
    L"PARAM2 real",    L"PARAM3 real",        L"SPINDLE integer",      L"FEED real",
    L"FEEDZ real",     L"EXTPARAM text",      L"EXTSHANK text"};
// Column order is part of the check, since the comparison is between whole vectors. Adding, moving
// or retyping a column in the store's create statement must be mirrored here.
const std::vector<std::wstring> kHolderTable = {
    L"ID text",        L"TYPE integer",      L"TYPE2 integer", L"MAKER integer", L"NAME text",
    L"MAKERNAME text", L"MAKERCOMMENT text", L"SERIES text",   L"MODEL text",    L"CODE text",
    L"COMMENT text",   L"SEGMENTS text",     L"PARAM1 real",   L"PARAM2 real",   L"PARAM3 real",
    L"EXTPARAM text",  L"EXTSHANK text"};
const std::vector<std::wstring> kAssemblyTable = {
    L"ID text",         L"TYPE integer",     L"TOOLTYPE integer", L"NAME text",   L"MAKER integer",
    L"MAKERNAME text",  L"MATERIAL integer", L"COMMENT text",     L"DIA real",    L"DIA2 real",
    L"CRAD real",       L"TN integer",       L"TD integer",       L"TH integer",  L"FLUTE integer",
    L"PROJECTION real", L"TOOLID text",      L"HOLDERID text",    L"PARAM1 real", L"PARAM2 real",
    L"PARAM3 real",     L"EXTPARAM text"};

// "name type" per column (SQLite reports the type in capitals), and whether every column is not
// null with ID the only key.
std::vector<std::wstring> TableInfo(util::SQLite& db, const std::wstring& table,
                                    bool& constraints) {
  util::SqlRows rows;
  EXPECT_EQ(db.Query(L"PRAGMA table_info(" + table + L")", rows), 0);
  std::vector<std::wstring> columns;
  // Starts true and can only be cleared. A table that does not exist gives no rows and leaves it
  // true, so callers must compare the returned columns as well.
  constraints = true;
  for (const auto& row : rows) {  // cid, name, type, notnull, dflt_value, pk
    std::wstring type = row[2];
    for (wchar_t& c : type) c = static_cast<wchar_t>(std::towlower(c));
    columns.push_back(row[1] + L" " + type);
    constraints = constraints && row[3] == L"1" && row[5] == (row[1] == L"ID" ? L"1" : L"0");
  }
  return columns;
}

// Sorted by name, so expected lists must be alphabetical: a foreign table called notes belongs
// between holders and tools.
std::vector<std::wstring> TableNames(util::SQLite& db) {
  util::SqlRows rows;
  EXPECT_EQ(db.Query(L"select name from sqlite_master where type = 'table' order by name", rows),
            0);
  std::vector<std::wstring> names;
  for (const auto& row : rows) names.push_back(row[0]);
  return names;
}

TEST_F(StoreTest, NewFileGetsTheThreeTablesAndASecondOpenIsHarmless) {
  OpenLibrary();
  OpenLibrary();  // the create statements run again on the empty tables and fail harmlessly
  EXPECT_EQ(store_.CountTools(), 0);
  // A second connection reads the file itself, which shows that the tables reached the disk and
  // not merely the store's own handle.
  util::SQLite db;
  ASSERT_EQ(db.Open(LibraryPath()), 0);
  // The stored name is spelled assemblys, and SQL written against the file has to use that
  // spelling.
  EXPECT_EQ(TableNames(db), (std::vector<std::wstring>{L"assemblys", L"holders", L"tools"}));
  bool constraints = false;
  EXPECT_EQ(TableInfo(db, L"tools", constraints), kToolTable);
  EXPECT_TRUE(constraints);
  EXPECT_EQ(TableInfo(db, L"holders", constraints), kHolderTable);
  EXPECT_TRUE(constraints);
  EXPECT_EQ(TableInfo(db, L"assemblys", constraints), kAssemblyTable);
  EXPECT_TRUE(constraints);
}

TEST_F(StoreTest, ExistingUserLibraryLoadsEveryRecord) {
  qorm::test::LocaleGuard german("de_DE.UTF-8");  // stored numbers keep '.' in any locale
  // The script builds the library before the store touches it, so the open below meets tables that
  // already hold rows and must leave them as they are.
  const std::string sql = qorm::test::ReadBytes(qorm::test::DataFile("tdb/user_library.sql"));
  ASSERT_FALSE(sql.empty());
  ASSERT_EQ(RunSql(LibraryPath(), string::Utf8ToWide(sql)), 0);
  OpenLibrary();

  std::vector<Tool> tools;
  ASSERT_EQ(store_.GetAllTools(tools), 2);
  const Tool& ball = tools[0];  // TYPE 102 before 401
  EXPECT_EQ(ball.ID, L"5F2C8A10-3B4D-4E6F-8A9B-0C1D2E3F4A5B");
  EXPECT_EQ(ball.TYPE, 102);
  EXPECT_EQ(ball.MAKER, 101);
  EXPECT_EQ(ball.MATERIAL, 101);
  EXPECT_EQ(ball.NAME, L"ボールエンドミル R5");
  EXPECT_EQ(ball.MAKERCOMMENT, L"高硬度鋼用");
  EXPECT_EQ(ball.SERIES, L"AE-BD");
  EXPECT_EQ(ball.MODEL, L"AE-BD-H 10");
  EXPECT_EQ(ball.CODE, L"8530680");
  EXPECT_EQ(ball.COATING, L"DUROREY");
  EXPECT_EQ(ball.COMMENT, L"仕上げ用");
  EXPECT_EQ(ball.TN, 12);
  EXPECT_EQ(ball.FLUTE, 2);
  // Reals are compared exactly, not within a tolerance. With a decimal comma in force, a
  // locale-dependent parser could stop at the point and turn 9.6 into 9.
  EXPECT_EQ(ball.LENGTH, 100.0);
  EXPECT_EQ(ball.SHOLDERLENGTH, 35.0);
  EXPECT_EQ(ball.FLUTELENGTH, 15.0);
  EXPECT_EQ(ball.DIA, 10.0);
  EXPECT_EQ(ball.CRAD, 5.0);
  EXPECT_EQ(ball.FLUTEANGLE, 90.0);
  EXPECT_EQ(ball.NECKDIA, 9.6);
  EXPECT_EQ(ball.SHANKDIA, 10.0);
  EXPECT_EQ(ball.SPINDLE, 12000);
  EXPECT_EQ(ball.FEED, 1500.0);
  EXPECT_EQ(ball.FEEDZ, 300.5);
  EXPECT_EQ(ball.GetAttachDir(), 5);
  EXPECT_EQ(ball.EXTSHANK, L"shank data");
  EXPECT_TRUE(ball.IsValid());
  EXPECT_EQ(tools[1].TYPE, 401);
  EXPECT_EQ(tools[1].MAKERNAME, L"Brass Works");
  EXPECT_EQ(tools[1].DIA, 0.2);
  EXPECT_EQ(tools[1].PARAM1, 100.0);
  EXPECT_EQ(tools[1].EXTPARAM, L"");
  // This tool's EXTPARAM is empty, and the direction then reads as 0 instead of failing.
  EXPECT_EQ(tools[1].GetAttachDir(), 0);

  std::vector<Holder> holders;
  ASSERT_EQ(store_.GetAllHolders(holders), 2);
  const Holder& collet = holders[0];  // TYPE 0 before 101
  EXPECT_EQ(collet.TYPE2, 201);
  EXPECT_EQ(collet.MAKER, 202);
  EXPECT_EQ(collet.COMMENT, L"for 10 mm");
  EXPECT_EQ(collet.PARAM1, 1.5);
  EXPECT_EQ(collet.SEGMENTS, (std::vector<HolderSegment>{{32.0, 20.5, 55.0}}));
  EXPECT_EQ(holders[1].NAME, L"BT40 ベース");
  EXPECT_EQ(holders[1].MODEL, L"BT40-C32");
  // Segments keep their stored order and their three numbers each, which the vector comparison
  // checks together.
  EXPECT_EQ(holders[1].SEGMENTS,
            (std::vector<HolderSegment>{{63.0, 63.0, 25.4}, {44.45, 32.0, 40.0}}));

  std::vector<Assembly> assemblies;
  ASSERT_EQ(store_.GetAllAssemblies(assemblies), 1);
  const Assembly& assembly = assemblies[0];
  EXPECT_EQ(assembly.ID, L"A0000000-0000-4000-8000-00000000000A");
  EXPECT_EQ(assembly.TYPE, 900);
  EXPECT_EQ(assembly.NAME, L"BT40 ボール R5");
  EXPECT_EQ(assembly.COMMENT, L"line 1");
  EXPECT_EQ(assembly.TN, 3);
  EXPECT_EQ(assembly.TD, 4);
  EXPECT_EQ(assembly.TH, 5);
  EXPECT_EQ(assembly.PROJECTION, 42.5);
  EXPECT_EQ(assembly.PARAM1, 0.25);
  // The assembly's row refers to its tool by id, and loading resolves that id into a full Tool
  // record.
  EXPECT_EQ(assembly.tool.ID, ball.ID);
  EXPECT_EQ(assembly.tool.DIA, 10.0) << "the tool comes from its row, not the stale copy";
  ASSERT_EQ(assembly.holders.size(), 2u);
  // The holders come back in the order of the stored id list, so the position in the vector
  // carries meaning.
  EXPECT_EQ(assembly.holders[0].ID, L"B0000000-0000-4000-8000-000000000001");
  EXPECT_EQ(assembly.holders[1].ID, L"B0000000-0000-4000-8000-000000000002");
}

// Texts that must come back as they went in, SQL characters included.
const std::wstring kAwkwardTexts[] = {L"超硬 ボールエンドミル", L"O'Brien's", L"x' OR '1'='1",
                                      L"\"; DROP TABLE tools;--"};

// Sends the same difficult texts through tools, holders and assemblies, then inspects the raw
// assembly row. The German locale stays active throughout, so writing numbers is covered as well
// as reading them.
TEST_F(StoreTest, RecordsRoundTripWithTheirTextsAsText) {
  qorm::test::LocaleGuard german("de_DE.UTF-8");
  OpenLibrary();
  for (const std::wstring& text : kAwkwardTexts) {
    // DIA and FEEDZ carry a seventh decimal on purpose. They come back rounded at the sixth,
    // 0.1234567 as 0.123457 and -2.5000004 as -2.5, so a record can differ slightly from the one
    // that was saved.
    Tool tool = MakeTool(101, 0.1234567, text);
    tool.COMMENT = text;
    tool.LENGTH = 75.0;
    tool.FEEDZ = -2.5000004;
    tool.SPINDLE = 24000;
    // Line breaks, brackets and the awkward text share one column here and must return unchanged,
    // including the carriage return in EXTSHANK.
    tool.EXTPARAM = L"[ExtParam]\nAttachDir=4\n[Shank]\nStyle=" + text + L"\n";
    tool.EXTSHANK = L"shank\r\n" + text;
    ASSERT_EQ(store_.InsertTool(tool), 0) << text;
    Tool loaded;
    ASSERT_EQ(store_.GetToolById(tool.ID, loaded), 0) << text;
    EXPECT_EQ(loaded.NAME, text);
    EXPECT_EQ(loaded.COMMENT, text);
    EXPECT_EQ(loaded.DIA, 0.123457);
    EXPECT_EQ(loaded.LENGTH, 75.0);
    EXPECT_EQ(loaded.FEEDZ, -2.5);
    EXPECT_EQ(loaded.SPINDLE, 24000);
    EXPECT_EQ(loaded.EXTPARAM, tool.EXTPARAM);
    EXPECT_EQ(loaded.EXTSHANK, tool.EXTSHANK);
    // FLUTEANGLE was not set above, so this is the default of a new Tool surviving the trip
    // through the table.
    EXPECT_EQ(loaded.FLUTEANGLE, 90.0);

    std::vector<Tool> found;
    // Tools from earlier rounds are still stored, so exactly one hit means that the quotes in a
    // keyword did not widen the search to other rows.
    EXPECT_EQ(store_.FindTools(text, found), 1) << text;
  }
  // One row per text remains, so the text containing DROP TABLE was stored as data and not run.
  EXPECT_EQ(store_.CountTools(), 4);

  Holder holder = MakeHolder(101, 0, kAwkwardTexts[3]);
  // Segment numbers are rounded more coarsely than real columns, to three decimals: 12.3456
  // returns as 12.346 and 20.0004 as 20.0, while PARAM2 below keeps six.
  holder.SEGMENTS = {{40.0, 40.0, 12.3456}, {32.5, 20.0004, 50.0}};
  holder.EXTPARAM = L"[A]\nb=1\n";
  holder.EXTSHANK = kAwkwardTexts[1];
  holder.PARAM2 = 0.1234567;
  ASSERT_EQ(store_.InsertHolder(holder), 0);
  Holder loaded_holder;
  ASSERT_EQ(store_.GetHolderById(holder.ID, loaded_holder), 0);
  EXPECT_EQ(loaded_holder.NAME, kAwkwardTexts[3]);
  EXPECT_EQ(loaded_holder.SEGMENTS,
            (std::vector<HolderSegment>{{40.0, 40.0, 12.346}, {32.5, 20.0, 50.0}}));
  EXPECT_EQ(loaded_holder.PARAM2, 0.123457);
  EXPECT_EQ(loaded_holder.EXTPARAM, holder.EXTPARAM);
  EXPECT_EQ(loaded_holder.EXTSHANK, holder.EXTSHANK);

  Assembly assembly;
  assembly.NAME = kAwkwardTexts[2];
  assembly.COMMENT = kAwkwardTexts[0];
  assembly.PROJECTION = 0.1234567;
  assembly.EXTPARAM = L"[X]\ny=2\n";
  std::vector<Tool> tools;
  store_.GetAllTools(tools);
  // The four tools have the same TYPE and DIA, so whichever one sorts first fits the raw values
  // checked at the end.
  assembly.tool = tools[0];
  Holder second = MakeHolder(0, 201, L"collet");
  // The holder needs a row of its own, because the assembly stores just its id and a later load
  // looks the record up.
  ASSERT_EQ(store_.InsertHolder(second), 0);
  assembly.holders = {holder, second};
  ASSERT_EQ(store_.InsertAssembly(assembly), 0);
  Assembly loaded_assembly;
  ASSERT_EQ(store_.GetAssemblyById(assembly.ID, loaded_assembly), 0);
  EXPECT_EQ(loaded_assembly.NAME, kAwkwardTexts[2]);
  EXPECT_EQ(loaded_assembly.COMMENT, kAwkwardTexts[0]);
  EXPECT_EQ(loaded_assembly.PROJECTION, 0.123457);
  EXPECT_EQ(loaded_assembly.EXTPARAM, assembly.EXTPARAM);
  EXPECT_EQ(loaded_assembly.tool.ID, assembly.tool.ID);
  ASSERT_EQ(loaded_assembly.holders.size(), 2u);
  EXPECT_EQ(loaded_assembly.holders[0].ID, holder.ID);
  EXPECT_EQ(loaded_assembly.holders[1].NAME, L"collet");

  util::SQLite db;
  ASSERT_EQ(db.Open(LibraryPath()), 0);
  util::SqlRows rows;
  ASSERT_EQ(db.Query(L"select HOLDERID, TOOLID, DIA, TOOLTYPE from assemblys", rows), 0);
  ASSERT_EQ(rows.size(), 1u);
  // Each holder id is followed by a newline, the last one included. Code that writes or splits
  // this column must keep that closing newline.
  EXPECT_EQ(rows[0][0], holder.ID + L"\n" + second.ID + L"\n");
  EXPECT_EQ(rows[0][1], assembly.tool.ID);
  EXPECT_EQ(rows[0][2], L"0.123457") << "the tool's columns are copied, rounded";
  EXPECT_EQ(rows[0][3], L"101");
  EXPECT_EQ(TableNames(db), (std::vector<std::wstring>{L"assemblys", L"holders", L"tools"}));
}

// References are resolved when an assembly is loaded, so deleting a tool or holder leaves the
// assembly's row in place and changes what the next load returns.
TEST_F(StoreTest, AssemblySkipsMissingReferences) {
  OpenLibrary();
  const Tool tool = MakeTool(101, 6.0, L"end mill");
  Holder kept = MakeHolder(101, 0, L"kept");
  Holder deleted = MakeHolder(0, 201, L"deleted");
  for (const Holder* h : {&kept, &deleted}) ASSERT_EQ(store_.InsertHolder(*h), 0);
  ASSERT_EQ(store_.InsertTool(tool), 0);
  Assembly assembly;
  assembly.tool = tool;
  // The holder to be deleted comes first, so the test shows that a missing id is skipped without
  // cutting off the ids after it.
  assembly.holders = {deleted, kept};
  ASSERT_EQ(store_.InsertAssembly(assembly), 0);

  ASSERT_EQ(store_.DeleteHolder(deleted.ID), 0);
  ASSERT_EQ(store_.DeleteTool(tool.ID), 0);
  std::vector<Assembly> loaded;
  ASSERT_EQ(store_.GetAllAssemblies(loaded), 1);
  ASSERT_EQ(loaded[0].holders.size(), 1u);
  EXPECT_EQ(loaded[0].holders[0].NAME, L"kept");
  EXPECT_NE(loaded[0].tool.ID, tool.ID) << "a default tool with an id of its own";
  EXPECT_EQ(loaded[0].tool.ID.size(), 36u);
  // The assembly row was saved with a tool of DIA 6.0, yet the loaded tool has 0.0: the copied
  // columns do not stand in for a missing tool.
  EXPECT_EQ(loaded[0].tool.DIA, 0.0);
  EXPECT_EQ(loaded[0].tool.NAME, L"");
}

TEST_F(StoreTest, UpdateOfAnAbsentIdFailsAndAddsNothing) {
  OpenLibrary();
  Tool tool = MakeTool(101, 10.0, L"first");
  ASSERT_EQ(store_.InsertTool(tool), 0);
  EXPECT_EQ(store_.InsertTool(tool), 1) << "duplicate ID";

  // The ID stays the same, and that is what the update uses to find the row.
  tool.NAME = L"renamed";
  EXPECT_EQ(store_.UpdateTool(tool), 0);
  EXPECT_EQ(store_.UpdateTool(tool), 0) << "an unchanged row still counts as updated";
  Tool loaded;
  ASSERT_EQ(store_.GetToolById(tool.ID, loaded), 0);
  EXPECT_EQ(loaded.NAME, L"renamed");

  // A newly made tool has an id of its own, so it matches no row although its TYPE and DIA equal
  // those of the stored one.
  const Tool absent = MakeTool(101, 10.0, L"absent");
  EXPECT_EQ(store_.UpdateTool(absent), 1);
  EXPECT_EQ(store_.CountTools(), 1);
  Holder holder;
  EXPECT_EQ(store_.UpdateHolder(holder), 1);
  Assembly assembly;
  EXPECT_EQ(store_.UpdateAssembly(assembly), 1);
  // Neither count can be negative, so a sum of 0 shows that both failed updates added nothing.
  EXPECT_EQ(store_.CountHolders() + store_.CountAssemblies(), 0);

  // The same objects whose updates just failed are now inserted, after which updating them
  // succeeds; the missing row was the only obstacle.
  ASSERT_EQ(store_.InsertHolder(holder), 0);
  holder.SEGMENTS = {{1, 2, 3}};
  EXPECT_EQ(store_.UpdateHolder(holder), 0);
  ASSERT_EQ(store_.InsertAssembly(assembly), 0);
  assembly.holders = {holder};
  EXPECT_EQ(store_.UpdateAssembly(assembly), 0);
  Assembly loaded_assembly;
  ASSERT_EQ(store_.GetAssemblyById(assembly.ID, loaded_assembly), 0);
  ASSERT_EQ(loaded_assembly.holders.size(), 1u);
  // The segments come from the holder's own updated row, which the assembly reaches through the
  // id.
  EXPECT_EQ(loaded_assembly.holders[0].SEGMENTS, holder.SEGMENTS);

  EXPECT_EQ(store_.DeleteTool(tool.ID), 0);
  EXPECT_EQ(store_.GetToolById(tool.ID, loaded), 1);
  EXPECT_EQ(loaded.NAME, L"renamed") << "a failed lookup leaves the record untouched";
}

TEST_F(StoreTest, FailedOpenMakesEveryLaterCallFail) {
  // SQLite can create a database file but not the folder above it, so opening this path must fail.
  const std::wstring path = (dir_ / "missing" / "library.tdb").wstring();
  EXPECT_EQ(store_.OpenLibrary(path), 1);
  EXPECT_EQ(store_.InsertTool(Tool()), 1);
  EXPECT_EQ(store_.CreateToolsTable(), 1);
  // A count of 0 can mean an empty table or an unusable handle. Callers that need to tell the two
  // apart must look at the result of the open.
  EXPECT_EQ(store_.CountTools(), 0);
  // The vector starts with three records to show that a failed listing still empties it, leaving
  // no old rows behind.
  std::vector<Tool> tools(3);
  EXPECT_EQ(store_.GetAllTools(tools), 0);
  EXPECT_TRUE(tools.empty());
  Tool tool;
  EXPECT_EQ(store_.GetToolById(tool.ID, tool), 1);
  EXPECT_EQ(store_.OpenInMemory(), 0) << "the next open replaces the failed handle";
  EXPECT_EQ(store_.CreateToolsTable(), 0);
  EXPECT_EQ(store_.InsertTool(tool), 0);
}

// Covers two kinds of foreign content: a file with an unrelated table, which is kept beside the
// new ones, and a library whose tools table has fewer columns than the store reads.
TEST_F(StoreTest, OtherFilesGetTheTablesAndOlderLibrariesListEmpty) {
  ASSERT_EQ(RunSql(LibraryPath(), L"create table notes (t text); insert into notes values ('k')"),
            0);
  OpenLibrary();
  EXPECT_EQ(store_.InsertTool(Tool()), 0);
  util::SQLite db;
  ASSERT_EQ(db.Open(LibraryPath()), 0);
  EXPECT_EQ(TableNames(db),
            (std::vector<std::wstring>{L"assemblys", L"holders", L"notes", L"tools"}));

  const std::wstring older = (dir_ / "older.tdb").wstring();
  ASSERT_EQ(RunSql(older,
                   L"create table tools (ID text primary key not null, TYPE integer, "
                   L"NAME text); insert into tools values ('X', 101, 'old')"),
            0);
  Corvelle store;
  // The open succeeds even though the existing tools table lacks most columns, so success does not
  // prove that the records can be read.
  ASSERT_EQ(store.OpenLibrary(older), 0);
  std::vector<Tool> tools;
  // Listing needs columns this table does not have and yields nothing, while counting does not
  // depend on them and still sees the one row.
  EXPECT_EQ(store.GetAllTools(tools), 0);
  EXPECT_EQ(store.CountTools(), 1);
}

}  // namespace
}  // namespace qorm::cnc::test
