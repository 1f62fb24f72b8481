// Starting the test helper program as a child process and waiting for the files it writes.
#pragma once

// The helper is tests/qorm_platform/child_helper.cpp; test executables that start it depend on
// its target, qorm_platform_child.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/build_paths.h"

namespace qorm::test {

// The helper's argument vector: the helper itself, then `args`.
inline std::vector<std::string> ChildArgs(std::vector<std::string> args) {
  args.insert(args.begin(), ChildHelperProgram().string());
  return args;
}

// Waits until `file` exists (a child signals readiness by writing it); false after `timeout`.
inline bool WaitForFile(const std::filesystem::path& file,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace qorm::test
