/*
 * Checks how batch files are spread over threads. RunBatchWorkers asks `next` for each index on
 * the calling thread and runs the work on numbered workers, BatchWorkerCount picks how many, and
 * BatchFilesAreIndependent tells whether files may run side by side at all. The tests watch the
 * threads through atomics, since the work runs on several of them at once.
 */
#include "TorvekRobotEditor/core/batch_workers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tests/support/temp_dir.h"

using namespace robot_editor;
namespace stdfs = std::filesystem;

namespace {

// Every index handed out runs once, on a worker no other call holds at the time; `next` runs
// on the calling thread, in order, and a false from it stops the handing out.
TEST(BatchWorkers, RunEachIndexHandedOutOnceAndStopWhereNextSaysNo) {
  struct Case {
    // stopAt is the first index that `next` refuses; a value equal to count means it refuses none.
    std::size_t count, workers, stopAt;
  };
  for (const Case c : {Case{40, 1, 40}, Case{40, 3, 40}, Case{40, 8, 17}, Case{5, 8, 0},
                       Case{0, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.workers << " " << c.stopAt);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::size_t> asked;
    // Sized once at construction, because atomics cannot be moved as a growing vector would need.
    std::vector<std::atomic<int>> runs(c.count);
    std::vector<std::atomic<bool>> busy(c.workers);
    std::atomic<bool> overlapped{false};
    const std::size_t done = RunBatchWorkers(
        c.count, c.workers,
        [&](std::size_t i) {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          asked.push_back(i);
          return i < c.stopAt;
        },
        [&](std::size_t i, std::size_t worker) {
          // exchange returns the old value, so true means another call was still using this worker
          // number.
          if (busy[worker].exchange(true)) overlapped = true;
          // Pauses of 0, 200 and 400 microseconds make the workers finish out of step, which gives
          // an overlap a chance to show.
          std::this_thread::sleep_for(std::chrono::microseconds(200 * (i % 3)));
          ++runs[i];
          busy[worker] = false;
        });
    EXPECT_EQ(done, std::min(c.count, c.stopAt));
    EXPECT_FALSE(overlapped);
    for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i], i < done ? 1 : 0) << i;
    // The refused index is asked about but not run: with count 40 and stopAt 17, 18 indices are
    // asked and 17 run.
    ASSERT_EQ(asked.size(), std::min(c.count, c.stopAt + 1));
    for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(asked[i], i);
  }
}

TEST(BatchWorkers, WorkThatThrowsIsThrownAgainOnceTheThreadsEnd) {
  std::atomic<int> running{0};
  EXPECT_THROW(RunBatchWorkers(
                   100, 4, [](std::size_t) { return true; },
                   [&](std::size_t i, std::size_t) {
                     ++running;
                     std::this_thread::sleep_for(std::chrono::microseconds(100));
                     // Lowered before the throw, so the count returns to 0 once the threads have
                     // ended, even for index 6.
                     --running;
                     if (i == 6) throw std::runtime_error("file 6");
                   }),
               std::runtime_error);
  EXPECT_EQ(running, 0);
  // An exception from `next` must reach the caller too, although it is raised on the calling
  // thread.
  EXPECT_THROW(RunBatchWorkers(
                   10, 3, [](std::size_t i) -> bool {
                     if (i == 4) throw std::runtime_error("progress");
                     return true;
                   },
                   [](std::size_t, std::size_t) {}),
               std::runtime_error);
}

TEST(BatchWorkers, FilesThatCouldMeetRunInOrder) {
  qorm::test::TempDir dir;
  const stdfs::path a = dir.Write("a.ls", "a");
  const stdfs::path b = dir.Write("b.ls", "b");
  const stdfs::path linked = dir / "linked.ls";
  // A hard link is a second name for the same file, which comparing paths cannot reveal.
  ASSERT_EQ(::link(a.c_str(), linked.c_str()), 0);
  struct Case {
    const char* what;
    std::vector<stdfs::path> files;
    bool independent;
  };
  // Files depend on each other when one pass could touch what another reads or writes, including
  // the ".bak" file that does not exist yet. The "sub" folder is not there either, so its ".." has
  // to be resolved from the path alone.
  const Case cases[] = {
      {"two files", {a, b}, true},
      {"missing files", {dir / "x.ls", dir / "y.ls"}, true},
      {"one file twice", {a, b, a}, false},
      {"one file by two names", {a, dir / "sub" / ".." / "a.ls"}, false},
      {"a hard link", {linked, a}, false},
      {"a file and its backup to come", {b, dir / "b.ls.bak"}, false},
      {"a backup and its file", {dir / "a.ls.bak", a}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BatchFilesAreIndependent(c.files), c.independent) << c.what;
  }
  // An existing backup reached through a link to it.
  dir.Write("b.ls.bak", "old");
  const stdfs::path toBackup = dir / "other.ls";
  // The backup of b.ls would be written to b.ls.bak, which is the same file as other.ls.
  ASSERT_EQ(::link((dir / "b.ls.bak").c_str(), toBackup.c_str()), 0);
  EXPECT_FALSE(BatchFilesAreIndependent({b, toBackup}));
}

TEST(BatchWorkers, CountStaysWithinTwoToEightAndTheFiles) {
  EXPECT_EQ(BatchWorkerCount(0), 1u);
  EXPECT_EQ(BatchWorkerCount(1), 1u);
  // The exact number is left open; only the limits are fixed for many files.
  EXPECT_GE(BatchWorkerCount(1000), 2u);
  EXPECT_LE(BatchWorkerCount(1000), 8u);
}

}  // namespace
