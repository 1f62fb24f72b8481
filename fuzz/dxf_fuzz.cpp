// Fuzz target: the DXF converter, and the drawing writer over what it produced.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Lumivane/scene/formats/dxf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  torveklib::cadcam::kvq drawing;
  torveklib::cadcam::DxfReport report;
  torveklib::cadcam::ReadDxfDrawing(std::string_view(reinterpret_cast<const char*>(data), size),
                                    torveklib::cadcam::DXF_PARAMETA{}, drawing, &report);
  (void)drawing.WriteBytes();
  return 0;
}
