// Numbers the viewer can draw: its drawing arrays and bounds shown on screen are floats.
#pragma once

#include <cmath>
#include <limits>

namespace lumivane {

// True when `v` is a finite number a float holds without overflowing (|v| <= FLT_MAX). A
// coordinate beyond that range would draw as infinity, so the readers treat it as they treat
// NaN or infinity.
inline bool IsDrawable(double v) {
  return std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

// The same for every component of a vector or point.
template <typename Vector>
bool IsDrawableVector(const Vector& v) {
  for (int i = 0; i < v.size(); ++i) {
    if (!IsDrawable(v[i])) return false;
  }
  return true;
}

}  // namespace lumivane
