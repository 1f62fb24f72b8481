/*
 * Sizes a batch's thread pool, checks that its files may overlap, and runs them. The calling
 * thread puts indices into a queue under one mutex, and the threads take them from the front. One
 * condition variable serves both directions, so each change wakes all waiters: threads wait for an
 * index or the close, the caller for room or a failure. Closing joins the threads before the
 * locals they hold by reference go away.
 */
#include "TorvekRobotEditor/core/batch_workers.h"

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace robot_editor {

namespace {

constexpr std::size_t kMostWorkers = 8;

std::size_t UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // Counts the processors this process may run on. When the call fails, the hardware count stands
  // in, raised to 1 because it may be 0.
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<std::size_t>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

// The file a path names on disk, when it exists.
bool FileIdentity(const std::filesystem::path& path, std::pair<dev_t, ino_t>& id) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

}  // namespace

std::size_t BatchWorkerCount(std::size_t files) {
  // 1 processor and 5 files give 2, 16 processors and 3 files give 3, and no files still give 1.
  const std::size_t threads = std::clamp<std::size_t>(UsableProcessors(), 2, kMostWorkers);
  return std::max<std::size_t>(1, std::min(threads, files));
}

bool BatchFilesAreIndependent(const std::vector<std::filesystem::path>& files) {
  std::set<std::filesystem::path> names;
  std::set<std::pair<dev_t, ino_t>> ids;
  for (const std::filesystem::path& file : files) {
    std::error_code ec;
    std::filesystem::path name = std::filesystem::absolute(file, ec).lexically_normal();
    if (ec) name = file.lexically_normal();
    if (!names.insert(name).second) return false;
    std::pair<dev_t, ino_t> id;
    // Links give one file several names but one device and inode. A missing file is compared by
    // name alone.
    if (FileIdentity(file, id) && !ids.insert(id).second) return false;
  }
  // Needs the complete sets, since a backup may be listed before its file: {a.ls.bak, a.ls} is
  // refused here.
  for (const std::filesystem::path& file : files) {
    std::filesystem::path backup = file;
    backup += ".bak";
    std::error_code ec;
    std::filesystem::path name = std::filesystem::absolute(backup, ec).lexically_normal();
    if (ec) name = backup.lexically_normal();
    if (names.count(name) != 0) return false;
    std::pair<dev_t, ino_t> id;
    if (FileIdentity(backup, id) && ids.count(id) != 0) return false;
  }
  return true;
}

std::size_t RunBatchWorkers(std::size_t count, std::size_t workers,
                            const std::function<bool(std::size_t index)>& next,
                            const std::function<void(std::size_t index, std::size_t worker)>& work) {
  workers = std::max<std::size_t>(1, workers);
  std::size_t handedOut = 0;
  if (workers == 1) {
    for (; handedOut < count; ++handedOut) {
      if (!next(handedOut)) break;
      work(handedOut, 0);
    }
    return handedOut;
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::size_t> queue;
  std::size_t running = 0;  // handed out and not yet finished
  bool closed = false;
  std::exception_ptr failure;

  auto loop = [&](std::size_t worker) {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return closed || !queue.empty(); });
        // An empty queue here means closed; indices still queued at the close are worked off
        // first.
        if (queue.empty()) return;
        index = queue.front();
        queue.pop_front();
      }
      try {
        work(index, worker);
      } catch (...) {
        std::lock_guard<std::mutex> lock(mutex);
        // The first exception is kept. The thread goes on, so running still falls and the caller
        // is not left waiting.
        if (!failure) failure = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        --running;
      }
      changed.notify_all();
    }
  };

  std::vector<std::thread> threads;
  threads.reserve(workers);
  for (std::size_t w = 0; w < workers; ++w) threads.emplace_back(loop, w);

  auto close = [&] {
    {
      std::lock_guard<std::mutex> lock(mutex);
      closed = true;
    }
    changed.notify_all();
    for (std::thread& thread : threads) thread.join();
  };
  try {
    // The progress runs at most one index ahead of each thread, so what it shows is what
    // the threads are working on.
    for (; handedOut < count; ++handedOut) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        // With 3 workers at most 6 indices are out at once, 3 in work and 3 queued.
        changed.wait(lock, [&] { return running < 2 * workers || failure; });
        if (failure) break;
      }
      if (!next(handedOut)) break;
      {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(handedOut);
        ++running;
      }
      changed.notify_all();
    }
  } catch (...) {
    // Destroying a joinable std::thread ends the program, so the threads are joined before the
    // exception leaves.
    close();
    throw;
  }
  close();
  if (failure) std::rethrow_exception(failure);
  return handedOut;
}

}  // namespace robot_editor
