/*
 * Maps a file's bytes read-only and gives the mapping a single owner: MapRegularFile fills a
 * MappedFile, a move hands the mapping on and the destructor removes it.
 */
#include "libQorm/filesystem/mapped_file.h"

#include <sys/mman.h>

#include <cstdint>
#include <limits>
#include <utility>

namespace qorm::filesystem {

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  // Moving an object onto itself must not unmap the bytes it still holds.
  if (this != &other) {
    if (data_ != nullptr) ::munmap(const_cast<char*>(data_), size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(const_cast<char*>(data_), size_);
}

MappedFile MapRegularFile(const RegularFile& file) {
  MappedFile mapped;
  const std::uint64_t size = file.Size();
  if (!file.IsOpen() || size == 0 || size > std::numeric_limits<std::size_t>::max()) {
    return mapped;
  }
  void* data = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE,
                      file.Descriptor(), 0);
  // Failure is MAP_FAILED, not null, so it must not reach data_, which the destructor tests
  // against null.
  if (data == MAP_FAILED) return mapped;
  mapped.data_ = static_cast<const char*>(data);
  mapped.size_ = static_cast<std::size_t>(size);
  return mapped;
}

}  // namespace qorm::filesystem
