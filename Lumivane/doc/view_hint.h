// The update hint through which every part of the viewer tells the 3D view what to rebuild.
#pragma once

#include <cstdint>
#include <string>

#include "libQorm/math/point3.h"

namespace lumivane {

// One update hint. `code` says what the view rebuilds; `object` carries a point index for
// code 20; position, orientation and feed are filled only for code 16 (the simulation point
// the point editor shows); `text` names an object by its uuID where a code needs one.
struct VW_HINT {
  int code = 0;
  std::intptr_t object = 0;
  int reserved = 0;  // always 0; no view reads it
  double feed = 0.0;
  qorm::math::Point3 position{0.0, 0.0, 0.0};
  double i = 0.0;
  double j = 0.0;
  double k = 0.0;
  std::wstring text;
};

// The receiver of the document's hints (the 3D view, or a recording fake in tests).
class HintSink {
 public:
  virtual ~HintSink() = default;
  virtual void OnHint(const VW_HINT& hint) = 0;
};

}  // namespace lumivane
