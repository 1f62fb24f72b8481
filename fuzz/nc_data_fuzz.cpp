// Fuzz target: the G-code reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/nc_data.h"

// Parses the input from a memory stream and drops the paths unchecked, so only a crash, hang or
// escaping exception fails a run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Passing the size keeps NUL bytes, which would otherwise end the text early.
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<lumivane::PathObject> paths;
  lumivane::ParseNcData(qorm::math::Point3(0, 0, 0), in, "fuzz.nc", paths);
  return 0;
}
