// Runs copies of the launcher beside a stub editor that logs every call, and checks that each
// file opened reaches the editor exactly once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TorvekRobotEditorLauncher/core/launcher_rules.h"
#include "libQorm/os/mutex.h"
#include "libQorm/platform/process.h"
#include "libQorm/platform/prop_channel.h"
#include "tests/launcher/launcher_program_fixture.h"
#include "tests/support/build_paths.h"
#include "tests/support/program_locales.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

using LauncherProgramTest = launcher::test::LauncherProgramFixture<::testing::Test>;

TEST_F(LauncherProgramTest, TwentySimultaneousStartsReachTheEditorOnce) {
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    expected.push_back(FileName(i));
    ASSERT_GT(Start({expected.back()}), 0);
  }
  ASSERT_TRUE(WaitAll(180s));
  ExpectEachOnce(WaitForFiles(expected, 30s), expected);
}

TEST_F(LauncherProgramTest, OneStarterWithThreeFilesHandsOverAll) {
  const std::vector<std::string> expected = {FileName(3), FileName(1), FileName(2)};
  ASSERT_GT(Start(expected), 0);
  ASSERT_TRUE(WaitAll(60s));
  const auto calls = WaitForFiles(expected, 30s);
  ExpectEachOnce(calls, expected);
  ASSERT_EQ(calls.size(), 1u);
}

// Files in a Japanese folder under each locale a user may run reach the editor unchanged.
class LauncherProgramLocaleTest : public LauncherProgramTest,
                                  public ::testing::WithParamInterface<const char*> {
 protected:
  qorm::test::ProgramLocaleEnv locale_env_{GetParam()};
};

TEST_P(LauncherProgramLocaleTest, JapaneseFolderAndFileNamesReachTheEditor) {
  fs::create_directories(files_ / "日本語");
  const std::vector<std::string> expected = {(files_ / "日本語" / "溶接.ls").string(),
                                             (files_ / "日本語" / "搬送.ls").string()};
  ASSERT_GT(Start(expected), 0);
  ASSERT_TRUE(WaitAll(60s));
  ExpectEachOnce(WaitForFiles(expected, 30s), expected);
}

INSTANTIATE_TEST_SUITE_P(Locales, LauncherProgramLocaleTest,
                         ::testing::ValuesIn(qorm::test::kProgramLocales),
                         qorm::test::LocaleCaseName);

// A receiver holds the collector's name but never answers; the instance lock is held too, so
// the starter tries it. Its file goes to a collector of its own after the hand-over wait.
TEST_F(LauncherProgramTest, SilentCollectorIsGivenUpAfterItsWait) {
  qorm::os::Mutex other_instance;
  ASSERT_EQ(other_instance.Create(L"hTorvekRobotEditorLauncherInstance"), 0);
  qorm::platform::PropReceiver silent;
  ASSERT_EQ(silent.Start(launcher::kCollectorProperty, [](std::string_view) { return true; }),
            qorm::platform::PropReceiver::StartResult::kStarted);
  const auto start = Clock::now();
  ASSERT_GT(Start({FileName(7)}), 0);
  const auto calls = WaitForFiles({FileName(7)}, 60s);
  EXPECT_GE(Clock::now() - start, 5s) << "the starter waited for the acknowledgement";
  ExpectEachOnce(calls, {FileName(7)});
  ASSERT_TRUE(WaitAll(60s));
}

// Timeout 0: the collection ends at the first tick, so starters arriving at random moments
// meet collectors that are just ending. No file may be lost.
class LauncherRoundTest : public LauncherProgramTest,
                          public ::testing::WithParamInterface<int> {};

TEST_P(LauncherRoundTest, StartersAtRandomMomentsLoseNoFile) {
  WriteSettings(0);
  std::mt19937 random(3100 + GetParam());
  std::uniform_int_distribution<int> moment(0, 2000);
  std::vector<int> delays;
  for (int i = 0; i < 6; ++i) delays.push_back(moment(random));
  std::sort(delays.begin(), delays.end());
  std::vector<std::string> expected;
  const auto start = Clock::now();
  for (int i = 0; i < static_cast<int>(delays.size()); ++i) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(delays[i]));
    expected.push_back(FileName(i));
    ASSERT_GT(Start({expected.back()}), 0);
  }
  ASSERT_TRUE(WaitAll(120s));
  ExpectEachOnce(WaitForFiles(expected, 30s), expected);
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherRoundTest, ::testing::Range(0, 10));

}  // namespace
