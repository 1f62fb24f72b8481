// A small layer over the ODBC driver manager (unixODBC, narrow UTF-8 calls): a connection
// opened without prompting, prepared statements with bound text, int and double parameters,
// and rows whose columns are read as text and found by name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvelle::odbc {

// A failure as the driver reports it: the ODBC return code, the messages of the diagnostic
// records (one per line) and their states ("State:08S01,Native:20009", records joined by
// ';').
struct Error {
  short code = 0;
  std::string message;
  std::string state;

  // The SQLSTATE of every diagnostic record, in order.
  std::vector<std::string> States() const;
};

// A bound parameter: UTF-8 text, an integer or a double.
using Param = std::variant<std::string, int, double>;

// Writes `value` as an ODBC connection-string value. A value holding ';', '=', a brace or a
// blank (or any value when `always`) goes in braces with every '}' doubled, so it cannot end
// early or add attributes; others stay bare, since some drivers take braces literally in
// every attribute but the password.
std::string QuoteAttributeValue(std::string_view value, bool always = false);

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Connects with `connection_string` without letting the driver prompt. Both the login and
  // every later query are bounded by `timeout_seconds`. Returns false with error() set when
  // the driver manager, the driver or the server refuses; `secret` (when not empty) is
  // replaced by "***" in the stored messages, which never hold the connection string.
  bool Open(const std::string& connection_string, int timeout_seconds,
            std::string_view secret = {});
  void Close();
  bool IsOpen() const { return dbc_ != nullptr; }
  int timeout_seconds() const { return timeout_seconds_; }

  const Error& error() const { return error_; }

 private:
  friend class Statement;
  void* env_ = nullptr;
  void* dbc_ = nullptr;
  int timeout_seconds_ = 0;
  Error error_;
};

// One statement on an open connection. Run it, then Next() row by row.
class Statement {
 public:
  explicit Statement(Connection& connection);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Prepares `sql` (parameters as '?'), binds `params` in placeholder order and executes it.
  // Returns false with error() set when the connection is closed or the driver or server
  // refuses.
  bool Run(const std::string& sql, const std::vector<Param>& params = {});

  // Moves to the next row and reads all its columns; false at the end or on a failure
  // (failed() then tells which, with error() set).
  bool Next();
  bool failed() const { return failed_; }

  // The text of the column named `name` (ASCII letters compared without case) in the
  // current row: nullopt for NULL or a column the result does not have.
  std::optional<std::string> Text(std::string_view name) const;
  // Whether the result has a column of that name.
  bool HasColumn(std::string_view name) const;
  const std::vector<std::string>& column_names() const { return names_; }

  const Error& error() const { return error_; }

 private:
  int ColumnIndex(std::string_view name) const;

  Connection& connection_;
  void* stmt_ = nullptr;
  std::vector<Param> bound_;
  std::vector<long> indicators_;
  std::vector<std::string> names_;
  std::vector<std::optional<std::string>> row_;
  bool failed_ = false;
  Error error_;
};

}  // namespace corvelle::odbc
