// Owner of one SQLite connection: wide statements in, tables of wide strings out.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace qorm::util {

// One value bound to a '?' placeholder: a text (bound as UTF-8), a 64-bit integer or a double.
using SqlValue = std::variant<std::wstring, std::int64_t, double>;
using SqlValues = std::vector<SqlValue>;
// Result rows, one wide string per column; NULL reads as an empty string, numbers in
// SQLite's own text form ("3", "12.5").
using SqlRows = std::vector<std::vector<std::wstring>>;
// Receives one result row: the UTF-8 text of each cell (NULL as an empty text), valid only
// during the call.
using SqlRowSink = std::function<void(std::span<const std::string_view> cells)>;

// A thin owner of one connection. It knows nothing of tables; callers build all SQL and pass
// every outside value as a bound parameter. Every operation returns 0 on success and 1 on
// failure, with no message; no busy time-out is set, so a locked database fails at once.
class SQLite {
 public:
  SQLite() = default;
  virtual ~SQLite();
  SQLite(const SQLite&) = delete;
  SQLite& operator=(const SQLite&) = delete;

  // Opens the file read-write, creating it when missing (":memory:" is a private database).
  // An open connection is left open and the call fails: Close first to reopen.
  int Open(const std::wstring& path);
  // Closes the connection when one is open; 1 only when SQLite reports a failed close. The
  // handle is cleared in any case, so a second call returns 0.
  int Close();
  bool IsOpen() const { return db_ != nullptr; }

  // Runs the statements (separated by ';') in order until one fails; no result rows.
  int Execute(std::wstring_view sql);
  // Runs one statement with `values` bound in order to its placeholders; a count that differs
  // from the placeholders' fails without running it.
  int Execute(std::wstring_view sql, const SqlValues& values);

  // Empties `rows`, runs one statement and appends its result rows in order (no header row).
  // On failure `rows` stays empty.
  int Query(std::wstring_view sql, SqlRows& rows);
  int Query(std::wstring_view sql, const SqlValues& values, SqlRows& rows);
  // Runs one statement and hands each result row in order to `row`, without building a table
  // (large results are converted once, straight into the caller's records). On failure the
  // rows handed so far stay with the caller.
  int QueryEach(std::wstring_view sql, const SqlValues& values, const SqlRowSink& row);

 private:
  int Run(std::wstring_view sql, const SqlValues& values, const SqlRowSink* row);

  sqlite3* db_ = nullptr;
};

}  // namespace qorm::util
