/*
 * Opens a database connection over ODBC, runs prepared statements on it and hands the result rows
 * back as text. Control passes from Connection::Open to Statement::Run, which allocates a handle
 * on that connection and records the column names, and then to Statement::Next, which fills the
 * current row that Text searches by name. ReadDiagnostics turns the records on an ODBC handle into
 * the Error kept by the object whose call failed. A Statement refers to its Connection for the
 * handle and the timeout, so the connection has to outlive it.
 */
#include "Corvelle/online/odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <type_traits>

namespace corvelle::odbc {

// indicators_ is declared as a vector of long, while Run passes the addresses of its elements as
// SQLLEN pointers. Where the two types differ, the build stops here.
static_assert(std::is_same_v<SQLLEN, long>, "the indicator vector holds SQLLEN values");

namespace {

bool Succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// Folds only 'A' to 'Z' and ignores the locale, so the bytes of a multi-byte UTF-8 character have
// to match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The search resumes behind the three stars just written, so a secret such as "*" cannot match its
// own replacement and loop forever. An empty secret would match at every position, hence the early
// return.
void Scrub(std::string& text, std::string_view secret) {
  if (secret.empty()) return;
  for (std::size_t at = text.find(secret); at != std::string::npos;
       at = text.find(secret, at + 3)) {
    text.replace(at, secret.size(), "***");
  }
}

// The diagnostic records of `handle` after a call that returned `rc`.
Error ReadDiagnostics(SQLSMALLINT type, SQLHANDLE handle, SQLRETURN rc,
                      std::string_view secret = {}) {
  Error error;
  error.code = rc;
  if (handle != nullptr) {
    // ODBC numbers diagnostic records from 1. The loop ends at the first record that cannot be
    // read, or after 16.
    for (SQLSMALLINT record = 1; record <= 16; ++record) {
      SQLCHAR state[6] = {};
      SQLINTEGER native = 0;
      SQLCHAR text[1024] = {};
      SQLSMALLINT length = 0;
      // A text longer than the buffer comes back cut with SQL_SUCCESS_WITH_INFO, which Succeeded
      // accepts, so its beginning is kept.
      const SQLRETURN diag = SQLGetDiagRec(type, handle, record, state, &native, text,
                                           sizeof text, &length);
      if (!Succeeded(diag)) break;
      if (!error.message.empty()) error.message += '\n';
      error.message += reinterpret_cast<const char*>(text);
      if (!error.state.empty()) error.state += ';';
      error.state += "State:" + std::string(reinterpret_cast<const char*>(state)) +
                     ",Native:" + std::to_string(native);
    }
  }
  // Reached with a null handle or without any record too, so the message of a failure is not left
  // empty.
  if (error.message.empty()) error.message = "ODBC call failed";
  Scrub(error.message, secret);
  return error;
}

}  // namespace

// "State:" has 6 characters and an SQLSTATE has 5. In
// "State:08S01,Native:20009;State:01000,Native:0" the matches lie at 0 and 25, which gives "08S01"
// and "01000".
std::vector<std::string> Error::States() const {
  std::vector<std::string> states;
  for (std::size_t at = state.find("State:"); at != std::string::npos;
       at = state.find("State:", at + 6)) {
    states.push_back(state.substr(at + 6, 5));
  }
  return states;
}

// For example, "abc" stays bare, "a;b}c" becomes "{a;b}}c}", and an empty value becomes "{}" only
// with `always`.
std::string QuoteAttributeValue(std::string_view value, bool always) {
  if (!always && value.find_first_of(";={} \t\r\n") == std::string_view::npos) {
    return std::string(value);
  }
  std::string quoted = "{";
  for (char c : value) {
    quoted += c;
    if (c == '}') quoted += '}';
  }
  quoted += '}';
  return quoted;
}

Connection::Connection() = default;

Connection::~Connection() { Close(); }

// Builds both handles in locals and stores them only once the driver has connected. IsOpen tests
// dbc_, so after a failure the object counts as closed. An earlier connection is closed first,
// even when the new attempt then fails.
bool Connection::Open(const std::string& connection_string, int timeout_seconds,
                      std::string_view secret) {
  Close();
  error_ = {};
  SQLHENV env = SQL_NULL_HENV;
  SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
  if (!Succeeded(rc)) {
    // Without an environment handle there is nothing to ask for diagnostics, so the message is
    // fixed.
    error_.code = rc;
    error_.message = "The ODBC driver manager cannot be used";
    return false;
  }
  // The driver manager needs the ODBC version before it allocates a connection handle on this
  // environment.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLHDBC dbc = SQL_NULL_HDBC;
  rc = SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  if (!Succeeded(rc)) {
    // No connection handle came into being, so the records sit on its parent, the environment, and
    // are read before that is freed.
    error_ = ReadDiagnostics(SQL_HANDLE_ENV, env, rc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return false;
  }
  // Negative values become 0, which ODBC takes as no limit: 30 stays 30, -5 gives 0.
  const auto timeout = static_cast<SQLULEN>(timeout_seconds > 0 ? timeout_seconds : 0);
  SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(timeout), 0);
  SQLSetConnectAttr(dbc, SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(timeout), 0);
  // The driver writes the completed string here; it is dropped unread, since it holds the
  // password.
  std::vector<SQLCHAR> completed(2048);
  SQLSMALLINT completed_length = 0;
  rc = SQLDriverConnect(dbc, nullptr,
                        reinterpret_cast<SQLCHAR*>(const_cast<char*>(connection_string.c_str())),
                        static_cast<SQLSMALLINT>(connection_string.size()), completed.data(),
                        static_cast<SQLSMALLINT>(completed.size()), &completed_length,
                        SQL_DRIVER_NOPROMPT);
  std::memset(completed.data(), 0, completed.size());
  if (!Succeeded(rc)) {
    // Freeing the handle discards its records, so they are read first.
    error_ = ReadDiagnostics(SQL_HANDLE_DBC, dbc, rc, secret);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return false;
  }
  env_ = env;
  dbc_ = dbc;
  timeout_seconds_ = timeout_seconds;
  return true;
}

// ODBC demands this order: disconnect, free the connection, then free the environment it was
// allocated on. The nulled members let the destructor run after an explicit Close without freeing
// anything twice.
void Connection::Close() {
  if (dbc_ != nullptr) {
    SQLDisconnect(static_cast<SQLHDBC>(dbc_));
    SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_));
    dbc_ = nullptr;
  }
  if (env_ != nullptr) {
    SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env_));
    env_ = nullptr;
  }
}

