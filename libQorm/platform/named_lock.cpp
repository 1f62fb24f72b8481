/*
 * Locks files with open-file-description record locks and maps free-form names to the files that
 * stand for them. Acquire opens the file and polls for the lock without blocking in the kernel. A
 * held lock is nothing but the open descriptor in fd_, so Release and moves only deal with that
 * number. IsHeld asks through a descriptor of its own, which is why it also sees locks held by
 * this process.
 */
#include "libQorm/platform/named_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

#include "libQorm/platform/runtime_folder.h"

namespace qorm::platform {
namespace {

struct flock WholeFileWriteLock() {
  struct flock lk {};
  lk.l_type = F_WRLCK;
  lk.l_whence = SEEK_SET;
  lk.l_start = 0;
  lk.l_len = 0;  // to the end of the file, however long it grows
  lk.l_pid = 0;  // required for open-file-description locks
  return lk;
}

bool IsSafeChar(wchar_t c, bool first) {
  if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
    return true;
  }
  if (c == L'_' || c == L'-') return true;
  // A leading dot is refused so that "." and ".." cannot come out as file names; ".." becomes
  // "%2E.".
  return c == L'.' && !first;
}

constexpr size_t kMaxLockFileName = 200;

}  // namespace

LockFile& LockFile::operator=(LockFile&& other) noexcept {
  if (this != &other) {
    // The lock held here is dropped first. The other object then gets -1, or its destructor would
    // close the descriptor and lose the lock that just moved.
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

LockStatus LockFile::Acquire(const std::filesystem::path& file, std::chrono::milliseconds timeout,
                             std::string* error) {
  // An earlier lock of this object on the same file belongs to another open file and would make
  // the new attempt come back busy.
  Release();
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (error) *error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return LockStatus::kFailed;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    struct flock lk = WholeFileWriteLock();
    if (::fcntl(fd, F_OFD_SETLK, &lk) == 0) {
      fd_ = fd;
      return LockStatus::kAcquired;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) {
      if (error) *error = "cannot lock " + file.string() + ": " + std::strerror(errno);
      ::close(fd);
      return LockStatus::kFailed;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    // The waits grow 1, 2, 4, 8, 16, then 20 ms, each cut to the time left.
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  ::close(fd);
  return LockStatus::kBusy;
}

void LockFile::Release() {
  if (fd_ < 0) return;
  // Closing the only descriptor of the open file drops its lock.
  ::close(fd_);
  fd_ = -1;
}

bool LockFile::IsHeld(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct flock lk = WholeFileWriteLock();
  int rc;
  do {
    rc = ::fcntl(fd, F_OFD_GETLK, &lk);
  } while (rc != 0 && errno == EINTR);
  ::close(fd);
  // The query sets F_UNLCK when the lock could have been placed, so another type means a holder.
  return rc == 0 && lk.l_type != F_UNLCK;
}

std::filesystem::path NamedLockPath(std::wstring_view name, std::string* error) {
  std::filesystem::path folder = RuntimeFolder(error);
  if (folder.empty()) return {};
  return folder / SafeFileName(name);
}

std::string SafeFileName(std::wstring_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    const wchar_t c = name[i];
    if (IsSafeChar(c, i == 0)) {
      out += static_cast<char>(c);
      continue;
    }
    const auto code = static_cast<uint32_t>(c);
    if (code < 0x100) {
      out += '%';
    } else {
      // The "u" is no hex digit, so this form cannot be mistaken for the two-digit one: 0x3042
      // gives "%u003042".
      out += "%u";
      out += kHex[(code >> 20) & 0xF];
      out += kHex[(code >> 16) & 0xF];
      out += kHex[(code >> 12) & 0xF];
      out += kHex[(code >> 8) & 0xF];
    }
    out += kHex[(code >> 4) & 0xF];
    out += kHex[code & 0xF];
  }
  if (out.empty()) out.push_back('%');
  if (out.size() > kMaxLockFileName) {
    // FNV-1a over the whole name keeps long names apart after shortening.
    uint64_t hash = 14695981039346656037ull;
    for (wchar_t c : name) {
      hash ^= static_cast<uint32_t>(c);
      hash *= 1099511628211ull;
    }
    // 183 kept characters, the '~' and 16 hash digits make 200. A '~' in a name is escaped, so no
    // unshortened name looks like this.
    out.resize(kMaxLockFileName - 17);
    out += '~';
    for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(hash >> shift) & 0xF];
  }
  return out;
}

}  // namespace qorm::platform
