/*
 * Checks the instance mutex, which is created without waiting and can be probed by name from
 * another object or process. Create returns 0 on success and 1 when somebody else holds the name.
 * Exists only looks, and the name becomes free through Release, the destructor or the death of the
 * holding process. The fixture gives the tests a private runtime folder, so a running program with
 * the same instance name does not disturb them.
 */
#include "libQorm/os/mutex.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "libQorm/platform/process.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

using namespace std::chrono_literals;
using qorm::os::Mutex;

namespace {

class MutexTest : public ::testing::Test {
 protected:
  qorm::test::TempDir runtime_;
  qorm::test::ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
};

TEST_F(MutexTest, InstanceHeldByAnotherProcessIsSeenUntilItDies) {
  const auto ready = runtime_ / "ready";
  const pid_t other = qorm::platform::SpawnProcess(
      qorm::test::ChildArgs({"hold-lock", "hLumivaneInstance", ready}));
  ASSERT_GT(other, 0);
  ASSERT_TRUE(qorm::test::WaitForFile(ready));

  Mutex second;
  EXPECT_TRUE(second.Exists(L"hLumivaneInstance"));
  EXPECT_EQ(second.Create(L"hLumivaneInstance"), 1);
  second.Release();  // holds nothing; harmless

  // SIGKILL leaves the child no chance to clean up, so the name can only become free through the
  // end of the process.
  ASSERT_EQ(::kill(other, SIGKILL), 0);
  ASSERT_EQ(qorm::platform::WaitForProcess(other, 10s), qorm::platform::WaitStatus::kExited);
  EXPECT_FALSE(second.Exists(L"hLumivaneInstance"));
  EXPECT_EQ(second.Create(L"hLumivaneInstance"), 0);
}

TEST_F(MutexTest, ExistsWhileHeldAndNotAfterRelease) {
  Mutex first, probe;
  EXPECT_FALSE(probe.Exists(L"hTorvekVestrelInstance"));
  EXPECT_FALSE(probe.Exists(L"hTorvekVestrelInstance")) << "a probe must not create it";
  ASSERT_EQ(first.Create(L"hTorvekVestrelInstance"), 0);
  EXPECT_TRUE(probe.Exists(L"hTorvekVestrelInstance"));
  EXPECT_EQ(probe.Create(L"hTorvekVestrelInstance"), 1);
  EXPECT_FALSE(probe.Exists(L"hOtherInstance"));
  first.Release();
  EXPECT_FALSE(probe.Exists(L"hTorvekVestrelInstance"));
  {
    Mutex scoped;
    ASSERT_EQ(scoped.Create(L"hTorvekVestrelInstance"), 0);
  }
  EXPECT_FALSE(probe.Exists(L"hTorvekVestrelInstance")) << "the destructor releases";
}

TEST_F(MutexTest, WithoutUsableRuntimeFolderNothingIsHeld) {
  qorm::test::TempDir tmp;
  qorm::test::ScopedEnv no_xdg("XDG_RUNTIME_DIR", nullptr);
  qorm::test::ScopedEnv env_tmp("QORM_FOLDER_TEMP", (tmp / "missing/deeper").c_str());
  Mutex m;
  // Unlike MutexLock::Lock, which returns 1 in this situation, Create reports success although
  // Exists then finds nothing held.
  EXPECT_EQ(m.Create(L"hLumivaneInstance"), 0);
  EXPECT_FALSE(m.Exists(L"hLumivaneInstance"));
  m.Release();
}

}  // namespace
