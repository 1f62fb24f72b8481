// The segment Line and the normalised infinite line LineABC of the plane.
#pragma once

#include "libQorm/math/point.h"
#include "libQorm/math/tuples.h"

namespace qorm::math {

// A triple of coefficients with exact and tolerant equality.
class ABCd : public qorm::ABC<double> {
 public:
  using qorm::ABC<double>::ABC;

  // True when a, b and c each agree within 1e-6.
  virtual bool IsEqual(const ABCd& other) const;
};

// The directed infinite line a·x + b·y + c = 0 with a² + b² = 1, or the null line (all 0).
// The normal (a, b) points to the left of the direction (b, −a), so a·x + b·y + c is the
// signed distance of a point, positive on the left.
class LineABC : public ABCd {
 public:
  LineABC() = default;
  // The line through p1 and p2, directed from p1 to p2; the null line when p1 and p2 are
  // equal within 1e-6.
  LineABC(const Point& p1, const Point& p2);
  // The line through `p` in the direction `angle` (radians).
  LineABC(const Point& p, double angle);

  // The foot of the perpendicular from `p`; `p` itself for the null line.
  Point Project(const Point& p) const;
};

// Intersects two lines. Returns 1 and writes `out`, or 0 when they are parallel (their
// determinant within 1e-6 of 0, which includes null lines); `out` is then not touched.
int IntersectLineABC(const LineABC& l1, const LineABC& l2, Point& out);

// A segment from `start` to `end` (type code 2). The points may coincide (degenerate).
class Line : public Entity {
 public:
  Point start;
  Point end;

  Line() = default;
  Line(const Point& start_point, const Point& end_point) : start(start_point), end(end_point) {}
  Line(const Line&) = default;
  Line& operator=(const Line&) = default;

  int GetType() const override { return 2; }
  Rect GetRect() const override;
  void Move(double dx, double dy) override;
  void Mirror(const Line& axis) override;
  void Scale(const Point& base, double sx, double sy) override;
  void Rotate(const Point& centre, double angle) override;

  // Moves the segment sideways by `distance`: positive to the left of its direction,
  // negative to the right. A degenerate segment stays where it is.
  void Offset(double distance);
  // The segment moved as by Offset; this segment is unchanged.
  Line GetOffsetLine(double distance) const;
  // The foot of the perpendicular from `p` on the infinite line; `p` for a degenerate segment.
  Point GetFootPoint(const Point& p) const;
  // The distance from `p` to the infinite line through the segment.
  double DistanceToPoint(const Point& p) const;
  // 1 when `p` lies on the segment within 1e-6 (end points included), else 0.
  int IsPointOn(const Point& p) const;
};

}  // namespace qorm::math
