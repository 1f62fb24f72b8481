/*
 * Computes points, bounding boxes, pieces and transforms of circular arcs. An arc is held as a
 * counter-clockwise angle span, with the direction of travel kept only in the sign of the radius,
 * so code that needs the travel order looks at that sign. The methods rely on the normal form of
 * the angles, and operations that change the angles restore it through NormalizeArcAngles. Scaling
 * instead moves points of the arc and rebuilds it with CircleFrom3Points or ArcFrom3Points, which
 * also find the new direction.
 */
#include "libQorm/math/arc.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "libQorm/math/line.h"

namespace qorm::math {

namespace {

// Quadrant 1 to 4 of an angle in [0, 2π); a value within 1e-6 of a boundary belongs to the
// lower quadrant.
int Quadrant(double angle) {
  for (int q = 1; q < 4; ++q) {
    const double boundary = q * kPi / 2;
    if (angle < boundary || IsNear(angle, boundary)) return q;
  }
  return 4;
}

}  // namespace

void NormalizeArcAngles(double& start, double& end) {
  // The order matters: the end is first brought to within one turn above the start, then both move
  // together so that the sweep is kept. From 5π and 0 the end climbs to 6π, and the pair then
  // drops to π and 2π.
  start = ReduceLargeAngle(start);
  end = ReduceLargeAngle(end);
  while (end < start || IsNear(end, start)) end += kTwoPi;
  while (end - start > kTwoPi && !IsNear(end - start, kTwoPi)) end -= kTwoPi;
  while (start < 0 && !IsNearZero(start)) {
    start += kTwoPi;
    end += kTwoPi;
  }
  while (start > kTwoPi || IsNear(start, kTwoPi)) {
    start -= kTwoPi;
    end -= kTwoPi;
  }
}

Arc::Arc(const Point& centre_point, double signed_radius, double start_angle, double end_angle)
    : centre(centre_point), radius(signed_radius), startAngle(start_angle), endAngle(end_angle) {
  NormalizeArcAngles(startAngle, endAngle);
}

Point Arc::GetPointAt(double angle) const {
  const double r = std::abs(radius);
  return Point(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
}

Point Arc::GetStartPoint() const {
  // The angles are stored counter-clockwise, so clockwise travel begins at the end angle. With
  // radius -5 and angles 0 to π/2 the start point lies straight above the centre.
  return GetPointAt(DirectionOf(radius) > 0 ? startAngle : endAngle);
}

Point Arc::GetEndPoint() const {
  return GetPointAt(DirectionOf(radius) > 0 ? endAngle : startAngle);
}

Point Arc::GetMidPoint() const {
  // The mean works across angle 0 as well, because the end is kept above the start: 3π/2 and 5π/2
  // give 2π, the rightmost point.
  return GetPointAt((startAngle + endAngle) / 2);
}

bool Arc::IsFullCircle() const {
  return IsNear(endAngle - startAngle, kTwoPi);
}

int Arc::IsPointOn(const Point& p) const {
  if (!IsNear(Point::Distance(centre, p), std::abs(radius))) return 0;
  double angle = Point::Angle(centre, p);
  // The end can lie beyond 2π, so an angle a full turn or more behind it is raised by one turn.
  // For the span 3π/2 to 5π/2, a point at π/4 is 9π/4 behind the end, becomes 9π/4 and is found
  // inside.
  const double behind_end = endAngle - angle;
  if (behind_end > kTwoPi || IsNear(behind_end, kTwoPi)) angle += kTwoPi;
  const bool after_start = angle >= startAngle || IsNear(angle, startAngle);
  const bool before_end = angle <= endAngle || IsNear(angle, endAngle);
  return (after_start && before_end) ? 1 : 0;
}

int Arc::Split(double maxSweep, std::vector<Arc>& out) const {
  out.clear();
  // A piece within the tolerance of no sweep would read as a full circle, and a sweep of 0
  // or less would never reach the end.
  if (!(maxSweep > kTolerance) || !std::isfinite(startAngle) || !std::isfinite(endAngle)) {
    return 0;
  }
  if (DirectionOf(radius) > 0) {
    // `current` keeps counting in the arc's own angles although each piece is normalised. Cutting
    // 3π/2 to 5π/2 by π/2 stores the second piece as 0 to π/2, but the loop still compares 5π/2
    // with the end.
    for (double current = startAngle;;) {
      const double upper = std::min(endAngle, current + maxSweep);
      out.emplace_back(centre, radius, current, upper);
      if (IsNear(upper, endAngle)) break;
      current = upper;
    }
  } else {
    // Clockwise travel starts at the end angle, so the pieces are cut downwards to come out in
    // travel order.
    for (double current = endAngle;;) {
      const double lower = std::max(startAngle, current - maxSweep);
      out.emplace_back(centre, radius, lower, current);
      if (IsNear(lower, startAngle)) break;
      current = lower;
    }
  }
  return static_cast<int>(out.size());
}

Rect Arc::GetRect() const {
  const double r = std::abs(radius);
  if (IsFullCircle()) return Rect(centre.x - r, centre.y + r, centre.x + r, centre.y - r);

  double end = endAngle;
  bool wrapped = false;
  // Quadrant expects an angle below 2π. `wrapped` remembers that the span reached or crossed the
  // positive x axis, which the reduced angle no longer shows.
  if (end > kTwoPi || IsNear(end, kTwoPi)) {
    end -= kTwoPi;
    wrapped = true;
  }
  const int start_quadrant = Quadrant(startAngle);
  const int end_quadrant = Quadrant(end);
  // Returning to the starting quadrant past angle 0 means crossing all four axis directions. From
  // 80° to 370° both ends are in quadrant 1, and the box is that of the whole circle. Without a
  // wrap the two end points are enough, and the loop below does nothing.
  if (start_quadrant == end_quadrant && wrapped) {
    return Rect(centre.x - r, centre.y + r, centre.x + r, centre.y - r);
  }

  // The box of the two end points, as offsets from the centre...
  Rect box(r * std::cos(startAngle), r * std::sin(startAngle), r * std::cos(endAngle),
           r * std::sin(endAngle));
  // The end points come in no fixed order, so the corners are sorted first. The top is the larger
  // y.
  if (box.left - box.right >= kTolerance) std::swap(box.left, box.right);
  if (box.bottom - box.top >= kTolerance) std::swap(box.top, box.bottom);
  // ...widened to the circle at each axis direction that the span passes: leaving quadrant
  // q crosses the direction q·π/2 (π/2 top, π left, 3π/2 bottom, 2π right).
  for (int q = start_quadrant; q != end_quadrant; q = q % 4 + 1) {
    // From 45° to 200° the quadrants are 1 and 3, so the top and the left are widened and the
    // other two sides keep the end points' values.
    switch (q) {
      case 1:
        box.top = r;
        break;
      case 2:
        box.left = -r;
        break;
      case 3:
        box.bottom = -r;
        break;
      default:
        box.right = r;
        break;
    }
  }
  return Rect(centre.x + box.left, centre.y + box.top, centre.x + box.right, centre.y + box.bottom);
}

void Arc::Move(double dx, double dy) {
  centre.Move(dx, dy);
}

void Arc::Mirror(const Line& axis) {
  // Both points must be taken before the centre changes, because GetPointAt measures from it.
  const Point start_point = GetStartAnglePoint();
  const Point end_point = GetEndAnglePoint();
  radius = -radius;
  centre = MirrorPoint(axis, centre);
  if (IsFullCircle()) return;
  // Reflection reverses the sense of rotation, so the mirrored end-angle point now opens the
  // counter-clockwise span.
  startAngle = Point::Angle(centre, MirrorPoint(axis, end_point));
  // Mirroring the span 0 to π/2 in a vertical axis through the centre gives π/2 to π.
  endAngle = Point::Angle(centre, MirrorPoint(axis, start_point));
  NormalizeArcAngles(startAngle, endAngle);
}

void Arc::Scale(const Point& base, double sx, double sy) {
  if (IsFullCircle()) {
    // The start and end point of a full circle coincide: take three points a third of a
    // turn apart in the direction of travel.
    const double step = (DirectionOf(radius) > 0 ? 1.0 : -1.0) * kTwoPi / 3;
    // Stepping in the direction of travel lets CircleFrom3Points recover the sign of the radius. A
    // factor that is negative on one axis reverses the turn and so flips the sign.
    Point points[3] = {GetPointAt(startAngle), GetPointAt(startAngle + step),
                       GetPointAt(startAngle + 2 * step)};
    for (Point& p : points) p.Scale(base, sx, sy);
    CircleFrom3Points(points[0], points[1], points[2], *this);
    return;
  }
  // All three points are read before the arc is overwritten. The middle one tells the rebuilt arc
  // which way round to go.
  Point start_point = GetStartPoint();
  Point mid_point = GetMidPoint();
  Point end_point = GetEndPoint();
  start_point.Scale(base, sx, sy);
  mid_point.Scale(base, sx, sy);
  end_point.Scale(base, sx, sy);
  ArcFrom3Points(start_point, mid_point, end_point, *this);
}

void Arc::Rotate(const Point& centre_point, double angle) {
  centre = RotatePoint(centre_point, angle, centre);
  // Turning a full circle only moves its centre, so its angles are left as they are.
  if (IsFullCircle()) return;
  startAngle += angle;
  endAngle += angle;
  NormalizeArcAngles(startAngle, endAngle);
}

int CircleFrom3Points(const Point& p1, const Point& p2, const Point& p3, Arc& out) {
  if (p1.IsEqual(p2) || p2.IsEqual(p3) || p1.IsEqual(p3)) return 1;
  const Point mid12((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
  const Point mid23((p2.x + p3.x) / 2, (p2.y + p3.y) / 2);
  // Each bisector passes through the middle of a chord at a right angle to it, and the two meet at
  // the centre. For collinear points they are parallel and have no intersection.
  const LineABC bisector12(mid12, Point::Angle(p1, p2) + kPi / 2);
  const LineABC bisector23(mid23, Point::Angle(p2, p3) + kPi / 2);
  Point centre;
  if (IntersectLineABC(bisector12, bisector23, centre) == 0) return 1;
  double radius = Point::Distance(centre, p1);
  // The sum is twice the signed area of the triangle. For (1,0), (0,1), (-1,0) it is 2,
  // counter-clockwise; in reverse order it is -2 and the radius turns negative.
  if ((p1.x - p3.x) * p2.y + (p3.x - p2.x) * p1.y + (p2.x - p1.x) * p3.y < 0) radius = -radius;
  out = Arc(centre, radius, 0, kTwoPi);
  return 0;
}

int ArcFrom3Points(const Point& p1, const Point& p2, const Point& p3, Arc& out) {
  // Works on a local circle, so `out` is still untouched if the points admit none.
  Arc circle;
  if (CircleFrom3Points(p1, p2, p3, circle) != 0) return 1;
  double start = Point::Angle(circle.centre, p1);
  double end = Point::Angle(circle.centre, p3);
  // The stored span is counter-clockwise, so a clockwise arc swaps its ends. From (0,1) to (1,0)
  // clockwise about the origin, π/2 and 0 become 0 and π/2.
  if (DirectionOf(circle.radius) < 0) std::swap(start, end);
  NormalizeArcAngles(start, end);
  out.centre = circle.centre;
  out.radius = circle.radius;
  out.startAngle = start;
  out.endAngle = end;
  return 0;
}

}  // namespace qorm::math
