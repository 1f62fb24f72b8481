/*
 * Opens a path without waiting, keeps the descriptor only when it belongs to a regular file, and
 * reads from it in pieces or whole. The size noted at opening only sizes the first buffer; the end
 * of the data is where a read returns 0. An fd_ of -1 means not open, and whatever gives the
 * descriptor away sets it back to -1, so that one object alone closes it.
 */
#include "libQorm/filesystem/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <utility>

#include "libQorm/os/huge_pages.h"

namespace qorm::filesystem {

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

RegularFile::~RegularFile() {
  Close();
}

void RegularFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

int RegularFile::ReleaseDescriptor() {
  size_ = 0;
  return std::exchange(fd_, -1);
}

std::ptrdiff_t RegularFile::Read(char* buffer, std::size_t count) {
  if (fd_ < 0) return -1;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, count);
    if (n >= 0) return n;
    if (errno != EINTR) return -1;
  }
}

bool RegularFile::ReadAll(std::string& bytes, std::uint64_t limit) {
  bytes.clear();
  if (fd_ < 0) return false;
  bool ok = true;
  try {
    // One byte more than the size sees the end in one read; a file that grew meanwhile
    // is read on in larger steps.
    std::uint64_t guess = std::min<std::uint64_t>(size_ + 1, limit);
    // Reserve and advise before the resize: resize writes zeros and so touches the pages, and the
    // advice should come first.
    bytes.reserve(static_cast<std::size_t>(guess));
    qorm::os::AdviseHugePages(bytes.data(), bytes.capacity());
    bytes.resize(static_cast<std::size_t>(guess));
    std::size_t have = 0;
    for (;;) {
      if (have == bytes.size()) {
        // At the limit the loop ends without looking for more data, so a longer file is cut there
        // and still counts as success.
        if (have >= limit) break;
        // Doubles, but adds at least 65536 bytes: 1 byte grows to 65537, 100000 bytes to 200000.
        const std::uint64_t grown = std::max<std::uint64_t>(have * 2, have + (1 << 16));
        bytes.resize(static_cast<std::size_t>(std::min(grown, limit)));
      }
      const std::ptrdiff_t n = Read(bytes.data() + have, bytes.size() - have);
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      have += static_cast<std::size_t>(n);
    }
    // Cuts off the zero-filled tail that no read has reached.
    bytes.resize(have);
  } catch (const std::bad_alloc&) {
    ok = false;
  } catch (const std::length_error&) {
    ok = false;
  }
  if (!ok) bytes = std::string();
  return ok;
}

RegularFile OpenRegularFile(const std::filesystem::path& path) {
  RegularFile file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return file;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return file;
  }
  file.fd_ = fd;
  // A size of 0 need not mean no data: files under /proc report 0, and ReadAll still reads them,
  // starting with one byte.
  file.size_ = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  return file;
}

bool ReadRegularFile(const std::filesystem::path& path, std::string& bytes, std::uint64_t limit) {
  RegularFile file = OpenRegularFile(path);
  if (!file.IsOpen()) {
    bytes.clear();
    return false;
  }
  return file.ReadAll(bytes, limit);
}

}  // namespace qorm::filesystem
