// RAII temporary directory for tests; kept on disk when QORM_TEST_KEEP_TEMP is set.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qorm::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Writes bytes to a file below the directory (creating folders); returns its path.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);

// The path of a fixture below tests/data.
std::filesystem::path DataFile(std::string_view relative);

}  // namespace qorm::test
