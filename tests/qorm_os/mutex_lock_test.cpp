/*
 * Checks how a named lock behaves between processes and between objects of one process, including
 * its time limits. The fixture points XDG_RUNTIME_DIR at a fresh folder, so names used here cannot
 * meet those of another run. The hold-lock children write a ready file once they hold the lock,
 * and the tests wait for such files instead of guessing how long a child needs to start. For Lock
 * and WaitForNamedMutex, 0 means success and 1 a time-out or failure.
 */
#include "libQorm/os/mutex_lock.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <thread>

#include "libQorm/os/mutex.h"
#include "libQorm/platform/process.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

using namespace std::chrono_literals;
using qorm::os::MutexLock;
using qorm::os::WaitForNamedMutex;
using Clock = std::chrono::steady_clock;

namespace {

class MutexLockTest : public ::testing::Test {
 protected:
  pid_t StartChild(std::vector<std::string> args) { return children_.Start(std::move(args)); }

  // Comes before env_, which reads its path while being constructed; members are built in this
  // order and destroyed in reverse.
  qorm::test::TempDir runtime_;
  qorm::test::ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
  qorm::test::ChildSet children_;  // last: killed while the runtime folder exists
};

TEST_F(MutexLockTest, LockWaitsForAnotherProcessWithinItsTime) {
  const auto ready = runtime_ / "ready";
  // The child holds the lock for one second after it has written `ready`.
  ASSERT_GT(StartChild({"hold-lock", "hTorvekRobotEditorLauncherLock", ready, "0", "1000"}), 0);
  ASSERT_TRUE(qorm::test::WaitForFile(ready));
  const auto held_since = Clock::now();

  MutexLock short_lock(L"hTorvekRobotEditorLauncherLock");
  auto start = Clock::now();
  EXPECT_EQ(short_lock.Lock(200), 1);
  EXPECT_GE(Clock::now() - start, 200ms);
  EXPECT_FALSE(short_lock.IsHeld());

  MutexLock long_lock(L"hTorvekRobotEditorLauncherLock");
  EXPECT_EQ(long_lock.Lock(3000), 0);
  // The child lets go about 1000 ms after held_since, while long_lock would time out only after
  // more than 3000 ms, so 2500 ms tells the two apart.
  EXPECT_LT(Clock::now() - held_since, 2500ms) << "taken once the child let go, not at time-out";
  EXPECT_TRUE(long_lock.IsHeld());
}

TEST_F(MutexLockTest, DestructorReleasesOnlyItsOwnLock) {
  MutexLock holder(L"step");
  ASSERT_EQ(holder.Lock(0), 0);
  {
    MutexLock loser(L"step");
    EXPECT_EQ(loser.Lock(20), 1) << "a second lock in one process waits as another process";
  }
  // The loser is already destroyed here, so a destructor that released by name rather than by
  // ownership would show up.
  EXPECT_TRUE(qorm::os::Mutex().Exists(L"step")) << "the loser's destructor freed the holder";
  {
    MutexLock scoped(L"other");
    ASSERT_EQ(scoped.Lock(0), 0);
  }
  MutexLock again(L"other");
  EXPECT_EQ(again.Lock(0), 0) << "a scoped lock is free after its destructor";
}

TEST_F(MutexLockTest, LockOfDeadHolderIsFree) {
  const auto ready = runtime_ / "ready";
  const pid_t child = StartChild({"hold-lock", "hLauncher", ready});
  ASSERT_GT(child, 0);
  ASSERT_TRUE(qorm::test::WaitForFile(ready));
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  // The kill only sends the signal. Lock(0) below does not wait, so the child must be gone before
  // it runs.
  ASSERT_EQ(qorm::platform::WaitForProcess(child, 10s), qorm::platform::WaitStatus::kExited);
  MutexLock lock(L"hLauncher");
  EXPECT_EQ(lock.Lock(0), 0);
}

TEST_F(MutexLockTest, WithoutRuntimeFolderLockFails) {
  qorm::test::TempDir tmp;
  qorm::test::ScopedEnv no_xdg("XDG_RUNTIME_DIR", nullptr);
  // Even the parent of this folder is missing, which leaves no place for the lock file.
  qorm::test::ScopedEnv no_tmp("QORM_FOLDER_TEMP", (tmp / "missing/deeper").c_str());
  MutexLock lock(L"hLauncher");
  EXPECT_EQ(lock.Lock(0), 1);
  EXPECT_EQ(WaitForNamedMutex(L"hLauncher", 30ms), 1);
}

TEST_F(MutexLockTest, WaitReturnsSoonAfterAnotherProcessCreatesTheMutex) {
  const auto ready = runtime_ / "ready";
  // The child writes the .started file, sleeps 300 ms and only then takes the lock, so the wait
  // normally begins before the mutex exists.
  ASSERT_GT(StartChild({"hold-lock", "hTorvekRobotEditorReady", ready, "300"}), 0);
  // Timed from the moment the child runs, so a slow start of the helper does not count.
  ASSERT_TRUE(qorm::test::WaitForFile(ready.string() + ".started"));
  const auto start = Clock::now();
  EXPECT_EQ(WaitForNamedMutex(L"hTorvekRobotEditorReady"), 0);
  const auto waited = Clock::now() - start;
  EXPECT_LT(waited, 3000ms) << "must not run on to the time-out";
  EXPECT_TRUE(qorm::test::WaitForFile(ready, 5s)) << "the child held it";
}

TEST_F(MutexLockTest, WaitTimesOutOnNameNobodyCreates) {
  const auto start = Clock::now();
  EXPECT_EQ(WaitForNamedMutex(L"hNobody", 300ms), 1);
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 2000ms);
  EXPECT_FALSE(qorm::os::Mutex().Exists(L"hNobody")) << "the wait must not create it";
}

TEST_F(MutexLockTest, ProbingNeverMakesCreateFail) {
  const pid_t child = StartChild({"mutex-loop", "hTorvekRobotEditorReady", "3000"});
  ASSERT_GT(child, 0);
  std::atomic<bool> stop{false};
  std::thread prober([&] {
    while (!stop) WaitForNamedMutex(L"hTorvekRobotEditorReady", 0ms);
  });
  int code = -1;
  const auto status = qorm::platform::WaitForProcess(child, 60s, &code);
  // The prober must be stopped and joined before the ASSERT below, because a failed ASSERT returns
  // at once and destroying a joinable thread ends the whole program.
  stop = true;
  prober.join();
  ASSERT_EQ(status, qorm::platform::WaitStatus::kExited);
  EXPECT_EQ(code, 0) << "a Create of the child was refused while the parent probed";
}

}  // namespace
