/*
 * Checks the lock files behind named locks: who gets them, how names become file names and which
 * folder holds them. NamedLockPath turns a lock name into a path inside the runtime folder, and
 * LockFile then acquires or probes that path. The lock tests use a private runtime folder and,
 * where a second process matters, a child that reports through a ready file. The folder tests set
 * the environment variables themselves, to show when a folder is refused and what takes its place.
 */
#include "libQorm/platform/named_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <thread>

#include "libQorm/platform/process.h"
#include "libQorm/platform/runtime_folder.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qorm::platform::LockFile;
using qorm::platform::LockStatus;
using qorm::platform::NamedLockPath;
using qorm::platform::SafeFileName;
using qorm::test::ScopedEnv;
using qorm::test::TempDir;

namespace {

// Every test gets its own private runtime folder.
class NamedLockTest : public ::testing::Test {
 protected:
  TempDir runtime_;
  ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
};

TEST_F(NamedLockTest, HeldByChildIsSeenAndFreedWhenChildIsKilled) {
  const fs::path ready = runtime_ / "child-ready";
  const pid_t child =
      qorm::platform::SpawnProcess(qorm::test::ChildArgs({"hold-lock", "hTestInstance", ready}));
  ASSERT_GT(child, 0);
  ASSERT_TRUE(qorm::test::WaitForFile(ready));

  const fs::path file = NamedLockPath(L"hTestInstance");
  EXPECT_TRUE(LockFile::IsHeld(file));
  LockFile mine;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(mine.Acquire(file, 100ms), LockStatus::kBusy);
  // A busy lock must use up its whole waiting time before it gives up, so this lower bound catches
  // an Acquire that returns after the first try.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
  EXPECT_FALSE(mine.held());

  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int code = 0;
  ASSERT_EQ(qorm::platform::WaitForProcess(child, 10s, &code), qorm::platform::WaitStatus::kExited);
  // Death by a signal is reported as 128 plus the signal number, here 128 + 9 = 137.
  EXPECT_EQ(code, 128 + SIGKILL);

  EXPECT_FALSE(LockFile::IsHeld(file));
  EXPECT_EQ(mine.Acquire(file, 0ms), LockStatus::kAcquired);
}

TEST_F(NamedLockTest, TwoHoldersInOneProcessExcludeEachOther) {
  const fs::path file = NamedLockPath(L"shared");
  // Both objects live in one process, so this fails with a kind of lock that belongs to the
  // process as a whole, which would let second in as well.
  LockFile first, second;
  ASSERT_EQ(first.Acquire(file, 0ms), LockStatus::kAcquired);
  EXPECT_EQ(second.Acquire(file, 0ms), LockStatus::kBusy);
  // A waiter gets the lock as soon as the holder lets go.
  std::thread releaser([&] {
    std::this_thread::sleep_for(50ms);  // holds on a while, so that the waiter waits
    first.Release();
  });
  EXPECT_EQ(second.Acquire(file, 10s), LockStatus::kAcquired);
  releaser.join();
  EXPECT_TRUE(LockFile::IsHeld(file));
  second.Release();
  EXPECT_FALSE(LockFile::IsHeld(file));
}

TEST_F(NamedLockTest, ProbeNeverMakesAConcurrentAcquireFail) {
  const fs::path file = NamedLockPath(L"probed");
  std::atomic<bool> stop{false};
  std::thread prober([&] {
    while (!stop) (void)LockFile::IsHeld(file);
  });
  int refused = 0;
  for (int i = 0; i < 2000; ++i) {
    // Released by the destructor at the end of each pass, so only the prober could make the next
    // Acquire fail. The zero waiting time leaves no retry that would hide a short clash.
    LockFile lock;
    if (lock.Acquire(file, 0ms) != LockStatus::kAcquired) ++refused;
  }
  stop = true;
  prober.join();
  EXPECT_EQ(refused, 0);
}

TEST_F(NamedLockTest, MissingLockFileIsNotHeldAndProbeCreatesNothing) {
  const fs::path file = NamedLockPath(L"never-created");
  EXPECT_FALSE(LockFile::IsHeld(file));
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(NamedLockTest, LockFileIsPrivateAndLinksAreRefused) {
  const fs::path file = NamedLockPath(L"private");
  LockFile lock;
  ASSERT_EQ(lock.Acquire(file, 0ms), LockStatus::kAcquired);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const fs::path link = NamedLockPath(L"link");
  // The target does not exist, so an open that followed the link could create it; the last check
  // shows that nothing appeared there.
  fs::create_symlink(runtime_ / "elsewhere", link);
  std::string error;
  LockFile other;
  EXPECT_EQ(other.Acquire(link, 0ms, &error), LockStatus::kFailed);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(runtime_ / "elsewhere"));
}

struct NameCase {
  const char* name;
  std::wstring lock_name;
  std::string file_name;
};

// Only a leading point is escaped, which is enough to keep "." and ".." from arising: "../x" gives
// %2E for the first point, keeps the second and gives %2F for the slash. The percent sign is
// escaped too, so the name "%41" cannot meet an escaped character. Wide characters get %u and six
// hex digits, and the empty name becomes a lone percent sign.
const NameCase kNames[] = {
    {"plain_name_kept", L"hLumivaneInstance", "hLumivaneInstance"},
    {"inner_point_and_dash_kept", L"a.b-c_d", "a.b-c_d"},
    {"slash_escaped", L"a/b", "a%2Fb"},
    {"parent_folder_cannot_escape", L"../x", "%2E.%2Fx"},
    {"lone_dots", L"..", "%2E."},
    {"percent_escaped", L"%41", "%2541"},
    {"blank_and_colon", L"hCx::OnSize() x", "hCx%3A%3AOnSize%28%29%20x"},
    {"wide_characters", L"\u65e5\u672c", "%u0065E5%u00672C"},
    {"empty_name", L"", "%"},
};

class SafeFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeFileNames, MapsToFileNameInsideFolder) {
  const NameCase& c = GetParam();
  const std::string mapped = SafeFileName(c.lock_name);
  EXPECT_EQ(mapped, c.file_name);
  EXPECT_EQ(mapped.find('/'), std::string::npos);
  EXPECT_NE(mapped, ".");
  EXPECT_NE(mapped, "..");
}

