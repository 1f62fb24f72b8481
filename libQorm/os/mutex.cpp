/*
 * Turns one zero-wait attempt on a lock file into a create-or-exists answer: Create keeps the lock
 * in this object, while Exists only probes the file.
 */
#include "libQorm/os/mutex.h"

#include <chrono>

namespace qorm::os {

Mutex::~Mutex() {
  Release();
}

int Mutex::Create(std::wstring_view name) {
  Release();
  const std::filesystem::path file = platform::NamedLockPath(name);
  if (file.empty()) return 0;
  const platform::LockStatus status = lock_.Acquire(file, std::chrono::milliseconds(0));
  // Only kBusy gives 1; kFailed shares the 0 of kAcquired.
  return status == platform::LockStatus::kBusy ? 1 : 0;
}

bool Mutex::Exists(std::wstring_view name) const {
  const std::filesystem::path file = platform::NamedLockPath(name);
  return !file.empty() && platform::LockFile::IsHeld(file);
}

void Mutex::Release() {
  lock_.Release();
}

}  // namespace qorm::os
