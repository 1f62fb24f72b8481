// Fuzz target: an in-memory ZIP archive through the safe extractor, every entry and one
// entry by name, into a private folder that is emptied after each run. Whatever the archive
// holds, nothing may be written outside that folder.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "libQorm/filesystem/zip_archive.h"

namespace {

const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    std::string name = (std::filesystem::temp_directory_path() / "zipfuzz-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    return std::filesystem::path(name);
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path out = Root() / "out";
  qorm::filesystem::ZipLimits limits;
  limits.maxTotalBytes = 64u << 20;  // keeps one run small
  qorm::filesystem::ZipReader reader;
  if (reader.OpenBytes(bytes)) {
    reader.ExtractAll(out, {}, limits);
    reader.ExtractItem(out, L"velmora.path", {}, limits);
  }
  std::error_code ec;
  std::filesystem::remove_all(out, ec);
  // Anything beside "out" was written outside the destination.
  for (const auto& entry : std::filesystem::directory_iterator(Root(), ec)) {
    (void)entry;
    std::abort();
  }
  return 0;
}
