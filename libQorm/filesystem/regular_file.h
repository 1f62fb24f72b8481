// Opening files for reading only when they are regular files, so that a FIFO, device or
// socket given as a file can neither block the open nor feed a reader without end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qorm::filesystem {

// A regular file open for reading; the descriptor is closed with the object.
class RegularFile {
 public:
  RegularFile() = default;
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  // The file's size when it was opened.
  std::uint64_t Size() const { return size_; }

  // Reads up to `count` bytes from the current position: the number read, 0 at the end, -1
  // on an error (an interrupted read is retried).
  std::ptrdiff_t Read(char* buffer, std::size_t count);

  // Reads the rest of the file, at most `limit` bytes, into `bytes`. False (with `bytes`
  // empty) on a read error or when the memory is not there.
  bool ReadAll(std::string& bytes, std::uint64_t limit = UINT64_MAX);

  void Close();
  // Hands the descriptor over to the caller, who closes it; the object is then not open.
  int ReleaseDescriptor();

 private:
  friend RegularFile OpenRegularFile(const std::filesystem::path& path);

  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// Opens `path` with O_RDONLY | O_NONBLOCK | O_CLOEXEC, so that opening a FIFO or a device
// never waits, and keeps the descriptor only when fstat on it shows a regular file (a
// symbolic link to one is followed). A missing file, a folder, FIFO, socket or device gives
// a RegularFile that is not open. Checking the open descriptor, not the name beforehand,
// leaves no gap in which the name could be swapped.
RegularFile OpenRegularFile(const std::filesystem::path& path);

// The whole file through OpenRegularFile, at most `limit` bytes. False (with `bytes` empty)
// when the file is refused, cannot be read or the memory is not there.
bool ReadRegularFile(const std::filesystem::path& path, std::string& bytes,
                     std::uint64_t limit = UINT64_MAX);

}  // namespace qorm::filesystem
