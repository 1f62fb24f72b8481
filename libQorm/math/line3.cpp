#include "libQorm/math/line3.h"

namespace qorm::math {

BoundsBox Line3::GetBoundsBox() const {
  BoundsBox box;
  box.AddPoint(start);
  box.AddPoint(end);
  return box;
}

void Line3::Move(const Size3& offset) {
  start.Move(offset);
  end.Move(offset);
}

void Line3::Rotate(const Point3& centre, const Size3& angles) {
  const Point3 pivot = centre;  // `centre` may be one of the end points
  start.Rotate(pivot, angles);
  end.Rotate(pivot, angles);
}

void Line3::Scale(const Point3& base, const Size3& factors) {
  const Point3 origin = base;  // `base` may be one of the end points
  start.Scale(origin, factors);
  end.Scale(origin, factors);
}

}  // namespace qorm::math
