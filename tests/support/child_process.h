// Starting the test helper program as a child process and waiting for the files it writes.
#pragma once

// The helper is tests/qorm_platform/child_helper.cpp; test executables that start it depend on
// its target, qorm_platform_child.

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "libQorm/platform/process.h"
#include "tests/support/build_paths.h"

namespace qorm::test {

// The helper's argument vector: the helper itself, then `args`.
inline std::vector<std::string> ChildArgs(std::vector<std::string> args) {
  args.insert(args.begin(), ChildHelperProgram().string());
  return args;
}

// How long a test waits for a program it started to get somewhere. A program built with the
// sanitizers reaches its first window in a few seconds on an idle machine and in tens of
// seconds when every core is busy; the waits return as soon as the program is there, so only
// a program that never gets there costs the whole time.
inline constexpr std::chrono::seconds kProgramWait{60};

// Waits until `file` exists (a child signals readiness by writing it); false after `timeout`.
inline bool WaitForFile(const std::filesystem::path& file,
                        std::chrono::milliseconds timeout = kProgramWait) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The helper processes a test starts; each one still running is killed and reaped when the
// set goes away.
class ChildSet {
 public:
  ChildSet() = default;
  ~ChildSet() {
    for (pid_t pid : pids_) {
      ::kill(pid, SIGKILL);
      platform::WaitForProcess(pid, std::chrono::seconds(10));
    }
  }
  ChildSet(const ChildSet&) = delete;
  ChildSet& operator=(const ChildSet&) = delete;

  // Starts the helper with `args`; its process id, or -1 when it cannot start.
  pid_t Start(std::vector<std::string> args) {
    const pid_t pid = platform::SpawnProcess(ChildArgs(std::move(args)));
    if (pid > 0) pids_.push_back(pid);
    return pid;
  }

 private:
  std::vector<pid_t> pids_;
};

}  // namespace qorm::test
