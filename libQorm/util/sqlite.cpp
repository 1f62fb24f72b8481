/*
 * Runs SQL on one SQLite connection, converting wide text to UTF-8 on the way in and back on the
 * way out. Statements with values and all queries meet in Run, which prepares, checks, binds and
 * steps a single statement and hands each row to an optional sink. Query is such a sink that
 * builds a table; the Execute without values goes to sqlite3_exec instead and may hold several
 * statements.
 */
#include "libQorm/util/sqlite.h"

#include <sqlite3.h>

#include "libQorm/string/code_page.h"

namespace qorm::util {

namespace {

// Finalises the prepared statement on every path out.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  // Finalising a null statement does nothing, so this also holds when preparing failed.
  ~Statement() { sqlite3_finalize(stmt); }
};

int Bind(sqlite3_stmt* stmt, int index, const SqlValue& value) {
  if (const auto* text = std::get_if<std::wstring>(&value)) {
    const std::string utf8 = qorm::string::WideToUtf8(*text);
    // SQLITE_TRANSIENT makes SQLite copy the text, as utf8 is gone when this function returns. An
    // empty string is bound as empty text and not as NULL, because data() is never null.
    return sqlite3_bind_text64(stmt, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
  }
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    return sqlite3_bind_int64(stmt, index, *number);
  }
  return sqlite3_bind_double(stmt, index, std::get<double>(value));
}

}  // namespace

SQLite::~SQLite() {
  Close();
}

int SQLite::Open(const std::wstring& path) {
  if (db_ != nullptr) return 1;
  const std::string utf8 = qorm::string::WideToUtf8(path);
  const int rc =
      sqlite3_open_v2(utf8.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // A failed open still hands back a handle; it stays until Close releases it.
  return rc == SQLITE_OK ? 0 : 1;
}

int SQLite::Close() {
  if (db_ == nullptr) return 0;
  // sqlite3_close_v2 releases the connection even while a statement is still unfinalised.
  const int rc = sqlite3_close_v2(db_);
  db_ = nullptr;
  return rc == SQLITE_OK ? 0 : 1;
}

int SQLite::Execute(std::wstring_view sql) {
  if (db_ == nullptr) return 1;
  const std::string utf8 = qorm::string::WideToUtf8(sql);
  return sqlite3_exec(db_, utf8.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1;
}

int SQLite::Execute(std::wstring_view sql, const SqlValues& values) {
  return Run(sql, values, nullptr);
}

int SQLite::Query(std::wstring_view sql, SqlRows& rows) {
  return Query(sql, {}, rows);
}

int SQLite::Query(std::wstring_view sql, const SqlValues& values, SqlRows& rows) {
  rows.clear();
  // Rows gather in a local table, so a failure at the third row does not leave the first two with
  // the caller.
  SqlRows result;
  const SqlRowSink sink = [&result](std::span<const std::string_view> cells) {
    std::vector<std::wstring>& row = result.emplace_back();
    row.reserve(cells.size());
    for (std::string_view cell : cells) row.push_back(qorm::string::Utf8ToWide(cell));
  };
  if (Run(sql, values, &sink) != 0) return 1;
  rows = std::move(result);
  return 0;
}

int SQLite::QueryEach(std::wstring_view sql, const SqlValues& values, const SqlRowSink& row) {
  return Run(sql, values, &row);
}

int SQLite::Run(std::wstring_view sql, const SqlValues& values, const SqlRowSink* row) {
  if (db_ == nullptr) return 1;
  const std::string utf8 = qorm::string::WideToUtf8(sql);
  Statement st;
  const char* tail = nullptr;
  // Text that is empty or only a comment prepares with SQLITE_OK but gives no statement, hence the
  // second test.
  if (sqlite3_prepare_v2(db_, utf8.c_str(), static_cast<int>(utf8.size()), &st.stmt, &tail) !=
          SQLITE_OK ||
      st.stmt == nullptr) {
    return 1;
  }
  // One statement only: trailing text after it would otherwise be ignored silently.
  for (; tail != nullptr && *tail != '\0'; ++tail) {
    if (*tail != ' ' && *tail != ';' && *tail != '\n' && *tail != '\r' && *tail != '\t') return 1;
  }
  // SQLite would treat an unbound placeholder as NULL, so a short list must not get through.
  if (sqlite3_bind_parameter_count(st.stmt) != static_cast<int>(values.size())) return 1;
  for (size_t i = 0; i < values.size(); ++i) {
    // Placeholders count from 1, so values[0] goes to index 1.
    if (Bind(st.stmt, static_cast<int>(i) + 1, values[i]) != SQLITE_OK) return 1;
  }
  const int columns = sqlite3_column_count(st.stmt);
  std::vector<std::string_view> cells(static_cast<size_t>(columns));
  for (;;) {
    const int rc = sqlite3_step(st.stmt);
    if (rc == SQLITE_DONE) return 0;
    if (rc != SQLITE_ROW) return 1;
    // Without a sink the rows are stepped past, so that the statement still runs to its end.
    if (row == nullptr) continue;
    for (int c = 0; c < columns; ++c) {
      // The text is fetched before its size, since sqlite3_column_bytes then counts the UTF-8 form
      // even of a number. The views hold only until the next step.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, c));
      const int bytes = sqlite3_column_bytes(st.stmt, c);
      cells[static_cast<size_t>(c)] =
          text == nullptr ? std::string_view() : std::string_view(text, static_cast<size_t>(bytes));
    }
    (*row)(cells);
  }
}

}  // namespace qorm::util
