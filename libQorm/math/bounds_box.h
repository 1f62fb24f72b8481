// The axis-aligned 3D bounds box, empty at ±999999999.
#pragma once

#include "libQorm/math/point3.h"

namespace qorm::math {

// An axis-aligned box of its minimum and maximum corner. A box is empty when min > max on
// some axis; a new box is the empty box min = (999999999, ...), max = (−999999999, ...).
class BoundsBox {
 public:
  static constexpr double kEmptyMin = 999999999.0;
  static constexpr double kEmptyMax = -999999999.0;

  Point3 min{kEmptyMin, kEmptyMin, kEmptyMin};
  Point3 max{kEmptyMax, kEmptyMax, kEmptyMax};

  BoundsBox() = default;
  BoundsBox(const BoundsBox&) = default;
  BoundsBox& operator=(const BoundsBox&) = default;
  virtual ~BoundsBox() = default;

  // Back to the empty box.
  void Reset();
  // Widens the box to hold `v`; the first point added to an empty box becomes both corners.
  BoundsBox& AddPoint(const Eigen::Vector3d& v);
  // Widens the box to hold `other`; an empty `other` (min > max on any axis) is ignored.
  BoundsBox& AddBox(const BoundsBox& other);
  // The middle of the box per axis; (0, 0, 0) for the empty box.
  Point3 GetCenter() const;
  // Max minus min per axis; negative on every axis of the empty box.
  Size3 GetSize() const;
  // True when the maximum corner is not below the minimum corner on any axis, equality judged
  // within 1e-6; the empty box is not valid.
  bool IsValid() const;
};

}  // namespace qorm::math