INSTANTIATE_TEST_SUITE_P(Platform, SafeFileNames, ::testing::ValuesIn(kNames),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(SafeFileName, LongNamesAreShortenedAndStayDistinct) {
  // The two names have 401 characters and differ only in the last one, so simply cutting them to
  // 200 would make them the same lock.
  const std::wstring base(400, L'a');
  const std::string one = SafeFileName(base + L"1");
  const std::string two = SafeFileName(base + L"2");
  EXPECT_LE(one.size(), 200u);
  EXPECT_NE(one, two);
}

TEST(RuntimeFolder, UsesXdgFolderOnlyWhenPrivate) {
  TempDir xdg;
  TempDir tmp;
  ScopedEnv env_xdg("XDG_RUNTIME_DIR", xdg.path().c_str());
  ScopedEnv env_tmp("TMPDIR", tmp.path().c_str());
  // Unset, so that the fallback is looked for under TMPDIR.
  ScopedEnv env_temp_folder("QORM_FOLDER_TEMP", nullptr);
  EXPECT_EQ(qorm::platform::RuntimeFolder(), xdg.path());

  // Open to others: the private temporary folder is used instead.
  fs::permissions(xdg.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  const fs::path fallback = qorm::platform::RuntimeFolder();
  EXPECT_EQ(fallback.parent_path(), tmp.path());
  EXPECT_EQ(fs::status(fallback).permissions() & fs::perms::all, fs::perms::owner_all);

  // A link to a private folder is not taken either.
  fs::permissions(xdg.path(), fs::perms::owner_all);
  fs::create_directory_symlink(xdg.path(), tmp / "link");
  // Overrides env_xdg for the rest of the test. It is destroyed first, so the variables are put
  // back in the right order.
  ScopedEnv env_link("XDG_RUNTIME_DIR", (tmp / "link").c_str());
  EXPECT_EQ(qorm::platform::RuntimeFolder(), fallback);
}

TEST(RuntimeFolder, NoneUsableGivesEmptyPathAndNoLockName) {
  TempDir tmp;
  ScopedEnv env_xdg("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv env_temp_folder("QORM_FOLDER_TEMP", (tmp / "planted").c_str());
  fs::create_directory(tmp / "planted");
  // The folder exists already and is open to everybody, so it must be refused rather than used,
  // and the caller gets an empty path.
  fs::permissions(tmp / "planted", fs::perms::all);
  std::string error;
  EXPECT_TRUE(qorm::platform::RuntimeFolder(&error).empty());
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(NamedLockPath(L"x").empty());
}

}  // namespace
