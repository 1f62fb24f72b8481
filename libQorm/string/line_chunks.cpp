#include "libQorm/string/line_chunks.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace qorm::string {
namespace {

std::mutex& DefaultMutex() {
  static std::mutex m;
  return m;
}

LineChunking& DefaultSetting() {
  static LineChunking chunking;
  return chunking;
}

}  // namespace

LineChunking DefaultLineChunking() {
  std::lock_guard lock(DefaultMutex());
  return DefaultSetting();
}

void SetDefaultLineChunking(const LineChunking& chunking) {
  std::lock_guard lock(DefaultMutex());
  DefaultSetting() = chunking;
}

unsigned ChunkThreads(const LineChunking& chunking) {
  if (chunking.threads > 0) return chunking.threads;
  return std::max(1U, std::thread::hardware_concurrency());
}

std::size_t ChunkWindow(unsigned threads) { return std::max(1U, threads) * std::size_t{3}; }

std::vector<std::size_t> CutAtLineStarts(std::string_view text, const LineChunking& chunking) {
  std::vector<std::size_t> starts;
  if (text.empty()) return starts;
  std::size_t pos = 0;
  const std::size_t size = text.size();
  while (pos < size) {
    starts.push_back(pos);
    if (chunking.lines > 0) {
      for (std::size_t n = 0; n < chunking.lines && pos < size; ++n) {
        const void* hit = std::memchr(text.data() + pos, '\n', size - pos);
        pos = hit == nullptr ? size
                             : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) + 1;
      }
    } else {
      const std::size_t want = std::max<std::size_t>(1, chunking.bytes);
      if (size - pos <= want) {
        pos = size;
      } else {
        // The chunk ends after the LF at or beyond `want` bytes.
        const std::size_t from = pos + want - 1;
        const void* hit = std::memchr(text.data() + from, '\n', size - from);
        pos = hit == nullptr ? size
                             : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) + 1;
      }
    }
  }
  starts.push_back(size);
  return starts;
}

void RunChunksInOrder(std::size_t count, unsigned threads,
                      const std::function<void(std::size_t)>& work,
                      const std::function<bool(std::size_t)>& done) {
  if (count == 0) return;
  const auto alone = [&](std::size_t from) {
    for (std::size_t k = from; k < count; ++k) {
      work(k);
      if (!done(k)) return;
    }
  };
  if (threads <= 1 || count == 1) {
    alone(0);
    return;
  }

  const std::size_t window = ChunkWindow(threads);
  std::mutex m;
  std::condition_variable wake_workers;
  std::condition_variable wake_joiner;
  std::size_t next = 0;    // the next chunk a worker takes
  std::size_t joined = 0;  // chunks handed to done
  bool stop = false;
  std::vector<char> ready(window, 0);
  std::vector<std::exception_ptr> failure(window);

  const auto worker = [&] {
    std::unique_lock lock(m);
    for (;;) {
      wake_workers.wait(lock, [&] { return stop || next >= count || next < joined + window; });
      if (stop || next >= count) return;
      const std::size_t k = next++;
      lock.unlock();
      std::exception_ptr error;
      try {
        work(k);
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      failure[k % window] = error;
      ready[k % window] = 1;
      // The joiner waits for chunk `joined` only; a chunk further on it finds ready when it
      // comes to it.
      if (k == joined) wake_joiner.notify_one();
    }
  };

  std::vector<std::thread> workers;
  workers.reserve(threads);
  try {
    for (unsigned t = 0; t < threads; ++t) workers.emplace_back(worker);
  } catch (const std::system_error&) {
    // Fewer threads than asked for; with none at all the calling thread does the work.
  }
  const auto finish = [&] {
    {
      std::lock_guard lock(m);
      stop = true;
    }
    wake_workers.notify_all();
    for (std::thread& t : workers) t.join();
  };
  if (workers.empty()) {
    alone(0);
    return;
  }

  try {
    for (std::size_t k = 0; k < count; ++k) {
      std::exception_ptr error;
      {
        std::unique_lock lock(m);
        wake_joiner.wait(lock, [&] { return ready[k % window] != 0; });
        ready[k % window] = 0;
        error = std::move(failure[k % window]);
        failure[k % window] = nullptr;
      }
      if (error) std::rethrow_exception(error);
      const bool go = done(k);
      {
        std::lock_guard lock(m);
        joined = k + 1;
        if (!go) stop = true;
      }
      // One chunk more may start: one worker is enough (waking all of them at every chunk
      // costs more than the work of a short chunk). A stop wakes them all in finish().
      if (go) wake_workers.notify_one();
      if (!go) break;
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace qorm::string
