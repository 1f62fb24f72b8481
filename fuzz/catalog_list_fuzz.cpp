// Fuzz target: the server's package list and version texts, decoded as the update reads them.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "TorvekVestrel/core/catalog_list.h"
#include "libQorm/filesystem/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto mode =
      qorm::filesystem::TextModeForEncoding(qorm::filesystem::TextEncodingProbe().Detect(bytes));
  if (!mode) return 0;
  const qorm::filesystem::TextLines lines(qorm::filesystem::DecodeText(bytes, *mode));
  const auto entries = vestrel::ParseCatalogList(lines.ToVector());
  vestrel::FormatCatalogList(entries);
  vestrel::ParseCatalogVersion(qorm::filesystem::DecodeText(bytes, *mode));
  return 0;
}