Statement::Statement(Connection& connection) : connection_(connection) {}

Statement::~Statement() {
  if (stmt_ != nullptr) {
    SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(stmt_));
  }
}

bool Statement::Run(const std::string& sql, const std::vector<Param>& params) {
  // Set before any step can fail, so each early return leaves the statement failed and Next
  // refuses to fetch. Only the end of Run clears it.
  failed_ = true;
  names_.clear();
  row_.clear();
  // The old handle still points into bound_ and indicators_, so it goes before they are refilled.
  if (stmt_ != nullptr) {
    SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(stmt_));
    stmt_ = nullptr;
  }
  if (!connection_.IsOpen()) {
    error_ = {SQL_ERROR, "The connection is not open", ""};
    return false;
  }
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(connection_.dbc_), &stmt);
  if (!Succeeded(rc)) {
    error_ = ReadDiagnostics(SQL_HANDLE_DBC, connection_.dbc_, rc);
    return false;
  }
  // Stored at once, so that after a later failure the destructor or the next Run frees the handle.
  stmt_ = stmt;
  const auto timeout = static_cast<SQLULEN>(connection_.timeout_seconds());
  SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(timeout), 0);
  rc = SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                  static_cast<SQLINTEGER>(sql.size()));
  if (!Succeeded(rc)) {
    error_ = ReadDiagnostics(SQL_HANDLE_STMT, stmt, rc);
    return false;
  }
  // The bound buffers must stay where they are until the statement has run.
  bound_ = params;
  // Sized in one step because the loop hands out addresses of the elements; growing the vector
  // meanwhile could move them. The 0 marks a number as not NULL.
  indicators_.assign(bound_.size(), 0);
  for (std::size_t i = 0; i < bound_.size(); ++i) {
    const auto number = static_cast<SQLUSMALLINT>(i + 1);
    SQLLEN* indicator = &indicators_[i];
    if (auto* text = std::get_if<std::string>(&bound_[i])) {
      *indicator = static_cast<SQLLEN>(text->size());
      // The indicator carries the byte length: "abc" is bound with size 3 and indicator 3. An
      // empty text is declared with size 1, since a driver may refuse a VARCHAR of size 0, but its
      // indicator stays 0.
      rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                            text->empty() ? 1 : text->size(), 0, text->data(),
                            static_cast<SQLLEN>(text->size()), indicator);
    } else if (auto* integer = std::get_if<int>(&bound_[i])) {
      rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                            integer, 0, indicator);
    } else {
      // Only double is left here. A further type in Param needs its own branch, or std::get
      // throws.
      rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                            &std::get<double>(bound_[i]), 0, indicator);
    }
    if (!Succeeded(rc)) {
      error_ = ReadDiagnostics(SQL_HANDLE_STMT, stmt, rc);
      return false;
    }
  }
  rc = SQLExecute(stmt);
  // SQL_NO_DATA is how ODBC 3 reports an UPDATE or DELETE that touched no row, so it counts as
  // success.
  if (!Succeeded(rc) && rc != SQL_NO_DATA) {
    error_ = ReadDiagnostics(SQL_HANDLE_STMT, stmt, rc);
    return false;
  }
  SQLSMALLINT columns = 0;
  rc = SQLNumResultCols(stmt, &columns);
  if (!Succeeded(rc)) {
    error_ = ReadDiagnostics(SQL_HANDLE_STMT, stmt, rc);
    return false;
  }
  // A statement without a result set has 0 columns, which leaves names_ empty and makes Next
  // return false without a failure. Otherwise names_[c] belongs to ODBC column c + 1.
  for (SQLSMALLINT c = 1; c <= columns; ++c) {
    SQLCHAR name[256] = {};
    SQLSMALLINT name_length = 0;
    SQLSMALLINT data_type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    rc = SQLDescribeCol(stmt, static_cast<SQLUSMALLINT>(c), name, sizeof name, &name_length,
                        &data_type, &size, &digits, &nullable);
    if (!Succeeded(rc)) {
      error_ = ReadDiagnostics(SQL_HANDLE_STMT, stmt, rc);
      return false;
    }
    names_.emplace_back(reinterpret_cast<const char*>(name));
  }
  failed_ = false;
  error_ = {};
  return true;
}

