/*
 * Exercises the database wrapper against real SQLite databases: bound values, text conversion, row
 * callbacks, failures and the open and close cycle. The fixture opens a fresh file in a temporary
 * folder and creates one table for each test, so tests share no rows. Calls return 0 for success
 * and 1 for failure, and ASSERT is used where later steps depend on the call.
 */
#include "libQorm/util/sqlite.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using qorm::util::SQLite;
using qorm::util::SqlRows;

class SQLiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(db_.Open((temp_.path() / "t.db").wstring()), 0);
    ASSERT_EQ(db_.Execute(L"create table t (name TEXT, n INTEGER, r REAL)"), 0);
  }
  // Members are destroyed in reverse order, so the connection object goes before the folder that
  // holds its file; keep temp_ first.
  qorm::test::TempDir temp_;
  SQLite db_;
};

TEST_F(SQLiteTest, BoundTextIsNeverSql) {
  for (const wchar_t* name : {L"a", L"b", L"x' OR '1'='1"}) {
    ASSERT_EQ(db_.Execute(L"insert into t (name) values (?)", {std::wstring(name)}), 0);
  }
  // Pasted into the SQL, this name would make the condition name = 'x' OR '1'='1' and delete all
  // three rows. Bound, it matches one row and leaves a and b.
  ASSERT_EQ(db_.Execute(L"delete from t where name = ?", {std::wstring(L"x' OR '1'='1")}), 0);
  SqlRows rows;
  ASSERT_EQ(db_.Query(L"select name from t order by name", rows), 0);
  EXPECT_EQ(rows, (SqlRows{{L"a"}, {L"b"}}));
}

TEST_F(SQLiteTest, JapaneseQuotesNullAndNumbersRoundTrip) {
  ASSERT_EQ(db_.Execute(L"insert into t values (?, ?, ?)",
                        {std::wstring(L"ロボット 'R1' 可搬重量"), std::int64_t{3}, 12.5}),
            0);
  ASSERT_EQ(db_.Execute(L"insert into t values (NULL, NULL, NULL)"), 0);
  SqlRows rows;
  ASSERT_EQ(
      db_.Query(L"select name, n, r from t where n = ? or n is null", {std::int64_t{3}}, rows), 0);
  // Cells arrive as text, 12.5 as "12.5", and NULL as an empty string, so a caller cannot tell
  // NULL from empty text here.
  EXPECT_EQ(rows, (SqlRows{{L"ロボット 'R1' 可搬重量", L"3", L"12.5"}, {L"", L"", L""}}));

  // rows still holds two rows from the query before; a query that finds nothing has to clear them.
  ASSERT_EQ(db_.Query(L"select * from t where n = 99", rows), 0);
  EXPECT_TRUE(rows.empty());
}

TEST_F(SQLiteTest, QueryEachHandsRowsInOrderAndStopsAtAFailure) {
  // Without bound values one call runs both statements. They insert 2 before 1, so the order seen
  // below comes from the query.
  ASSERT_EQ(db_.Execute(L"insert into t values ('b', 2, NULL); insert into t values ('a', 1, 0.5)"),
            0);
  std::vector<std::vector<std::string>> seen;
  const auto sink = [&seen](std::span<const std::string_view> cells) {
    // The cells are string views, so they are copied into strings that stay valid after the
    // callback returns.
    seen.emplace_back(cells.begin(), cells.end());
  };
  ASSERT_EQ(db_.QueryEach(L"select name, n, r from t order by n", {}, sink), 0);
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"a", "1", "0.5"}, {"b", "2", ""}}));
  seen.clear();
  // SQLite's pattern limit fails the statement: no row, and the call reports it.
  EXPECT_EQ(
      db_.QueryEach(L"select name from t where name like ?", {std::wstring(100000, L'a')}, sink),
      1);
  EXPECT_TRUE(seen.empty());
}

TEST_F(SQLiteTest, FailuresReturnOneAndLeaveRowsEmpty) {
  // Starts with a row so that the check below proves a failed query empties the output.
  SqlRows rows{{L"stale"}};
  // Two placeholders but one value: a count that does not match fails, too few here and below, and
  // none at all in the next call.
  EXPECT_EQ(db_.Query(L"select name from t where name = ? and n = ?", {std::wstring(L"a")}, rows),
            1);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(db_.Execute(L"insert into t (name) values (?)", {}), 1);
  EXPECT_EQ(db_.Execute(L"insert into t (name) values (?, ?)", {std::wstring(L"a")}), 1);
  EXPECT_EQ(db_.Query(L"select * from missing", rows), 1);
  EXPECT_EQ(db_.Execute(L"not sql"), 1);
  // A second statement after a bound one is refused rather than silently dropped.
  EXPECT_EQ(db_.Execute(L"insert into t (name) values (?); drop table t", {std::wstring(L"a")}), 1);
  // The count of 0 shows that no refused call inserted a row, and that the table was not dropped.
  ASSERT_EQ(db_.Query(L"select count(*) from t", rows), 0);
  EXPECT_EQ(rows, (SqlRows{{L"0"}}));
}

TEST(SQLite, OpenAndCloseLifecycle) {
  SQLite db;
  // Close succeeds with nothing open, when repeated, and after a failed Open, so callers can call
  // it without checking.
  EXPECT_EQ(db.Close(), 0) << "never opened";
  SqlRows rows;
  EXPECT_EQ(db.Query(L"select 1", rows), 1) << "closed";
  ASSERT_EQ(db.Open(L":memory:"), 0);
  EXPECT_EQ(db.Open(L":memory:"), 1) << "an open connection is not replaced";
  ASSERT_EQ(db.Query(L"select 1", rows), 0);
  EXPECT_EQ(db.Close(), 0);
  EXPECT_EQ(db.Close(), 0);
  EXPECT_EQ(db.Open(L"/nonexistent-folder/x/y.db"), 1);
  EXPECT_EQ(db.Close(), 0);
}

}  // namespace
