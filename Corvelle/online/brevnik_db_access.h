// The client of the online tool database: one ODBC connection and its read-only queries.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Corvelle/online/brevnik_find_condition.h"
#include "Corvelle/online/brevnik_records.h"
#include "Corvelle/online/odbc.h"

namespace qorm::platform {
class Profile;
class SecretStore;
}  // namespace qorm::platform

namespace BrevnikLib {

// Profile entries (section "DialogData") of the connection settings.
inline constexpr wchar_t kDriverEntry[] = L"Corvelle.Brevnik:Driver";
inline constexpr wchar_t kServerEntry[] = L"Corvelle.Brevnik:Server";
inline constexpr wchar_t kUserEntry[] = L"Corvelle.Brevnik:User";

// Login and query time-out in seconds.
inline constexpr int kBrevnikTimeoutSeconds = 15;

struct ConnectionSettings {
  std::string driver = "FreeTDS";
  std::string server;  // "host,port"; the port is 1433 when it is left out
  std::string user;
};

// The settings from the profile (UTF-8); missing entries give the defaults.
ConnectionSettings ReadConnectionSettings(qorm::platform::Profile& profile);

// The attributes under which the password of `settings` is kept in the secret store.
std::map<std::string, std::string> PasswordAttributes(const ConnectionSettings& settings);

// Stores or removes the password of `settings`; false when the store did not take it.
bool StorePassword(qorm::platform::SecretStore& store, const ConnectionSettings& settings,
                   const std::string& password);
bool ClearPassword(qorm::platform::SecretStore& store, const ConnectionSettings& settings);

// The ODBC connection string. Every value is braced with '}' doubled, so a ';' or brace in
// the user, password or server adds no attribute. FreeTDS takes "Server=host,port" and
// requires encryption; any other driver takes the host and port apart.
std::string BuildConnectionString(const ConnectionSettings& settings, const std::string& password);

// The columns the result list can sort by, plus MANUFACTURER.
bool IsOrderingColumn(const std::string& column);

// The ORDER BY list of `columns` (ascending, COMMENT qualified, TOOL_ATTRIBUTE.ID appended
// so that pages never repeat or skip tools); MANUFACTURER when `columns` is empty. Empty
// when a column is not one the list can sort by.
std::string OrderByText(const std::vector<std::string>& columns);

// The page query: the joined tool tables restricted by `filter`, sorted by `order_by` (an
// ORDER BY list), then "OFFSET ? ROWS FETCH NEXT 10 ROWS ONLY" (the offset is the parameter
// after the filter's).
std::string ToolPageSql(const BrevnikFilter& filter, const std::string& order_by);

// Forgets the password kept for the process and the last connect's failure.
void ForgetProcessPassword();

class CBrevnikDBAccess {
 public:
  // Uses the application's profile and secret store.
  CBrevnikDBAccess();
  CBrevnikDBAccess(qorm::platform::Profile& profile, qorm::platform::SecretStore& secrets);
  virtual ~CBrevnikDBAccess();
  CBrevnikDBAccess(const CBrevnikDBAccess&) = delete;
  CBrevnikDBAccess& operator=(const CBrevnikDBAccess&) = delete;

  // 0 connected; 1 when no server is set, no password is known, or the driver or server
  // refuses (the last error then holds the driver's diagnostics, never the password).
  // The password is the one typed for this connect, else the one kept for the process, else
  // the stored one. A typed password that connects replaces the stored one, or, when no
  // secret store answers, is kept for the process only.
  int Connect();

  // Whether the user should be asked for the password before connecting: a server is set
  // and either no password is known for it or the last connect of this process failed.
  bool NeedsPassword();
  // The password the user typed, for the next Connect only.
  void SetTypedPassword(std::string password);
  ConnectionSettings Settings();
  void Close();
  int IsOpen() const;

  // Each returns 0 on success, 1 when not connected or a query failed; the output is only
  // touched on success.
  int CountFoundTools(const BrevnikFilter& filter, int& count);
  int FetchToolPage(const BrevnikFilter& filter, const std::vector<std::string>& ordering,
                    int skip, std::vector<ToolRecord>& records);
  int GetCuttingConditions(const std::wstring& tool_id,
                           std::map<int, std::vector<CuttingCondition>>& conditions);
  int GetWorkList(std::map<int, WorkRecord>& works);

  short last_error_code() const { return last_error_code_; }
  const std::wstring& last_error_text() const { return last_error_text_; }
  const std::wstring& last_error_state() const { return last_error_state_; }

 private:
  int Fail(const corvelle::odbc::Error& error);
  int Fail(const std::string& message);

  qorm::platform::Profile& profile_;
  qorm::platform::SecretStore& secrets_;
  corvelle::odbc::Connection connection_;
  short last_error_code_ = 0;
  std::wstring last_error_text_;
  std::wstring last_error_state_;
  std::string typed_password_;
  bool has_typed_password_ = false;
  std::vector<int> work_ids_;
  std::map<int, std::wstring> work_tables_;
};

}  // namespace BrevnikLib
