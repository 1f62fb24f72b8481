// The segment in space (Line3).
#pragma once

#include "libQorm/math/bounds_box.h"
#include "libQorm/math/point3.h"

namespace qorm::math {

// A segment from `start` to `end` in space (type code 2). None of the operations can fail.
class Line3 : public Entity3 {
 public:
  Point3 start;
  Point3 end;

  Line3() = default;
  Line3(const Point3& start_point, const Point3& end_point) : start(start_point), end(end_point) {}
  Line3(const Line3&) = default;
  Line3& operator=(const Line3&) = default;

  int GetType() const override { return 2; }
  // The box of both end points.
  BoundsBox GetBoundsBox() const override;
  void Move(const Size3& offset) override;
  // Both points rotate with RotatePoint3.
  void Rotate(const Point3& centre, const Size3& angles) override;
  void Scale(const Point3& base, const Size3& factors) override;
  ~Line3() override = default;
};

}  // namespace qorm::math
