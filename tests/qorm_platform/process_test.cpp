/*
 * Checks starting, waiting for and releasing child processes, and opening documents and web links
 * on the desktop. The process tests run the child helper in a mode whose exit code or lifetime is
 * known, then compare what WaitForProcess reports. The desktop tests put a fake xdg-open first in
 * PATH and read back the arguments it wrote, so no real program opens.
 */
#include "libQorm/platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qorm::platform::SpawnProcess;
using qorm::platform::WaitForProcess;
using qorm::platform::WaitStatus;
using qorm::test::ChildArgs;
using qorm::test::ReadBytes;
using qorm::test::ScopedCurrentDir;
using qorm::test::ScopedEnv;
using qorm::test::TempDir;

namespace {

TEST(Process, ReportsExitCodeAndStartFailure) {
  int code = -1;
  const pid_t child = SpawnProcess(ChildArgs({"exit", "7"}));
  ASSERT_GT(child, 0);
  EXPECT_EQ(WaitForProcess(child, 10s, &code), WaitStatus::kExited);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(WaitForProcess(child, 0ms), WaitStatus::kFailed);  // already reaped

  std::string error;
  EXPECT_EQ(SpawnProcess({"/nonexistent/program"}, &error), -1);
  EXPECT_NE(error.find("/nonexistent/program"), std::string::npos);
  EXPECT_EQ(SpawnProcess({}), -1);
}

TEST(Process, WaitTimesOutAndLeavesChildRunning) {
  const pid_t child = SpawnProcess(ChildArgs({"sleep", "20000"}));
  ASSERT_GT(child, 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForProcess(child, 100ms), WaitStatus::kTimedOut);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 100ms);
  EXPECT_LT(waited, 5s);
  // Signal 0 delivers nothing and only asks whether the process exists.
  EXPECT_EQ(::kill(child, 0), 0) << "the child must still run";

  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int code = 0;
  EXPECT_EQ(WaitForProcess(child, 10s, &code), WaitStatus::kExited);
  EXPECT_EQ(code, 128 + SIGKILL);
}

TEST(Process, ChildInheritsNoDescriptorsBeyondStandardStreams) {
  const int fd = ::open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
  // Descriptors 0 to 2 are the standard streams, which the child keeps, so the test means
  // something only for a higher number.
  ASSERT_GE(fd, 3);
  int code = -1;
  const pid_t child = SpawnProcess(ChildArgs({"fd-closed", std::to_string(fd)}));
  ASSERT_GT(child, 0);
  EXPECT_EQ(WaitForProcess(child, 10s, &code), WaitStatus::kExited);
  EXPECT_EQ(code, 0);
  ::close(fd);
}

TEST(Process, ReleasedChildIsReapedOnceEnded) {
  const pid_t child = SpawnProcess(ChildArgs({"exit", "0"}));
  ASSERT_GT(child, 0);
  qorm::platform::ReleaseProcess(child);
  // Each later start or wait reaps released children that have ended.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // An ended child that nobody has reaped still answers to signal 0, so the loop ends early only
  // once it is reaped. The wait inside names a process number that is no child of this test; it is
  // made just for the reaping that comes with it.
  while (::kill(child, 0) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
    (void)WaitForProcess(1 << 30, 0ms);
  }
  EXPECT_NE(::kill(child, 0), 0) << "a released child must not stay a zombie";
}

// A stand-in for xdg-open in PATH that records the arguments it was given.
class DesktopOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Prints each argument on its own line into a temporary name and then renames it, so
    // OpenedWith cannot read a half-written file.
    const fs::path script =
        bin_.Write("xdg-open",
                   "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$QORM_FAKE_OPEN_OUT.tmp\"\n"
                   "mv \"$QORM_FAKE_OPEN_OUT.tmp\" \"$QORM_FAKE_OPEN_OUT\"\n");
    fs::permissions(script, fs::perms::owner_all);
  }
  std::string OpenedWith() {
    return qorm::test::WaitForFile(out_) ? ReadBytes(out_) : "(xdg-open not run)";
  }

  TempDir bin_;
  TempDir work_;
  fs::path out_ = work_ / "opened";
  // The folder of the fake comes before the system folders, so it is found ahead of an installed
  // xdg-open. Uses bin_, which must therefore be declared above.
  ScopedEnv path_{"PATH", (bin_.path().string() + ":/usr/bin:/bin").c_str()};
  ScopedEnv out_env_{"QORM_FAKE_OPEN_OUT", out_.c_str()};
};

TEST_F(DesktopOpenTest, DocumentIsPassedAsAbsolutePath) {
  // The leading dash would look like an option if the name were passed as it stands; the absolute
  // path begins with a slash. The blank and the semicolon show that the name stays one argument
  // and is not read by a shell.
  const fs::path doc = work_.Write("-odd name;.txt", "x");
  const ScopedCurrentDir here(work_.path());
  std::string error;
  ASSERT_TRUE(qorm::platform::OpenDocument("-odd name;.txt", &error)) << error;
  EXPECT_EQ(OpenedWith(), doc.string() + "\n");
}

TEST_F(DesktopOpenTest, MissingDocumentIsRefused) {
  std::string error;
  EXPECT_FALSE(qorm::platform::OpenDocument(work_ / "missing.pdf", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(qorm::platform::OpenDocument(""));
}

TEST_F(DesktopOpenTest, WebLinkIsPassedUnchanged) {
  // The characters &, $ and the parentheses mean something to a shell, so an exact copy shows that
  // none has interpreted the link.
  const std::string link = "https://example.com/a?b=c&d=$(x)";
  ASSERT_TRUE(qorm::platform::OpenWebLink(link));
  EXPECT_EQ(OpenedWith(), link + "\n");
}

struct LinkCase {
  const char* name;
  const char* url;
  bool accepted;
};

// The scheme is compared without regard to case, a host must follow it, and a blank or line break
// anywhere refuses the link.
const LinkCase kLinks[] = {
    {"http", "http://example.com", true},
    {"https_upper_case_scheme", "HTTPS://example.com/path?q=1", true},
    {"file_scheme", "file:///etc/passwd", false},
    {"javascript", "javascript:alert(1)", false},
    {"ftp", "ftp://example.com/", false},
    {"no_host", "http:///path", false},
    {"empty_after_scheme", "https://", false},
    {"blank_inside", "https://example.com/a b", false},
    {"newline_inside", "https://example.com/\n--x", false},
    {"option_like", "--help", false},
    {"plain_path", "/home/user/file.html", false},
};

class WebLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(WebLinks, OnlyHttpAndHttpsWithHost) {
  EXPECT_EQ(qorm::platform::IsWebLink(GetParam().url), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Platform, WebLinks, ::testing::ValuesIn(kLinks),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
