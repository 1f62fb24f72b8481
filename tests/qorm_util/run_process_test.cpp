/*
 * Starts real child processes and checks what reaches them and which result code comes back. The
 * helper supplies the command line of a child that writes its arguments to a file or sleeps, and
 * the tests add their own arguments to it. Started, timed out and failed are told apart by the
 * returned code alone.
 */
#include "libQorm/util/run_process.h"

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

using namespace std::chrono_literals;
using qorm::util::RunProcess;

namespace {

TEST(RunProcess, ArgumentsReachChildUnchanged) {
  qorm::test::TempDir dir;
  const auto out = dir / "args";
  // Blanks, quotes, separators, a wildcard and a command substitution would be split, expanded or
  // stripped by a shell.
  const std::vector<std::string> args = {"C:\\Program Files\\x.exe",
                                         "a b",
                                         "c;d",
                                         "$(touch x)",
                                         "\"quoted\"",
                                         "'single'",
                                         "*",
                                         "--SETUP",
                                         "\u65e5\u672c.ls"};
  std::vector<std::string> call = qorm::test::ChildArgs({"write-args", out.string()});
  call.insert(call.end(), args.begin(), args.end());
  // Waiting matters here: the output file is read right afterwards, one argument per line.
  ASSERT_EQ(RunProcess(call, true), qorm::util::kRunProcessStarted);
  std::string expected;
  for (const auto& a : args) expected += a + "\n";
  EXPECT_EQ(qorm::test::ReadBytes(out), expected);
  EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

TEST(RunProcess, WaitTimesOutWithDistinctResult) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunProcess(qorm::test::ChildArgs({"sleep", "10000"}), true, 2, 100ms),
            qorm::util::kRunProcessTimedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);  // well before the child ends
}

TEST(RunProcess, StartWithoutWaitAndFailure) {
  EXPECT_EQ(RunProcess(qorm::test::ChildArgs({"sleep", "10"}), false),
            qorm::util::kRunProcessStarted);
  // A program that cannot be found and an empty argument list, which names no program, both report
  // failure.
  EXPECT_EQ(RunProcess({"/nonexistent/converter", "in.dxf"}, true), qorm::util::kRunProcessFailed);
  EXPECT_EQ(RunProcess({}, false), qorm::util::kRunProcessFailed);
}

}  // namespace
