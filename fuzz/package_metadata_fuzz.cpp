// Fuzz target: a package's metadata.xml (decoding, the nesting check, the XML reader) and its
// property text (decoding, INI reading), as the import reads them from memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TorvekVestrel/core/keyword_tables.h"
#include "TorvekVestrel/core/package_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vestrel::ComponentRecord record;
  vestrel::ReadPackageMetadata(bytes, record);
  const std::wstring tool_kind = vestrel::ReadPackageProperties(bytes, record);
  vestrel::NormalizeComponent(record, tool_kind);
  return 0;
}
