/*
 * Turns points or an angle into lines with a unit normal and answers segment questions through
 * them. A segment stores just its end points, so offsets, foot points and distances each build a
 * LineABC and project onto it. Coincident end points give the null line, whose projection hands
 * the point back unchanged.
 */
#include "libQorm/math/line.h"

#include <cmath>
#include <utility>

#include "libQorm/math/tolerance.h"

namespace qorm::math {

bool ABCd::IsEqual(const ABCd& other) const {
  return IsNear(a, other.a) && IsNear(b, other.b) && IsNear(c, other.c);
}

LineABC::LineABC(const Point& p1, const Point& p2) {
  if (p1.IsEqual(p2)) return;
  const double length = Point::Distance(p1, p2);
  // Dividing by the length makes (a, b) a unit normal on the left: (0, 0) to (2, 0) gives b = 1
  // and c = 0, so (1, 3) evaluates to 3.
  a = -(p2.y - p1.y) / length;
  b = (p2.x - p1.x) / length;
  c = (p2.y * p1.x - p1.y * p2.x) / length;
}

LineABC::LineABC(const Point& p, double angle) {
  angle = ReduceLargeAngle(angle);
  while (angle > kTwoPi || IsNear(angle, kTwoPi)) angle -= kTwoPi;
  const double s = std::sin(angle);
  const double co = std::cos(angle);
  a = -s;
  b = co;
  c = s * p.x - co * p.y;
}

Point LineABC::Project(const Point& p) const {
  const double e = -(a * a + b * b);
  if (IsNearZero(e)) return p;
  const double d = a * p.y - b * p.x;
  return Point((d * b + c * a) / e, (c * b - d * a) / e);
}

int IntersectLineABC(const LineABC& l1, const LineABC& l2, Point& out) {
  const double det = l1.a * l2.b - l2.a * l1.b;
  // With unit normals this is the sine of the angle between the lines, whatever the distance
  // between their defining points.
  if (IsNearZero(det)) return 0;
  out = Point((l2.c * l1.b - l1.c * l2.b) / det, (l1.c * l2.a - l2.c * l1.a) / det);
  return 1;
}

Rect Line::GetRect() const {
  Rect rect(start.x, start.y, end.x, end.y);
  if (IsNear(start.x, end.x)) {
    rect.right = start.x;
  } else if (IsNear(start.y, end.y)) {
    rect.bottom = start.y;
  }
  if (rect.left - rect.right >= kTolerance) std::swap(rect.left, rect.right);
  if (rect.bottom - rect.top >= kTolerance) std::swap(rect.top, rect.bottom);
  return rect;
}

void Line::Move(double dx, double dy) {
  start.Move(dx, dy);
  end.Move(dx, dy);
}

void Line::Mirror(const Line& axis) {
  const Line mirror_axis = axis;  // `axis` may be this segment itself
  start = MirrorPoint(mirror_axis, start);
  end = MirrorPoint(mirror_axis, end);
}

void Line::Scale(const Point& base, double sx, double sy) {
  const Point origin = base;  // `base` may be one of the end points
  start.Scale(origin, sx, sy);
  end.Scale(origin, sx, sy);
}

void Line::Rotate(const Point& centre, double angle) {
  const Point pivot = centre;  // `centre` may be one of the end points
  start = RotatePoint(pivot, angle, start);
  end = RotatePoint(pivot, angle, end);
}

void Line::Offset(double distance) {
  LineABC line(start, end);
  // Lowering c shifts the line to its left: for y = 0 directed along +x, a distance of 2 gives c =
  // −2, hence y = 2.
  line.c -= distance;
  start = line.Project(start);
  end = line.Project(end);
}

Line Line::GetOffsetLine(double distance) const {
  Line moved = *this;
  moved.Offset(distance);
  return moved;
}

Point Line::GetFootPoint(const Point& p) const {
  return LineABC(start, end).Project(p);
}

double Line::DistanceToPoint(const Point& p) const {
  return Point::Distance(p, GetFootPoint(p));
}

int Line::IsPointOn(const Point& p) const {
  // A degenerate segment passes this test for any finite p, as its foot point is p itself; the
  // midpoint test below then decides with a half length of 0.
  if (!IsNearZero(DistanceToPoint(p))) return 0;
  const Point middle((start.x + end.x) * 0.5, (start.y + end.y) * 0.5);
  const double half = Point::Distance(start, end) * 0.5;
  const double from_middle = Point::Distance(p, middle);
  return (from_middle <= half || IsNear(from_middle, half)) ? 1 : 0;
}

}  // namespace qorm::math
