/*
 * Gives a named mutex a timed lock, resolving the name to its lock file at each Lock call, and a
 * wait that only probes for a holder.
 */
#include "libQorm/os/mutex_lock.h"

#include <thread>

#include "libQorm/os/mutex.h"

namespace qorm::os {

MutexLock::MutexLock(std::wstring_view name) : name_(name) {}

MutexLock::~MutexLock() {
  lock_.Release();
}

int MutexLock::Lock(unsigned ms) {
  const std::filesystem::path file = platform::NamedLockPath(name_);
  if (file.empty()) return 1;
  const platform::LockStatus status = lock_.Acquire(file, std::chrono::milliseconds(ms));
  return status == platform::LockStatus::kAcquired ? 0 : 1;
}

int WaitForNamedMutex(std::wstring_view name, std::chrono::milliseconds timeout) {
  const auto start = std::chrono::steady_clock::now();
  const Mutex probe;
  for (;;) {
    // Probing before the time test means a zero timeout still checks once.
    if (probe.Exists(name)) return 0;
    if (std::chrono::steady_clock::now() - start >= timeout) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace qorm::os
