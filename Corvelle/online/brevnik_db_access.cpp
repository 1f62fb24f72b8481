/*
 * Runs the searches of the online tool database over one ODBC connection and manages the password
 * that opens it. Connect reads the settings from the profile, picks a password, builds the
 * connection string and opens the connection; the queries then need it open and return 1
 * otherwise. Tool searches put the text and parameters of a BrevnikFilter behind a fixed join,
 * while cutting conditions are gathered from one table per work material. Results are collected
 * locally and handed to the caller only after the last row was read without error. The remembered
 * password and the failure flag belong to the process, so all CBrevnikDBAccess objects share them.
 */
#include "Corvelle/online/brevnik_db_access.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"
#include "libQorm/platform/secret_store.h"
#include "libQorm/string/code_page.h"
#include "libQorm/util/data_file.h"

namespace BrevnikLib {

namespace {

using corvelle::odbc::Param;
using corvelle::odbc::QuoteAttributeValue;
using corvelle::odbc::Statement;

// The joined source of both filtered tool queries.
constexpr const char* kToolSource =
    " FROM TOOL_ATTRIBUTE"
    " LEFT OUTER JOIN TOOL_PARAMETER ON TOOL_ATTRIBUTE.ID = TOOL_PARAMETER.ID"
    " LEFT OUTER JOIN TOOL_ADAPTATION ON TOOL_ATTRIBUTE.ID = TOOL_ADAPTATION.ID"
    " LEFT OUTER JOIN TOOL_USEFULLNESS ON TOOL_ATTRIBUTE.ID = TOOL_USEFULLNESS.ID";

// The columns of a tool record, named so that no two joined tables give the same name.
std::string ToolColumns() {
  // ID and COMMENT carry their table name, as does every column taken from TOOL_ADAPTATION and
  // TOOL_USEFULLNESS. The outer joins keep a tool that has no row in those tables and give NULL
  // for their columns.
  std::string columns =
      "TOOL_ATTRIBUTE.ID, MANUFACTURER, NAME, SERIES, MODEL, CODE, URL, TYPE, MATERIAL, "
      "COATING, COATING_NAME, STATUS, UPDATEDATE, REGISTDATE, RELEASEDATE, "
      "TOOL_ATTRIBUTE.COMMENT, HOLDER_NAME, HOLDER_MATERIAL, STRUCTURE, LENGTH, "
      "SHOLDER_LENGTH, FLUTE_LENGTH, DIA, CRAD, FLUTE, TAPER_ANGLE, TWIST_ANGLE, "
      "RAMPING_ANGLE, HELICAL_RAD, NECK_DIA, NECK_LENGTH, NECK_TAPERANGLE, NECK_RAD, "
      "NECK_ANGLE, SHANK_TYPE, SHANK_TAPERANGLE, SHANK_DIA, SHANK_SHAPE";
  for (const WorkMaterial& work : WorkMaterials()) {
    columns += std::string(", TOOL_ADAPTATION.") + work.column;
  }
  columns += ", TOOL_USEFULLNESS.GENERAL, TOOL_USEFULLNESS.CHAMFER, TOOL_USEFULLNESS.DEBURRING";
  return columns;
}

// An empty filter yields no WHERE at all. The leading space matters, because the result is
// appended directly to the join text.
std::string WhereClause(const BrevnikFilter& filter) {
  return filter.where.empty() ? std::string() : " WHERE " + filter.where;
}

corvelle::odbc::Error NotConnected() {
  return {-1, "The connection is not open", ""};
}

// Matches the driver by its name or by its library file, so both "FreeTDS" and a path ending in
// "libtdsodbc.so" count. Only A to Z are lowered, which keeps the test independent of the locale.
bool IsFreeTds(const std::string& driver) {
  std::string lower;
  for (char c : driver) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower.find("freetds") != std::string::npos || lower.find("tdsodbc") != std::string::npos;
}

// FreeTDS verifies the server's certificate only when its configuration names a CA file:
// the pack's configuration does, unless the user named one of their own.
void UsePackFreeTdsConfiguration() {
  // A FREETDSCONF already in the environment wins. The variable is set for the whole process and
  // before the driver opens the connection; when the pack's file is not found, nothing changes.
  if (std::getenv("FREETDSCONF") != nullptr) return;
  const std::filesystem::path conf = qorm::util::FindDataFile("brevnik_freetds.conf");
  std::error_code ec;
  if (std::filesystem::is_regular_file(conf, ec)) ::setenv("FREETDSCONF", conf.c_str(), 0);
}

// What the process remembers between connections: a typed password that no secret store
// took (only for the server and user it was typed for), and whether the last connect failed.
struct ProcessPassword {
  std::string key;
  std::string password;
  bool last_connect_failed = false;
};

// A function-local static, created on first use and living until the process ends, so the password
// outlasts the object that connected with it.
ProcessPassword& Remembered() {
  static ProcessPassword remembered;
  return remembered;
}

// The line break keeps the two parts apart: "ab" with "c" and "a" with "bc" give different keys.
// The driver is not part of the key, so changing it keeps the remembered password usable.
std::string SettingsKey(const ConnectionSettings& settings) {
  return settings.server + '\n' + settings.user;
}

// The characters are overwritten before clear(), which by itself only resets the length and leaves
// them in the buffer.
void Wipe(std::string& secret) {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

}  // namespace

// Leaves alone the entry in the secret store and a typed password still waiting in an object. With
// the failure flag reset, NeedsPassword looks for a known password again.
void ForgetProcessPassword() {
  ProcessPassword& remembered = Remembered();
  Wipe(remembered.password);
  remembered.key.clear();
  remembered.last_connect_failed = false;
}

ConnectionSettings ReadConnectionSettings(qorm::platform::Profile& profile) {
  ConnectionSettings s;
  const std::wstring section = qorm::mfc::kDialogDataSection;
  s.driver = qorm::string::WideToUtf8(profile.GetString(section, kDriverEntry, L"FreeTDS"));
  s.server = qorm::string::WideToUtf8(profile.GetString(section, kServerEntry, L""));
  s.user = qorm::string::WideToUtf8(profile.GetString(section, kUserEntry, L""));
  return s;
}

// The server goes in exactly as it was entered. "db01" and "db01,1433" reach the same port but are
// two separate entries, so storing, looking up and clearing must all build their attributes here.
std::map<std::string, std::string> PasswordAttributes(const ConnectionSettings& settings) {
  return {{"program", "Corvelle"},
          {"service", "brevnik"},
          {"server", settings.server},
          {"user", settings.user}};
}

bool StorePassword(qorm::platform::SecretStore& store, const ConnectionSettings& settings,
                   const std::string& password) {
  return store.Store(PasswordAttributes(settings), "Brevnik " + settings.user + "@" + settings.server,
                     password) == qorm::platform::SecretResult::kOk;
}

// Every result except kNoStore counts as success, unlike StorePassword, which accepts kOk alone.
bool ClearPassword(qorm::platform::SecretStore& store, const ConnectionSettings& settings) {
  return store.Clear(PasswordAttributes(settings)) != qorm::platform::SecretResult::kNoStore;
}

std::string BuildConnectionString(const ConnectionSettings& settings, const std::string& password) {
  std::string host = settings.server;
  std::string port = "1433";
  // Splits at the last comma: "db01,1500" gives host "db01" and port "1500", while "db01" keeps
  // the whole text and port 1433. FreeTDS gets the two joined again, so its Server value names a
  // port even when the setting does not.
  if (const std::size_t comma = host.rfind(','); comma != std::string::npos) {
    port = host.substr(comma + 1);
    host.resize(comma);
  }
  std::string text = "Driver=" + QuoteAttributeValue(settings.driver);
  if (IsFreeTds(settings.driver)) {
    text += ";Server=" + QuoteAttributeValue(host + "," + port);
  } else {
    text += ";Server=" + QuoteAttributeValue(host) + ";Port=" + QuoteAttributeValue(port);
  }
  text += ";Database=brevnik;UID=" + QuoteAttributeValue(settings.user) +
          ";PWD=" + QuoteAttributeValue(password, true);
  if (IsFreeTds(settings.driver)) {
    text += ";TDS_Version=7.4;ClientCharset=UTF-8;Encryption=require;Trusted_Connection=no";
  } else {
    text += ";Trusted_Connection=no;Encrypt=yes";
  }
  return text;
}

// The comparison is exact, so "dia" or "TOOL_PARAMETER.DIA" is refused. Names accepted here go
// into the SQL as text, since a column cannot be passed as a parameter; extend the list only with
// columns of the joined tables.
bool IsOrderingColumn(const std::string& column) {
  static const char* const kColumns[] = {
      "DIA",           "CRAD",          "FLUTE_LENGTH",   "LENGTH",          "FLUTE",
      "TYPE",          "MATERIAL",      "MANUFACTURER",   "NAME",            "SERIES",
      "MODEL",         "CODE",          "STRUCTURE",      "COATING",         "COATING_NAME",
      "TAPER_ANGLE",   "TWIST_ANGLE",   "RAMPING_ANGLE",  "HELICAL_RAD",     "SHOLDER_LENGTH",
      "NECK_DIA",      "NECK_TAPERANGLE", "NECK_LENGTH",  "NECK_RAD",        "NECK_ANGLE",
      "SHANK_DIA",     "SHANK_TAPERANGLE", "STATUS",      "COMMENT",
  };
  for (const char* name : kColumns) {
    if (column == name) return true;
  }
  return false;
}

// For example, DIA and COMMENT give "DIA, TOOL_ATTRIBUTE.COMMENT, TOOL_ATTRIBUTE.ID". One refused
// column discards the whole list, and the empty result is how FetchToolPage recognises the
// refusal.
std::string OrderByText(const std::vector<std::string>& columns) {
  std::string text;
  for (const std::string& column : columns) {
    if (!IsOrderingColumn(column)) return {};
    if (!text.empty()) text += ", ";
    text += column == "COMMENT" ? "TOOL_ATTRIBUTE.COMMENT" : column;
  }
  if (text.empty()) text = "MANUFACTURER";
  return text + ", TOOL_ATTRIBUTE.ID";
}

std::string ToolPageSql(const BrevnikFilter& filter, const std::string& order_by) {
  return "SELECT " + ToolColumns() + kToolSource + WhereClause(filter) + " ORDER BY " + order_by +
         " OFFSET ? ROWS FETCH NEXT 10 ROWS ONLY";
}

CBrevnikDBAccess::CBrevnikDBAccess()
    : CBrevnikDBAccess(qorm::platform::ApplicationProfile(),
                       qorm::platform::ApplicationSecretStore()) {}

CBrevnikDBAccess::CBrevnikDBAccess(qorm::platform::Profile& profile,
                                   qorm::platform::SecretStore& secrets)
    : profile_(profile), secrets_(secrets) {
  // Both members come from the same fixed list; GetCuttingConditions walks the ids in this order
  // and compares the table names with the list again.
  for (const WorkMaterial& work : WorkMaterials()) {
    work_ids_.push_back(work.id);
    work_tables_[work.id] = qorm::string::Utf8ToWide(work.table);
  }
}

CBrevnikDBAccess::~CBrevnikDBAccess() {
  Close();
  Wipe(typed_password_);
}

ConnectionSettings CBrevnikDBAccess::Settings() { return ReadConnectionSettings(profile_); }

bool CBrevnikDBAccess::NeedsPassword() {
  const ConnectionSettings settings = ReadConnectionSettings(profile_);
  if (settings.server.empty()) return false;  // the connect fails without asking anything
  const ProcessPassword& remembered = Remembered();
  // Comes before the checks for a known password: after a failed open the user is asked even if a
  // password is typed, remembered or stored.
  if (remembered.last_connect_failed) return true;
  if (has_typed_password_) return false;
  if (remembered.key == SettingsKey(settings) && !remembered.password.empty()) return false;
  std::string stored;
  // Only the existence of a stored password matters here, so the copy is wiped at once.
  const bool found =
      secrets_.Lookup(PasswordAttributes(settings), stored) == qorm::platform::SecretResult::kOk;
  Wipe(stored);
  return !found;
}

void CBrevnikDBAccess::SetTypedPassword(std::string password) {
  Wipe(typed_password_);
  typed_password_ = std::move(password);
  has_typed_password_ = true;
}

// Returns 1 so that callers can write "return Fail(...)". Success does not reset the error
// members, so they describe the latest failure and mean something only right after a call returned
// 1.
int CBrevnikDBAccess::Fail(const corvelle::odbc::Error& error) {
  last_error_code_ = error.code;
  last_error_text_ = qorm::string::Utf8ToWide(error.message);
  last_error_state_ = qorm::string::Utf8ToWide(error.state);
  return 1;
}

// Failures found by this class carry code -1 and an empty state, as in NotConnected.
int CBrevnikDBAccess::Fail(const std::string& message) { return Fail({-1, message, ""}); }

int CBrevnikDBAccess::Connect() {
  // Any earlier connection is closed first, so a failed Connect leaves none open.
  Close();
  const ConnectionSettings settings = ReadConnectionSettings(profile_);
  if (settings.server.empty()) return Fail("No server of the online tool database is set");
  ProcessPassword& remembered = Remembered();
  const bool typed = has_typed_password_;
  std::string password;
  if (typed) {
    password = typed_password_;
    // The typed password is used up before the attempt, whether or not it succeeds. Without a
    // server the method returns earlier and the typed password stays for the next call.
    Wipe(typed_password_);
    has_typed_password_ = false;
  } else if (remembered.key == SettingsKey(settings) && !remembered.password.empty()) {
    password = remembered.password;
  } else if (secrets_.Lookup(PasswordAttributes(settings), password) !=
             qorm::platform::SecretResult::kOk) {
    return Fail("No password of the online tool database is stored");
  }
  if (IsFreeTds(settings.driver)) UsePackFreeTdsConfiguration();
  std::string text = BuildConnectionString(settings, password);
  const bool opened = connection_.Open(text, kBrevnikTimeoutSeconds, password);
  Wipe(text);
  // Set only when an open was really tried; a missing server or password leaves the flag as it
  // was.
  remembered.last_connect_failed = !opened;
  // The remembered password is dropped first because it is preferred to the stored one: an old
  // value left here would hide the new password at the next Connect. The new one is remembered
  // only if storing it fails, and `password` must stay unwiped until then.
  if (opened && typed) {
    Wipe(remembered.password);
    remembered.key.clear();
    if (!StorePassword(secrets_, settings, password)) {
      remembered.key = SettingsKey(settings);
      remembered.password = password;
    }
  }
  Wipe(password);
  if (!opened) return Fail(connection_.error());
  return 0;
}

void CBrevnikDBAccess::Close() { connection_.Close(); }

int CBrevnikDBAccess::IsOpen() const { return connection_.IsOpen() ? 1 : 0; }

int CBrevnikDBAccess::CountFoundTools(const BrevnikFilter& filter, int& count) {
  if (!connection_.IsOpen()) return Fail(NotConnected());
  Statement query(connection_);
  const std::string sql =
      std::string("SELECT COUNT(TOOL_ATTRIBUTE.ID) AS RESULT") + kToolSource + WhereClause(filter);
  if (!query.Run(sql, filter.params)) return Fail(query.error());
  // The value goes to `count` only after failed() is checked, since Next() also ends the loop on
  // an error.
  int result = 0;
  while (query.Next()) {
    result = ColumnInt([&](std::string_view name) { return query.Text(name); }, "RESULT");
  }
  if (query.failed()) return Fail(query.error());
  count = result;
  return 0;
}

int CBrevnikDBAccess::FetchToolPage(const BrevnikFilter& filter,
                                    const std::vector<std::string>& ordering, int skip,
                                    std::vector<ToolRecord>& records) {
  if (!connection_.IsOpen()) return Fail(NotConnected());
  const std::string order = OrderByText(ordering);
  if (order.empty()) return Fail("The result cannot be sorted by that column");
  Statement query(connection_);
  const std::string sql = ToolPageSql(filter, order);
  std::vector<Param> params = filter.params;
  // Placeholders are filled by position, and OFFSET stands behind the WHERE clause, so `skip` must
  // come last. A skip of 20 fetches the third page of ten.
  params.emplace_back(skip);
  if (!query.Run(sql, params)) return Fail(query.error());
  std::vector<ToolRecord> page;
  while (query.Next()) {
    page.push_back(ReadToolRecord([&](std::string_view name) { return query.Text(name); }));
  }
  if (query.failed()) return Fail(query.error());
  // The page is appended, so repeated calls with a growing skip build up one list.
  records.insert(records.end(), page.begin(), page.end());
  return 0;
}

int CBrevnikDBAccess::GetCuttingConditions(
    const std::wstring& tool_id, std::map<int, std::vector<CuttingCondition>>& conditions) {
  if (!connection_.IsOpen()) return Fail(NotConnected());
  const std::string id = qorm::string::WideToUtf8(tool_id);
  std::vector<int> noted;
  {
    // The first query finds the materials for which this tool has a non-zero adaptation, so that
    // only their tables are read. The block ends this statement before the next one is opened on
    // the same connection.
    std::string columns;
    for (const WorkMaterial& work : WorkMaterials()) {
      columns += (columns.empty() ? "TOOL_ADAPTATION." : ", TOOL_ADAPTATION.") +
                 std::string(work.column);
    }
    Statement query(connection_);
    if (!query.Run("SELECT " + columns + " FROM TOOL_ADAPTATION WHERE ID = ?", {id})) {
      return Fail(query.error());
    }
    while (query.Next()) {
      const auto read = [&](std::string_view name) { return query.Text(name); };
      for (const WorkMaterial& work : WorkMaterials()) {
        if (ColumnInt(read, work.column) != 0) noted.push_back(work.id);
      }
    }
    if (query.failed()) return Fail(query.error());
  }
  // A tool without noted materials is a success with nothing added. It also guarantees that the
  // statement built below has at least one SELECT.
  if (noted.empty()) return 0;

  std::string sql;
  std::vector<Param> params;
  for (int work_id : work_ids_) {
    if (std::find(noted.begin(), noted.end(), work_id) == noted.end()) continue;
    // Only the fixed table names are spliced into the statement.
    const auto it = work_tables_.find(work_id);
    // Indexing by id - 1 needs WorkMaterials() to list the ids from 1 upward without gaps.
    const WorkMaterial& work = WorkMaterials()[static_cast<std::size_t>(work_id - 1)];
    if (it == work_tables_.end() || qorm::string::WideToUtf8(it->second) != work.table) {
      return Fail("Unknown table of cutting conditions");
    }
    if (!sql.empty()) sql += " UNION ALL ";
    sql += std::string("SELECT ID, TOOL_ID, ADAPTATION, SPINDLE, FEED, PITCH_Z, PITCH, COMMENT, "
                       "WORKCODE, FEED_Z FROM ") +
           work.table + " WHERE TOOL_ID = ?";
    // Each SELECT has its own placeholder, so the tool id is added once per table: materials 1 and
    // 3 give two SELECTs and two equal parameters.
    params.emplace_back(id);
  }
  // Sorts the whole union, not just its last SELECT. Rows are handed out in this order, so each
  // material's list is sorted the same way.
  sql += " ORDER BY ADAPTATION, SPINDLE, FEED, COMMENT";
  Statement query(connection_);
  if (!query.Run(sql, params)) return Fail(query.error());
  std::vector<CuttingCondition> rows;
  while (query.Next()) {
    rows.push_back(ReadCuttingCondition([&](std::string_view name) { return query.Text(name); }));
  }
  if (query.failed()) return Fail(query.error());
  // The material comes from the row's own WORKCODE. Rows are added behind those already in the
  // map, so pass an empty map to get this tool's conditions alone.
  for (CuttingCondition& row : rows) conditions[row.WORKCODE].push_back(std::move(row));
  return 0;
}

int CBrevnikDBAccess::GetWorkList(std::map<int, WorkRecord>& works) {
  if (!connection_.IsOpen()) return Fail(NotConnected());
  Statement query(connection_);
  if (!query.Run("SELECT WORKCODE, NAME_JP, NAME_EN, COMMENT FROM WORK")) {
    return Fail(query.error());
  }
  std::vector<WorkRecord> rows;
  while (query.Next()) {
    const auto read = [&](std::string_view name) { return query.Text(name); };
    WorkRecord work;
    work.WORKCODE = ColumnInt(read, "WORKCODE");
    work.NAME_JP = ColumnText(read, "NAME_JP");
    work.NAME_EN = ColumnText(read, "NAME_EN");
    work.COMMENT = ColumnText(read, "COMMENT");
    rows.push_back(std::move(work));
  }
  if (query.failed()) return Fail(query.error());
  // An entry with the same WORKCODE is replaced, and of two such rows the later one stays; other
  // entries of the map are kept.
  for (WorkRecord& work : rows) works[work.WORKCODE] = std::move(work);
  return 0;
}

}  // namespace BrevnikLib
