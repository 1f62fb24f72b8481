/*
 * Grows an axis-aligned box from points and other boxes, relying on inverted starting corners so
 * that the first point needs no special case.
 */
#include "libQorm/math/bounds_box.h"

namespace qorm::math {

namespace {

bool IsEmptyBox(const BoundsBox& box) {
  return box.min.x() > box.max.x() || box.min.y() > box.max.y() || box.min.z() > box.max.z();
}

}  // namespace

void BoundsBox::Reset() {
  *this = BoundsBox();
}

BoundsBox& BoundsBox::AddPoint(const Eigen::Vector3d& v) {
  for (int i = 0; i < 3; ++i) {
    // Two separate tests, not an else: the first point must replace both corners.
    if (min[i] > v[i]) min[i] = v[i];
    if (v[i] > max[i]) max[i] = v[i];
  }
  return *this;
}

Size3 BoundsBox::GetSize() const {
  return Size3(max.x() - min.x(), max.y() - min.y(), max.z() - min.z());
}

BoundsBox& BoundsBox::AddBox(const BoundsBox& other) {
  // Adding the corners of an empty box would stretch this one to ±999999999.
  if (IsEmptyBox(other)) return *this;
  AddPoint(other.min);
  return AddPoint(other.max);
}

Point3 BoundsBox::GetCenter() const {
  return (max - min) * 0.5 + min;
}

bool BoundsBox::IsValid() const {
  constexpr double kTolerance = 1e-6;
  for (int i = 0; i < 3; ++i) {
    // The negated comparison also rejects NaN. A box inverted by 5e-7 passes here, yet AddBox
    // ignores it as empty.
    if (!(max[i] - min[i] >= -kTolerance)) return false;
  }
  return true;
}

}  // namespace qorm::math
