// Fuzz target: the .vzq drawing reader, and the writer over what it read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Lumivane/scene/formats/vzq.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  torveklib::cadcam::kvq drawing;
  drawing.ReadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  const torveklib::cadcam::kvq copy(drawing);
  (void)copy.WriteBytes();
  return 0;
}
