/*
 * Measures, compares and transforms plane points, treating coordinates within the tolerance as
 * equal. Distance and Angle return 0 for coincident points before they divide. Mirror and Rotate
 * assign a point returned by value, so an axis or centre holding this very point is read intact.
 */
#include "libQorm/math/point.h"

#include <algorithm>
#include <cmath>

#include "libQorm/math/line.h"
#include "libQorm/math/tolerance.h"

namespace qorm::math {

bool Size2::IsEqual(const Size2& other) const {
  return IsNear(x, other.x) && IsNear(y, other.y);
}

bool Point::IsEqual(const Point& other) const {
  return IsNear(x, other.x) && IsNear(y, other.y);
}

double Point::Distance(const Point& a, const Point& b) {
  if (a.IsEqual(b)) return 0.0;
  const double dx = std::abs(b.x - a.x);
  const double dy = std::abs(b.y - a.y);
  const double larger = std::max(dx, dy);
  // The early return keeps `larger` above 0, and the ratio avoids squaring big differences: for 3
  // and 4 it is 0.75, giving 4 · 1.25 = 5.
  const double ratio = std::min(dx, dy) / larger;
  return larger * std::sqrt(1.0 + ratio * ratio);
}

double Point::Angle(const Point& from, const Point& to) {
  if (from.IsEqual(to)) return 0.0;
  if (IsNear(from.x, to.x)) {
    return (from.y - to.y >= kTolerance) ? 1.5 * kPi : 0.5 * kPi;
  }
  const double theta = std::atan((to.y - from.y) / (to.x - from.x));
  if (from.x > to.x) return theta + kPi;
  // From the origin, (1, −1) gives −π/4, raised here to 7π/4; a drop below the tolerance keeps its
  // tiny negative angle.
  if (from.y - to.y >= kTolerance) return theta + kTwoPi;
  return theta;
}

Rect Point::GetRect() const {
  return Rect(x, y, x, y);
}

void Point::Move(double dx, double dy) {
  x += dx;
  y += dy;
}

void Point::Mirror(const Line& axis) {
  *this = MirrorPoint(axis, *this);
}

void Point::Scale(const Point& base, double sx, double sy) {
  x = (x - base.x) * sx + base.x;
  y = (y - base.y) * sy + base.y;
}

void Point::Rotate(const Point& centre, double angle) {
  *this = RotatePoint(centre, angle, *this);
}

Point RotatePoint(const Point& centre, double angle, const Point& p) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double dx = p.x - centre.x;
  const double dy = p.y - centre.y;
  return Point(dx * c - dy * s + centre.x, dx * s + dy * c + centre.y);
}

Point MirrorPoint(const Line& axis, const Point& p) {
  const Point& a = axis.start;
  const Point& b = axis.end;
  // A vertical axis has no finite slope, so just x is reflected: 5 about x = 2 gives −1.
  if (IsNear(a.x, b.x)) return Point(2.0 * a.x - p.x, p.y);
  const double m = (b.y - a.y) / (b.x - a.x);
  const double k = a.y - m * a.x;
  const double m2 = m * m;
  return Point((2.0 * m * (p.y - k) - (m2 - 1.0) * p.x) / (m2 + 1.0),
               ((p.y - k) * (m2 - 1.0) + 2.0 * m * p.x) / (m2 + 1.0) + k);
}

int PixelDistance(const qorm::XY<int>& a, const qorm::XY<int>& b) {
  // The cast drops the fraction: (0, 0) to (1, 1) is 1.41 and gives 1.
  return static_cast<int>(Point::Distance(Point(a.x, a.y), Point(b.x, b.y)));
}

}  // namespace qorm::math
