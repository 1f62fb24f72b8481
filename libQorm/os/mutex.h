// Named mutex whose existence tells that another instance of a program runs.
#pragma once

#include <string_view>

#include "libQorm/platform/named_lock.h"

namespace qorm::os {

// A named mutex. It "exists" while some object, in any process of this user, holds it
// through Create; the kernel releases it when the holding process ends, however it ends.
// Nobody waits on it: its existence is the signal.
class Mutex {
 public:
  Mutex() = default;
  virtual ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  // Returns 1 when a mutex of that name already exists (nothing is created or held), else
  // creates and holds it and returns 0. A mutex this object held before is released first.
  // When the lock cannot be made at all (no usable runtime folder) the result is 0 and
  // nothing is held, so Release does nothing.
  int Create(std::wstring_view name);

  // True when a mutex of that name exists. Only asks: never creates or takes it, so a
  // program that creates it at the same moment is never refused because of this probe.
  bool Exists(std::wstring_view name) const;

  // Releases the mutex when one is held; harmless otherwise.
  void Release();

 private:
  platform::LockFile lock_;
};

}  // namespace qorm::os
