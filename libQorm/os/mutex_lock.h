// Timed scoped locks on named mutexes and the wait for a named mutex to appear.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "libQorm/platform/named_lock.h"

namespace qorm::os {

// A scoped lock on a named mutex, one per guarded step. The lock is a record lock on the
// name's lock file (platform::NamedLockPath), shared by every process of this user and
// dropped by the kernel when its holder dies, so a holder that crashed never blocks the
// next one. Two MutexLock objects of one name exclude each other even inside one process.
class MutexLock {
 public:
  // Stores the name; nothing is opened yet.
  explicit MutexLock(std::wstring_view name);
  // Releases the lock when this object holds it; a lock held elsewhere is left alone.
  virtual ~MutexLock();
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

  // Takes the lock, waiting at most `ms` milliseconds. Returns 0 when it is taken, 1 when
  // another holder kept it for the whole time or it cannot be made (no usable runtime
  // folder). Never blocks longer than `ms`.
  int Lock(unsigned ms);

  bool IsHeld() const { return lock_.held(); }

 private:
  std::wstring name_;
  platform::LockFile lock_;
};

// Waits until a named mutex of `name` exists (some process holds it through Mutex::Create or
// a MutexLock), polling every 10 ms on a steady clock. Returns 0 as soon as it exists, 1
// when `timeout` has passed without it. The probe never takes the lock, so a process that
// creates the mutex at the same moment is never refused because of it.
int WaitForNamedMutex(std::wstring_view name,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

}  // namespace qorm::os
