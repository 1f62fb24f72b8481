// The PostgreSQL server that the ctest fixture (tests/support/pg_test_server) started: its
// connection values, and a connection of the test's own that seeds the tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Corvelle/online/brevnik_db_access.h"
#include "Corvelle/online/odbc.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"
#include "libQorm/platform/secret_store.h"

namespace corvelle::test {

// The values of the env file the fixture wrote (QORM_PG_TEST_ENV names it); empty when the
// fixture did not run. ODBCSYSINI is set from it, so the driver manager finds the drivers.
inline std::map<std::string, std::string> PgServerValues() {
  std::map<std::string, std::string> values;
  const char* file = std::getenv("QORM_PG_TEST_ENV");
  if (file == nullptr) return values;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  if (values.count("ODBCSYSINI")) ::setenv("ODBCSYSINI", values["ODBCSYSINI"].c_str(), 1);
  return values;
}

// A profile and a secret store that point the client at the fixture's server.
struct PgClientSettings {
  qorm::platform::MemoryProfile profile;
  qorm::platform::MemorySecretStore secrets;

  explicit PgClientSettings(const std::map<std::string, std::string>& server) {
    const std::wstring section = qorm::mfc::kDialogDataSection;
    BrevnikLib::ConnectionSettings s;
    s.driver = "PostgreSQL ANSI";
    s.server = server.at("PG_HOST") + "," + server.at("PG_PORT");
    s.user = server.at("PG_USER");
    profile.WriteString(section, BrevnikLib::kDriverEntry, L"PostgreSQL ANSI");
    profile.WriteString(section, BrevnikLib::kServerEntry,
                        std::wstring(s.server.begin(), s.server.end()));
    profile.WriteString(section, BrevnikLib::kUserEntry,
                        std::wstring(s.user.begin(), s.user.end()));
    BrevnikLib::StorePassword(secrets, s, server.at("PG_PASSWORD"));
  }
};

// The test's own connection, for seeding and checking tables independently of the client.
class PgSeeder {
 public:
  explicit PgSeeder(const std::map<std::string, std::string>& server) {
    const std::string text = "Driver={PostgreSQL ANSI};Server=" + server.at("PG_HOST") +
                             ";Port=" + server.at("PG_PORT") +
                             ";Database=brevnik;UID=" + server.at("PG_USER") + ";PWD=" +
                             odbc::QuoteAttributeValue(server.at("PG_PASSWORD"), true);
    ok_ = connection_.Open(text, 15);
  }
  bool ok() const { return ok_; }
  const odbc::Error& error() const { return connection_.error(); }

  // Runs one statement; a failure fails the test.
  void Exec(const std::string& sql, const std::vector<odbc::Param>& params = {}) {
    odbc::Statement statement(connection_);
    ASSERT_TRUE(statement.Run(sql, params)) << sql << "\n" << statement.error().message;
  }

  // The first column of the first row as an integer; -1 on a failure.
  int Number(const std::string& sql) {
    odbc::Statement statement(connection_);
    if (!statement.Run(sql) || !statement.Next()) return -1;
    const auto text = statement.Text(statement.column_names().front());
    return text ? std::atoi(text->c_str()) : -1;
  }

  // Empties every table the client reads.
  void Clear() {
    for (const char* table : {"TOOL_ATTRIBUTE", "TOOL_PARAMETER", "TOOL_ADAPTATION",
                              "TOOL_USEFULLNESS", "WORK"}) {
      Exec(std::string("DELETE FROM ") + table);
    }
    for (const BrevnikLib::WorkMaterial& work : BrevnikLib::WorkMaterials()) {
      Exec(std::string("DELETE FROM ") + work.table);
    }
  }

 private:
  odbc::Connection connection_;
  bool ok_ = false;
};

// Starts a case against the fixture's server: its values, a seeder with the client's tables
// emptied, and a client's settings. False when the fixture did not run (the case skips); a
// seeder that cannot connect fails the case.
inline bool StartPgCase(std::map<std::string, std::string>& server,
                        std::unique_ptr<PgSeeder>& seeder,
                        std::unique_ptr<PgClientSettings>& settings) {
  server = PgServerValues();
  if (server.empty()) return false;
  seeder = std::make_unique<PgSeeder>(server);
  EXPECT_TRUE(seeder->ok()) << seeder->error().message;
  if (seeder->ok()) seeder->Clear();
  settings = std::make_unique<PgClientSettings>(server);
  return true;
}

}  // namespace corvelle::test