// Clears the row before fetching, so after the last row or a failure Text finds no stale values.
// At the end failed_ stays false, which tells the two apart.
bool Statement::Next() {
  row_.clear();
  if (stmt_ == nullptr || failed_ || names_.empty()) return false;
  auto* stmt = static_cast<SQLHSTMT>(stmt_);
  SQLRETURN rc = SQLFetch(stmt);
  if (rc == SQL_NO_DATA) return false;
  if (!Succeeded(rc)) {
    error_ = ReadDiagnostics(SQL_HANDLE_STMT, stmt, rc);
    failed_ = true;
    return false;
  }
  // Every column starts as nullopt, and a NULL simply leaves it so; an empty text is stored as an
  // empty string.
  row_.resize(names_.size());
  for (std::size_t c = 0; c < names_.size(); ++c) {
    std::string value;
    bool is_null = false;
    char buffer[4096];
    // Reads a long value in parts. With 10000 bytes the indicator reports 10000, 5905 and 1810
    // bytes still to come, and the passes append 4095, 4095 and 1810.
    for (;;) {
      SQLLEN indicator = 0;
      rc = SQLGetData(stmt, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, buffer, sizeof buffer,
                      &indicator);
      if (rc == SQL_NO_DATA) break;
      if (!Succeeded(rc)) {
        error_ = ReadDiagnostics(SQL_HANDLE_STMT, stmt, rc);
        failed_ = true;
        row_.clear();
        return false;
      }
      if (indicator == SQL_NULL_DATA) {
        is_null = true;
        break;
      }
      // A part that did not fit ends with the terminating zero in the buffer's last byte.
      const bool partial = rc == SQL_SUCCESS_WITH_INFO &&
                           (indicator == SQL_NO_TOTAL ||
                            indicator >= static_cast<SQLLEN>(sizeof buffer));
      value.append(buffer, partial ? sizeof buffer - 1 : std::strlen(buffer));
      if (!partial) break;
    }
    if (!is_null) row_[c] = std::move(value);
  }
  return true;
}

// When a result has several columns of the same name, the first one wins.
int Statement::ColumnIndex(std::string_view name) const {
  for (std::size_t c = 0; c < names_.size(); ++c) {
    if (EqualsNoCase(names_[c], name)) return static_cast<int>(c);
  }
  return -1;
}

bool Statement::HasColumn(std::string_view name) const { return ColumnIndex(name) >= 0; }

std::optional<std::string> Statement::Text(std::string_view name) const {
  const int index = ColumnIndex(name);
  // The row is empty before the first Next and after the last one, although the names are still
  // known.
  if (index < 0 || static_cast<std::size_t>(index) >= row_.size()) return std::nullopt;
  return row_[static_cast<std::size_t>(index)];
}

}  // namespace corvelle::odbc
