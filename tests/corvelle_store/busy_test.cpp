// Another program holding the library's lock: loads wait for it for a while, then fail.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "Corvelle/store/corvelle.h"
#include "libQorm/util/sqlite.h"
#include "tests/corvelle_store/store_fixture.h"

namespace qorm::cnc::test {
namespace {

class BusyTest : public StoreTest {
 protected:
  void SetUp() override {
    OpenLibrary();
    ASSERT_EQ(store_.InsertTool(MakeTool(101, 10.0, L"a")), 0);
    ASSERT_EQ(store_.InsertTool(MakeTool(102, 6.0, L"b")), 0);
  }

  // Holds an exclusive lock on the library from another connection and thread until
  // `release` is ready, then commits. `locked` is ready once the lock is held.
  std::thread HoldLock(std::promise<void>& locked, std::shared_future<void> release) {
    return std::thread([path = LibraryPath(), &locked, release] {
      util::SQLite other;
      const bool ok = other.Open(path) == 0 && other.Execute(L"BEGIN EXCLUSIVE") == 0;
      locked.set_value();
      if (!ok) return;
      release.wait();
      other.Execute(L"COMMIT");
    });
  }
};

TEST_F(BusyTest, LoadWaitsForALockReleasedSoon) {
  std::promise<void> locked;
  std::promise<void> release;
  std::thread holder = HoldLock(locked, release.get_future().share());
  locked.get_future().wait();
  // The lock goes away well inside the store's busy time-out, while the load waits for it.
  std::thread releaser([&release] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    release.set_value();
  });
  std::vector<Tool> tools;
  EXPECT_EQ(store_.GetAllTools(tools), 2);
  releaser.join();
  holder.join();
}

TEST_F(BusyTest, LoadFailsWhenTheLockOutlastsTheTimeOut) {
  std::promise<void> locked;
  std::promise<void> release;
  std::thread holder = HoldLock(locked, release.get_future().share());
  locked.get_future().wait();
  std::vector<Tool> tools;
  EXPECT_EQ(store_.GetAllTools(tools), 0);
  release.set_value();
  holder.join();
  EXPECT_EQ(store_.GetAllTools(tools), 2) << "the library reads again once the lock is gone";
}

}  // namespace
}  // namespace qorm::cnc::test
