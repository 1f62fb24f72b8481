// The TorvekVestrel program as a process: a second start hands a raise request to the first
// and ends with 0; a first start on an empty profile resets, fetches the server's catalogue
// without asking and answers raise requests.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "TorvekVestrel/core/catalog_settings.h"
#include "TorvekVestrel/ui/vestrel_app.h"
#include "TorvekVestrel/ui/vestrel_ids.h"
#include "libQorm/os/mutex.h"
#include "libQorm/os/window_prop.h"
#include "libQorm/platform/process.h"
#include "libQorm/platform/prop_channel.h"
#include "libQorm/util/file_version.h"
#include "tests/support/build_paths.h"
#include "tests/support/http_server.h"
#include "tests/support/program_locales.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/vestrel_core/package_fixture.h"

namespace vestrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class VestrelProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "runs on a virtual display";
    fs::create_directories(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
  }
  void TearDown() override {
    for (pid_t pid : pids_) {
      ::kill(pid, SIGKILL);
      qorm::platform::WaitForProcess(pid, 10s);
    }
  }

  fs::path Program() const {
    return qorm::test::ScreenshotDir().parent_path() / "bin" / "TorvekVestrel";
  }

  pid_t Start() {
    const pid_t pid = qorm::platform::SpawnProcess({Program().string()});
    if (pid > 0) pids_.push_back(pid);
    return pid;
  }

  // Puts a package of revision 1 for each of `names` (with its properties) and the list that
  // names them, starting with `listStart`, in the served folder www/.
  void ServePackages(std::initializer_list<std::string> names, const std::string& listStart) {
    std::string list = listStart;
    for (const std::string& name : names) {
      list += "0000000001 " + name + "\r\n";
      ASSERT_TRUE(test::WriteZip(
          root_ / "www" / (name + ".qwk"),
          {{"metadata.xml", test::Metadata("ID-" + name, "Acme", "robot", "1")},
           {"Preview.png", test::MakePng(4, 4, [](int, int) { return 0xFF808080u; })}}));
      root_.Write("www/" + name + ".txt", "[common]\n掲載日=20240105\n");
    }
    root_.Write("www/_catalog.txt", list);
  }

  // The profile file of the program's major version with the server's address.
  void WriteProfile(const std::string& serverAddress) {
    int major = 0, minor = 0, build = 0, revision = 0;
    qorm::util::ReadFileVersion(Program(), major, minor, build, revision);
    const fs::path ini = root_ / "config" / "Torvek" / (CatalogProfileName(major) + L".ini");
    fs::create_directories(ini.parent_path());
    std::ofstream(ini) << "[System]\nServerAddress=" << serverAddress << "\n";
  }

  qorm::test::TempDir root_;
  fs::path runtime_ = root_ / "rt";
  qorm::test::ScopedEnv runtime_env_{"XDG_RUNTIME_DIR", runtime_.c_str()};
  qorm::test::ScopedEnv config_env_{"XDG_CONFIG_HOME", (root_ / "config").c_str()};
  qorm::test::ScopedEnv data_env_{"XDG_DATA_HOME", (root_ / "data").c_str()};
  qorm::test::ScopedEnv asan_env_{"ASAN_OPTIONS", "detect_leaks=0"};
  std::vector<pid_t> pids_;
};

TEST_F(VestrelProgramTest, SecondStartSendsRaiseAndEndsWithZero) {
  qorm::os::Mutex firstInstance;
  ASSERT_EQ(firstInstance.Create(L"hTorvekVestrelInstance"), 0);
  qorm::platform::PropReceiver first;
  std::string received;
  ASSERT_EQ(first.Start(kMainWindowProperty,
                        [&received](std::string_view payload) {
                          received = payload;
                          return true;
                        }),
            qorm::platform::PropReceiver::StartResult::kStarted);
  const pid_t pid = Start();
  ASSERT_GT(pid, 0);
  const auto until = Clock::now() + 60s;
  while (received.empty() && Clock::now() < until) first.Poll(100ms);
  EXPECT_EQ(received, kRaiseRequest);
  int exitCode = -1;
  ASSERT_EQ(qorm::platform::WaitForProcess(pid, 60s, &exitCode),
            qorm::platform::WaitStatus::kExited);
  pids_.clear();
  EXPECT_EQ(exitCode, 0);
}

TEST_F(VestrelProgramTest, SecondStartWithoutAFirstWindowJustEnds) {
  qorm::os::Mutex firstInstance;
  ASSERT_EQ(firstInstance.Create(L"hTorvekVestrelInstance"), 0);
  const pid_t pid = Start();
  ASSERT_GT(pid, 0);
  int exitCode = -1;
  ASSERT_EQ(qorm::platform::WaitForProcess(pid, 60s, &exitCode),
            qorm::platform::WaitStatus::kExited);
  pids_.clear();
  EXPECT_EQ(exitCode, 0);
}

