// Named cross-process locks: record locks on lock files, dropped when the holder dies.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace qorm::platform {

enum class LockStatus {
  kAcquired,  // this object now holds the lock
  kBusy,      // another holder kept it until the time-out ran out
  kFailed,    // the lock file could not be opened or locked
};

// An exclusive lock on one lock file. The lock belongs to this object's open file, so two
// objects conflict even inside one process, and the kernel drops the lock when the holding
// process ends in any way. Lock files are left in place: removing one while another process
// opens it would let two holders lock two different files of the same name.
class LockFile {
 public:
  LockFile() = default;
  ~LockFile() { Release(); }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;
  LockFile(LockFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  LockFile& operator=(LockFile&& other) noexcept;

  // Opens `file` (created with mode 0600 when missing; a symbolic link is refused) and takes
  // its lock, trying again every few milliseconds on a steady clock until `timeout` has
  // passed (zero: one try). A lock that this object already holds is released first.
  // Returns kBusy when another holder kept the lock, kFailed with `error` (when given) set
  // when the file cannot be opened or locked.
  LockStatus Acquire(const std::filesystem::path& file, std::chrono::milliseconds timeout,
                     std::string* error = nullptr);

  // Drops the lock and closes the file; harmless when nothing is held.
  void Release();

  bool held() const { return fd_ >= 0; }

  // True when some open file, in this process or another, holds the lock of `file`. The
  // probe only asks: it never takes the lock, so it cannot make a concurrent Acquire fail.
  // A missing or unreadable file counts as not held.
  static bool IsHeld(const std::filesystem::path& file);

 private:
  int fd_ = -1;
};

// The lock file that stands for the lock name `name`: a file in RuntimeFolder() whose name
// is `name` made safe by SafeFileName. Empty, with `error` set, when the runtime folder
// is not usable.
std::filesystem::path NamedLockPath(std::wstring_view name, std::string* error = nullptr);

// Maps a name (of a lock or a profile) to a file name that stays inside its folder: letters,
// digits, '_', '-' and '.' (except a leading '.') are kept, every other character becomes "%XX"
// (below 256) or "%uXXXXXX". Distinct names give distinct file names; very long names are shortened
// and end in a hash of the whole name.
std::string SafeFileName(std::wstring_view name);

}  // namespace qorm::platform
