// The plain tool record a host hands to the preview: the type code and the fifteen
// dimensions that shape the tool, in the order the preview copies them.
#pragma once

#include <cstdint>

namespace qorx {

struct Tool {
  std::int32_t type = 0;
  double LENGTH = 0.0;
  double SHOLDERLENGTH = 0.0;
  double FLUTELENGTH = 0.0;
  double DIA = 0.0;
  double DIA2 = 0.0;
  double CRAD = 0.0;
  double FLUTEANGLE = 0.0;
  double TAPERANGLE = 0.0;
  double NECKDIA = 0.0;
  double NECKLENGTH = 0.0;
  double NECKTAPERANGLE = 0.0;
  double NECKRAD = 0.0;
  double NECKANGLE = 0.0;
  double SHANKDIA = 0.0;
  double SHANKTAPERANGLE = 0.0;
};

}  // namespace qorx
