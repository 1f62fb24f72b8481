// Connecting: the settings, the password from a real Secret Service, and a FreeTDS login to a
// closed port that fails at once without the password in the error or the profile.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "Corvelle/online/brevnik_db_access.h"
#include "libQorm/platform/profile_file.h"
#include "libQorm/platform/profile_values.h"
#include "libQorm/string/code_page.h"
#include "tests/support/keyring_session.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks how a connection fails: with settings missing, and with a complete setup whose port is
// closed. The second test puts a driver entry, a profile and a stored password in place, connects,
// and then searches the error texts and the written files for the password. The password contains
// a semicolon, braces and an equals sign, which have a meaning in ODBC connection strings, so it
// also exercises their quoting.
constexpr char kPassword[] = "p;w}d{x=1";

// A port on 127.0.0.1 that nothing listens on (bound once, then released).
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and the system picks a free one at bind.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // getsockname overwrites the address with the port that was picked. Without it the function
  // would return 0.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

// An odbcinst.ini that names the FreeTDS driver, whatever the machine registered.
void RegisterFreeTds(const qorm::test::TempDir& dir) {
  std::string driver;
  for (const char* candidate : {"/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so",
                                "/usr/lib/aarch64-linux-gnu/odbc/libtdsodbc.so",
                                "/usr/lib/odbc/libtdsodbc.so"}) {
    // If several paths exist the last one wins; if none does, the driver entry stays empty.
    if (std::filesystem::exists(candidate)) driver = candidate;
  }
  dir.Write("odbc/odbcinst.ini", "[FreeTDS]\nDriver=" + driver + "\n");
}

// The settings are completed step by step, and Connect must return 1 at both stages. The queries
// must fail as well and leave their outputs as they were.
TEST(OnlineConnect, MissingSettingsOrPasswordFailWithoutTouchingTheServer) {
  qorm::platform::MemoryProfile profile;
  qorm::platform::MemorySecretStore secrets;
  BrevnikLib::CBrevnikDBAccess db(profile, secrets);
  EXPECT_EQ(db.Connect(), 1);  // no server set
  EXPECT_EQ(db.IsOpen(), 0);
  profile.WriteString(qorm::mfc::kDialogDataSection, BrevnikLib::kServerEntry, L"127.0.0.1,1");
  EXPECT_EQ(db.Connect(), 1);  // no password stored
  // A value other than 0, so that a count reset by the failed call would be noticed.
  int count = 7;
  EXPECT_EQ(db.CountFoundTools({}, count), 1);
  EXPECT_EQ(count, 7);
  std::vector<BrevnikLib::ToolRecord> records;
  EXPECT_EQ(db.FetchToolPage({}, {}, 0, records), 1);
  std::map<int, BrevnikLib::WorkRecord> works;
  EXPECT_EQ(db.GetWorkList(works), 1);
  EXPECT_TRUE(records.empty());
  EXPECT_TRUE(works.empty());
}

TEST(OnlineConnect, FreeTdsClosedPortFailsAtOnceAndKeepsThePasswordSecret) {
  // The session has to be ready before the password is stored through SessionSecretStore below.
  qorm::test::KeyringSession session;
  ASSERT_TRUE(session.ready());
  qorm::test::TempDir dir;
  RegisterFreeTds(dir);
  qorm::test::ScopedEnv odbc("ODBCSYSINI", (dir / "odbc").c_str());
  // Starts without a value, so the one read after Connect was set while connecting.
  qorm::test::ScopedEnv freetds("FREETDSCONF", nullptr);
  const int port = ClosedPort();
  ASSERT_GT(port, 0);

  qorm::platform::FileProfile profile(dir / "config" / "Corvelle.ini");
  BrevnikLib::ConnectionSettings settings;
  // Server and user go into both the settings and the profile, because the password is stored for
  // the settings and Connect works from the profile.
  settings.server = "127.0.0.1," + std::to_string(port);
  settings.user = "sa";
  const std::wstring section = qorm::mfc::kDialogDataSection;
  ASSERT_TRUE(profile.WriteString(section, BrevnikLib::kServerEntry,
                                  qorm::string::Utf8ToWide(settings.server)));
  ASSERT_TRUE(profile.WriteString(section, BrevnikLib::kUserEntry, L"sa"));
  qorm::platform::SessionSecretStore secrets;
  ASSERT_TRUE(BrevnikLib::StorePassword(secrets, settings, kPassword));

  BrevnikLib::CBrevnikDBAccess db(profile, secrets);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(db.Connect(), 1);
  // A closed local port refuses at once; waiting for a login timeout would break this limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(db.IsOpen(), 0);
  // The driver read the pack's configuration, which makes it check certificates.
  const char* conf = std::getenv("FREETDSCONF");
  ASSERT_NE(conf, nullptr);
  EXPECT_EQ(std::filesystem::path(conf).filename(), "brevnik_freetds.conf");
  const std::string state = qorm::string::WideToUtf8(db.last_error_state());
  const std::string text = qorm::string::WideToUtf8(db.last_error_text());
  // Rebuilt from the code, text and state that the connection kept, so that States can split the
  // state text into single SQLSTATE values.
  corvelle::odbc::Error error{db.last_error_code(), text, state};
  const std::vector<std::string> states = error.States();
  ASSERT_FALSE(states.empty()) << text;
  // Class 08 covers connection errors in the SQLSTATE standard, so a missing driver or a refused
  // login would not pass here.
  for (const std::string& s : states) EXPECT_EQ(s.substr(0, 2), "08") << state;
  EXPECT_EQ(states.front(), "08S01") << state;
  EXPECT_EQ(states.back(), "08001") << state;
  // Searches for the start of the password and for its ODBC keyword, so a partly quoted connection
  // string is found too.
  for (const std::string& leak : {text, state}) {
    EXPECT_EQ(leak.find("p;w"), std::string::npos) << leak;
    EXPECT_EQ(leak.find("PWD"), std::string::npos) << leak;
  }
  const std::string written = qorm::test::ReadBytes(dir / "config" / "Corvelle.ini");
  // Shows that the file was really written and read; an empty text would pass the password check
  // below without proving anything.
  EXPECT_NE(written.find("Corvelle.Brevnik:Server"), std::string::npos);
  EXPECT_EQ(written.find("p;w"), std::string::npos);
  // Covers the whole temporary tree, so a log or configuration file written beside the profile is
  // searched as well.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (entry.is_regular_file()) {
      EXPECT_EQ(qorm::test::ReadBytes(entry.path()).find(kPassword), std::string::npos)
          << entry.path();
    }
  }
}

}  // namespace
