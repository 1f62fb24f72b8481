#include "libQorm/math/intersect.h"

#include <cmath>
#include <utility>

#include "libQorm/math/tolerance.h"

namespace qorm::math {

namespace {

// Wings of an arrow head at `tip` from the circle of radius −length about the tip cut by
// the line along the shaft: the first solution lies `length` back along the line.
void ArrowWings(const LineABC& shaft, const Point& tip, double length, double angle, Line& out) {
  PointPair solutions;
  if (IntersectLineABCArc(shaft, Arc(tip, -length, 0, kTwoPi), solutions) == 2) {
    out.start = RotatePoint(tip, angle, solutions[0]);
    out.end = RotatePoint(tip, -angle, solutions[0]);
  } else {
    out.start = tip;
    out.end = tip;
  }
}

// Copies the first `n` candidates that `keep` accepts to `out`, in order from the first slot
// on, and returns how many it copied.
template <typename Keep>
int KeepCandidates(const PointPair& candidates, int n, Keep keep, PointPair& out) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (keep(candidates[i])) out[count++] = candidates[i];
  }
  return count;
}

bool IsOnCircle(const Point& p, const Point& centre, double radius) {
  return IsNear(Point::Distance(p, centre), radius);
}

}  // namespace

int IntersectLines(const Line& s1, const Line& s2, Point& out) {
  return IntersectLineABC(LineABC(s1.start, s1.end), LineABC(s2.start, s2.end), out);
}

int IntersectSegments(const Line& s1, const Line& s2, Point& out) {
  if (IntersectLines(s1, s2, out) == 0) return 0;
  return (s1.IsPointOn(out) && s2.IsPointOn(out)) ? 1 : 0;
}

int IntersectLineABCArc(const LineABC& line, const Arc& arc, PointPair& out) {
  const double a = line.a, b = line.b, c = line.c;
  const Point foot(-a * c, -b * c);  // foot of the perpendicular from the origin
  const double rx = arc.centre.x - foot.x;
  const double ry = arc.centre.y - foot.y;
  const double g = a * rx + b * ry;  // signed distance of the centre from the line
  const double d = std::abs(arc.radius) - std::abs(g);
  if (d < 0 && !IsNearZero(d)) return 0;
  const double t = b * rx - a * ry;  // position of the centre along the direction (b, −a)
  if (IsNearZero(d)) {
    out[0] = Point(foot.x + t * b, foot.y - t * a);
    return 1;
  }
  const double m = std::sqrt(std::abs(arc.radius * arc.radius - g * g)) * DirectionOf(arc.radius);
  const Point first(foot.x + (t + m) * b, foot.y - (t + m) * a);
  const Point second(foot.x + (t - m) * b, foot.y - (t - m) * a);
  out[0] = first;
  if (first.IsEqual(second)) return 1;
  out[1] = second;
  return 2;
}

int IntersectLineCircle(const Line& segment, const Arc& arc, PointPair& out) {
  return IntersectLineABCArc(LineABC(segment.start, segment.end), arc, out);
}

int IntersectLineArc(const Line& segment, const Arc& arc, PointPair& out) {
  PointPair candidates;
  const int n = IntersectLineCircle(segment, arc, candidates);
  return KeepCandidates(
      candidates, n, [&](const Point& p) { return segment.IsPointOn(p) && arc.IsPointOn(p); }, out);
}

