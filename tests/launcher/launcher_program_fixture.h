// Runs copies of the launcher program beside a stub editor that logs every call.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libQorm/platform/process.h"
#include "tests/support/build_paths.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace launcher::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Appends its arguments, each ended by a zero byte, and then "\n" and a zero byte, to
// $STUB_LOG under a lock, so calls that overlap do not mix.
constexpr char kStubEditor[] = R"(#!/bin/sh
( flock 9; for a in "$@"; do printf '%s\0' "$a"; done; printf '\n\0' ) 9>>"$STUB_LOG.lock" >>"$STUB_LOG"
)";

// A copy of the launcher beside a stub editor in a temporary folder, the settings and runtime
// folders of its runs, and the editor calls they made. `Base` is the test's base class.
template <class Base>
class LauncherProgramFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "runs on a virtual display";
    // The program is copied, not linked: it finds the editor beside its own resolved file.
    const fs::path built =
        qorm::test::ScreenshotDir().parent_path() / "bin" / "TorvekRobotEditorLauncher";
    fs::create_directories(app_);
    fs::copy_file(built, launcher_);
    std::ofstream(app_ / "TorvekRobotEditor") << kStubEditor;
    fs::permissions(app_ / "TorvekRobotEditor", fs::perms::owner_all);
    fs::create_directories(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
    fs::create_directories(files_);
    WriteSettings(1);
  }

  void TearDown() override {
    for (pid_t pid : pids_) {
      ::kill(pid, SIGKILL);
      qorm::platform::WaitForProcess(pid, 10s);
    }
    Base::TearDown();
  }

  // The launcher's settings; `filterSelect` 1 shows the select-filter dialog.
  void WriteSettings(int timeout, int filterSelect = 0) {
    fs::create_directories(home_ / "config/Torvek");
    std::ofstream(home_ / "config/Torvek/TorvekRobotCodeEditorLauncher1.ini")
        << "[UserDefault]\nEnableFilterSelect=" << filterSelect << "\nEnableSingleInstance=1\n"
        << "EnableFileNameSort=1\nTimeout=" << timeout << "\n";
  }

  pid_t Start(std::vector<std::string> args) {
    args.insert(args.begin(), launcher_.string());
    const pid_t pid = qorm::platform::SpawnProcess(args);
    if (pid > 0) pids_.push_back(pid);
    return pid;
  }

  // Waits for every started launcher to end; false when one runs on past `timeout`.
  bool WaitAll(std::chrono::seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (pid_t pid : pids_) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (qorm::platform::WaitForProcess(pid, std::max(left, 0ms)) !=
          qorm::platform::WaitStatus::kExited) {
        return false;
      }
    }
    pids_.clear();
    return true;
  }

  // The editor calls logged so far, each its argument list.
  std::vector<std::vector<std::string>> Calls() const {
    std::ifstream in(log_, std::ios::binary);
    std::vector<std::vector<std::string>> calls(1);
    std::string token;
    while (std::getline(in, token, '\0')) {
      if (token == "\n") {
        calls.emplace_back();
      } else {
        calls.back().push_back(token);
      }
    }
    calls.pop_back();  // the call not yet ended (none when the log is complete)
    return calls;
  }

  // Waits until every file of `expected` has reached the editor (or `timeout` passed);
  // returns the calls then.
  std::vector<std::vector<std::string>> WaitForFiles(const std::vector<std::string>& expected,
                                                     std::chrono::seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      const auto calls = Calls();
      std::set<std::string> seen;
      for (const auto& call : calls) seen.insert(call.begin(), call.end());
      const bool all = std::all_of(expected.begin(), expected.end(),
                                   [&](const std::string& f) { return seen.count(f) != 0; });
      if (all || Clock::now() >= deadline) break;
      std::this_thread::sleep_for(50ms);
    }
    // A file handed to two collectors would reach the editor from the later one: wait until
    // every copy of the launcher (collectors are not our children) has ended.
    while (AnyLauncherRunning() && Clock::now() < deadline) std::this_thread::sleep_for(50ms);
    return Calls();
  }

  // True while some process runs this test's copy of the launcher.
  bool AnyLauncherRunning() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
      std::error_code link_ec;
      if (fs::read_symlink(entry.path() / "exe", link_ec) == launcher_) return true;
    }
    return false;
  }

  // A file name with blanks, Japanese and a quote, numbered.
  std::string FileName(int n) const {
    std::string number = std::to_string(n);
    if (number.size() < 2) number.insert(0, 2 - number.size(), '0');
    return (files_ / ("prog " + number + " \xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 \"q\".ls"))
        .string();
  }

  // Every file in `expected` reached the editor exactly once, each call's files after "--"
  // and in ordinal order.
  void ExpectEachOnce(const std::vector<std::vector<std::string>>& calls,
                      std::vector<std::string> expected) {
    std::map<std::string, int> seen;
    for (const auto& call : calls) {
      ASSERT_FALSE(call.empty());
      EXPECT_EQ(call.front(), "--");
      const std::vector<std::string> files(call.begin() + 1, call.end());
      EXPECT_TRUE(std::is_sorted(files.begin(), files.end())) << "one call's files are sorted";
      for (const auto& f : files) ++seen[f];
    }
    std::string log;
    for (const auto& call : calls) {
      log += "call:";
      for (const auto& a : call) log += " [" + a + "]";
      log += "\n";
    }
    for (const auto& f : expected) EXPECT_EQ(seen[f], 1) << f << "\n" << log;
    EXPECT_EQ(seen.size(), expected.size());
  }

  qorm::test::TempDir root_;
  fs::path app_ = root_ / "app";
  fs::path launcher_ = app_ / "TorvekRobotEditorLauncher";
  fs::path runtime_ = root_ / "rt";
  fs::path files_ = root_ / "files";
  fs::path home_ = root_.path();
  fs::path log_ = root_ / "editor.log";
  qorm::test::ScopedEnv runtime_env_{"XDG_RUNTIME_DIR", runtime_.c_str()};
  qorm::test::ScopedEnv config_env_{"XDG_CONFIG_HOME", (home_ / "config").c_str()};
  qorm::test::ScopedEnv log_env_{"STUB_LOG", log_.c_str()};
  // The toolkit's own allocations at exit are no concern of these runs.
  qorm::test::ScopedEnv asan_env_{"ASAN_OPTIONS", "detect_leaks=0"};
  std::vector<pid_t> pids_;
};

}  // namespace launcher::test