TEST_F(VestrelProgramTest, FirstStartFetchesTheCatalogueAndAnswersRaise) {
  fs::create_directories(root_ / "www");
  qorm::test::LoopbackHttpServer server(root_ / "www");
  ASSERT_NE(server.port(), 0);
  ServePackages({"R1", "R2", "R3"}, "");
  root_.Write("www/_cataloginfo.txt", "Version=1.0.0.1\r\n");
  WriteProfile(server.Url("/files/"));

  ASSERT_GT(Start(), 0);
  // The update runs without a question; its completion notice then waits for OK while the
  // receiver keeps answering.
  std::unique_ptr<qorm::os::WindowPropTarget> target;
  const auto until = Clock::now() + 90s;
  while (!target && Clock::now() < until) {
    target = qorm::os::FindWindowByProp(kMainWindowProperty);
    if (!target) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(target) << "the first instance answers under its property";
  EXPECT_EQ(target->Send(kRaiseRequest, 10000ms), 0);
  const fs::path catalogue = DefaultDownloadPath().ToFsPath();
  bool fetched = false;
  while (!fetched && Clock::now() < until) {
    fetched = fs::exists(catalogue / "R1.qwk") && fs::exists(catalogue / "R3.qwk");
    if (!fetched) std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(fetched) << catalogue;
}

// A server whose list never ends: the start-up update stops at the list's size cap, the
// program keeps answering, and what a killed update left in the folder is gone.
TEST_F(VestrelProgramTest, FirstStartOnAnEndlessListStaysBoundedAndAnswersRaise) {
  fs::create_directories(root_ / "www");
  qorm::test::LoopbackHttpServer server(root_ / "www");
  ASSERT_NE(server.port(), 0);
  root_.Write("www/_catalog.txt", "0000000001 R1\r\n");
  root_.Write("www/_catalog.txt.fault", "endless");
  root_.Write("www/_cataloginfo.txt", "Version=1.0.0.1\r\n");
  WriteProfile(server.Url("/files/"));
  const fs::path catalogue = DefaultDownloadPath().ToFsPath();
  fs::create_directories(catalogue);
  const fs::path leftover = catalogue / "..~catalog.a1B2c3.Xy12Ab";
  std::ofstream(leftover) << std::string(1000, 'x');

  ASSERT_GT(Start(), 0);
  std::unique_ptr<qorm::os::WindowPropTarget> target;
  const auto until = Clock::now() + 90s;
  while (!target && Clock::now() < until) {
    target = qorm::os::FindWindowByProp(kMainWindowProperty);
    if (!target) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(target) << "the first instance answers under its property";
  // The list fetch is over (its message waits for OK) once the request was made and the
  // program answers again.
  while (!fs::exists(root_ / "www" / ".requests") && Clock::now() < until) {
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(target->Send(kRaiseRequest, 10000ms), 0);
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(catalogue)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  EXPECT_LT(bytes, std::uintmax_t{8} << 20) << "the list's cap is 4 MiB";
  EXPECT_FALSE(fs::exists(leftover));
}

// A first start whose data folder and packages have Japanese names, under each locale a user
// may run: the catalogue is fetched and imported, and the program keeps answering. Such a
// package name used to end the program at its import, and then again at every start.
class VestrelProgramLocaleTest : public VestrelProgramTest,
                                 public ::testing::WithParamInterface<const char*> {
 protected:
  qorm::test::ProgramLocaleEnv locale_env_{GetParam()};
  qorm::test::ScopedEnv japanese_data_env_{"XDG_DATA_HOME", (root_ / "日本語").c_str()};
};

TEST_P(VestrelProgramLocaleTest, JapanesePackageNamesAndFolderFetchAndImport) {
  fs::create_directories(root_ / "www");
  qorm::test::LoopbackHttpServer server(root_ / "www");
  ASSERT_NE(server.port(), 0);
  ServePackages({"ロボット１号", "グリッパー"}, "\xEF\xBB\xBF");
  root_.Write("www/_cataloginfo.txt", "Version=1.0.0.1\r\n");
  WriteProfile(server.Url("/files/"));

  const pid_t pid = Start();
  ASSERT_GT(pid, 0);
  const fs::path catalogue = DefaultDownloadPath().ToFsPath();
  // Imported: the property text is removed once its package is in the catalogue.
  const auto imported = [&catalogue] {
    return fs::exists(catalogue / "ロボット１号.qwk") && fs::exists(catalogue / "グリッパー.qwk") &&
           !fs::exists(catalogue / "ロボット１号.txt") && !fs::exists(catalogue / "グリッパー.txt");
  };
  const auto until = Clock::now() + 90s;
  while (!imported() && Clock::now() < until) std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(imported()) << catalogue;
  std::unique_ptr<qorm::os::WindowPropTarget> target;
  while (!target && Clock::now() < until) {
    target = qorm::os::FindWindowByProp(kMainWindowProperty);
    if (!target) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(target) << "the program is still running";
  EXPECT_EQ(target->Send(kRaiseRequest, 10000ms), 0);
  int code = -1;
  EXPECT_EQ(qorm::platform::WaitForProcess(pid, 0ms, &code), qorm::platform::WaitStatus::kTimedOut)
      << "ended with " << code;
}

INSTANTIATE_TEST_SUITE_P(Locales, VestrelProgramLocaleTest,
                         ::testing::ValuesIn(qorm::test::kProgramLocales),
                         qorm::test::LocaleCaseName);

}  // namespace
}  // namespace vestrel