int IntersectCircles(const Arc& a1, const Arc& a2, PointPair& out) {
  const Point& c1 = a1.centre;
  const Point& c2 = a2.centre;
  const double d = Point::Distance(c1, c2);
  const double r1 = std::abs(a1.radius);
  const double r2 = std::abs(a2.radius);
  if (IsNearZero(d)) return 0;

  // Touching is tested before "apart": circles that touch within the tolerance but lie
  // apart by a rounding error still give their contact point.
  if (IsNear(d, r1 + r2) || IsNear(d + r1, r2) || IsNear(d + r2, r1)) {
    PointPair solutions;
    const int n = IntersectLineABCArc(LineABC(c1, c2), Arc(c1, r1, 0, kTwoPi), solutions);
    if (n == 0) return 0;
    Point contact = solutions[0];  // towards c2
    if (n == 2 && !(IsOnCircle(contact, c1, r1) && IsOnCircle(contact, c2, r2))) {
      contact = solutions[1];
    }
    out[0] = contact;
    out[1] = contact;
    return 1;
  }
  if (d > r1 + r2 || r2 > d + r1 || r1 > d + r2) return 0;

  const double dx = c2.x - c1.x;
  const double dy = c2.y - c1.y;
  const double dd = d * d;
  const double radii = r2 * r2 - r1 * r1;
  const double o = 2 * (r1 * r1 + r2 * r2) * dd - dd * dd - radii * radii;
  if (o < 0 && !IsNearZero(o)) return 0;
  const double k = 0.5 - radii * 0.5 / dd;
  const Point base(c1.x + k * dx, c1.y + k * dy);
  if (IsNearZero(o)) {
    out[0] = base;
    out[1] = base;
    return 1;
  }
  const double w = std::sqrt(o) * 0.5 / dd;
  Point first(base.x - w * dy, base.y + w * dx);  // left of c1 → c2
  Point second(base.x + w * dy, base.y - w * dx);
  if (DirectionOf(a1.radius) != DirectionOf(a2.radius)) std::swap(first, second);
  out[0] = first;
  out[1] = second;
  return 2;
}

int IntersectArcs(const Arc& a1, const Arc& a2, PointPair& out) {
  PointPair candidates;
  const int n = IntersectCircles(a1, a2, candidates);
  return KeepCandidates(
      candidates, n, [&](const Point& p) { return a1.IsPointOn(p) && a2.IsPointOn(p); }, out);
}

int CirclesThroughTwoPoints(const Point& p1, const Point& p2, double radius,
                            std::vector<Arc>& out) {
  out.clear();
  const double r = std::abs(radius);
  PointPair centres;
  const int n = IntersectCircles(Arc(p1, r, 0, kTwoPi), Arc(p2, r, 0, kTwoPi), centres);
  for (int i = 0; i < n; ++i) out.emplace_back(centres[i], r, 0, kTwoPi);
  return out.empty() ? 1 : 0;
}

int ArcsFromTwoPointsRadius(const Point& p1, const Point& p2, double radius,
                            std::vector<Arc>& out) {
  std::vector<Arc> circles;
  CirclesThroughTwoPoints(p1, p2, radius, circles);
  out.clear();
  // A radius within the tolerance of 0 counts as counter-clockwise here.
  const bool counter_clockwise = DirectionOf(radius) >= 0;
  for (const Arc& circle : circles) {
    const double a1 = Point::Angle(circle.centre, p1);
    const double a2 = Point::Angle(circle.centre, p2);
    if (counter_clockwise) {
      out.emplace_back(circle.centre, radius, a1, a2);
    } else {
      out.emplace_back(circle.centre, radius, a2, a1);
    }
  }
  return out.empty() ? 1 : 0;
}

void GetArrowHead(const Line& segment, double length, double angle, Line& out) {
  const Point tip = segment.end;  // `out` may be `segment` itself
  ArrowWings(LineABC(segment.start, tip), tip, length, angle, out);
}

void GetArcArrowHead(const Arc& arc, double length, double angle, Line& out) {
  const Point tip = arc.GetEndPoint();
  // The tangent in the direction of travel at the travel end.
  const double direction =
      DirectionOf(arc.radius) > 0 ? arc.endAngle + kPi / 2 : arc.startAngle - kPi / 2;
  ArrowWings(LineABC(tip, direction), tip, length, angle, out);
}

int SideOfLine(const Point& a, const Point& b, const Point& p) {
  const LineABC line(a, b);
  const double v = line.a * p.x + line.b * p.y + line.c;
  if (IsNearZero(v)) return 0;
  return v > 0 ? 1 : -1;
}

}  // namespace qorm::math
