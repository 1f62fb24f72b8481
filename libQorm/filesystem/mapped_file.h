// A regular file's bytes mapped into memory for reading, so that a reader's threads take them
// straight from the page cache: no copy into a buffer and no fresh memory to clear.
#pragma once

#include <cstddef>
#include <string_view>

#include "libQorm/filesystem/regular_file.h"

namespace qorm::filesystem {

// The bytes of a file, mapped read-only; the mapping is removed with the object. Whoever
// reads a mapping must know that a file cut short by another program while it is mapped
// faults the reader (SIGBUS) at the lost pages, so the readers map only files they read at
// once and whole.
class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  bool IsMapped() const { return data_ != nullptr; }
  // The bytes, empty when nothing is mapped.
  std::string_view Bytes() const { return {data_, size_}; }

 private:
  friend MappedFile MapRegularFile(const RegularFile& file);

  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Maps the `file.Size()` bytes of an open regular file (their pages come in as they are first
// read, on the thread that reads them). Nothing is mapped (the caller reads the file instead)
// for a file that is not open, an empty file, or when the system refuses the mapping.
MappedFile MapRegularFile(const RegularFile& file);

}  // namespace qorm::filesystem
