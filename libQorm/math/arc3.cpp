#include "libQorm/math/arc3.h"

#include <cmath>

namespace qorm::math {

namespace {

Eigen::Vector3d UpwardPlaneNormal(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                                  const Eigen::Vector3d& p3) {
  const Eigen::Vector3d n = PlaneNormal(p1, p2, p3);
  return n.z() < 0 ? Eigen::Vector3d(-n) : n;
}

Point PlanePoint(const Eigen::Vector3d& p) {
  return Point(p.x(), p.y());
}

// Moves the arc's start, middle and end point with `move` and rebuilds the arc through them;
// when they admit no circle the arc takes the degenerate result as it is.
template <typename Move>
void RebuildThroughMovedPoints(Arc3& arc, Move&& move) {
  Point3 points[3] = {arc.GetStartPoint(), arc.GetMidPoint(), arc.GetEndPoint()};
  for (Point3& p : points) move(p);
  arc = Arc3::FromThreePoints(points[0], points[1], points[2]);
}

}  // namespace

PlaneArcThrough3Points::PlaneArcThrough3Points(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                                               const Eigen::Vector3d& p3)
    : normal(UpwardPlaneNormal(p1, p2, p3)), frame(normal) {
  const Eigen::Vector3d q1 = frame.ToPlane(p1);
  height = q1.z();
  ok = ArcFrom3Points(PlanePoint(q1), PlanePoint(frame.ToPlane(p2)), PlanePoint(frame.ToPlane(p3)),
                      arc) == 0;
}

Arc3 Arc3::FromThreePoints(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                           const Eigen::Vector3d& p3) {
  const PlaneArcThrough3Points plane(p1, p2, p3);
  Arc3 arc;
  arc.normal = plane.normal;
  if (!plane.ok) return arc;  // degenerate: centre 0, radius 0, angles 0 to 2π
  arc.centre = plane.ToSpace(plane.arc.centre);
  arc.radius = plane.arc.radius;
  arc.startAngle = plane.arc.startAngle;
  arc.endAngle = plane.arc.endAngle;
  return arc;
}

Point3 Arc3::GetPointAt(double angle) const {
  const PlaneFrame frame(normal);
  const double r = std::abs(radius);
  const Eigen::Vector3d c = frame.ToPlane(centre);
  return frame.ToSpace(c + Eigen::Vector3d(r * std::cos(angle), r * std::sin(angle), 0));
}

Point3 Arc3::GetStartPoint() const {
  return GetPointAt(DirectionOf(radius) > 0 ? startAngle : endAngle);
}

Point3 Arc3::GetEndPoint() const {
  return GetPointAt(DirectionOf(radius) > 0 ? endAngle : startAngle);
}

Point3 Arc3::GetMidPoint() const {
  return GetPointAt((startAngle + endAngle) / 2);
}

BoundsBox Arc3::GetBoundsBox() const {
  const PlaneFrame frame(normal);
  const Eigen::Vector3d c = frame.ToPlane(centre);
  const Rect rect = Arc(Point(c.x(), c.y()), radius, startAngle, endAngle).GetRect();
  // Each corner of the plane rectangle turned into space: their box holds the turned
  // rectangle, which holds the arc, whatever the tilt of the plane.
  BoundsBox box;
  for (const double x : {rect.left, rect.right}) {
    for (const double y : {rect.bottom, rect.top}) box.AddPoint(frame.ToSpace(x, y, c.z()));
  }
  return box;
}

void Arc3::Move(const Size3& offset) {
  centre.Move(offset);
}

void Arc3::Rotate(const Point3& centre_point, const Size3& angles) {
  const Point3 pivot = centre_point;  // may be this arc's own centre
  RebuildThroughMovedPoints(*this, [&pivot, &angles](Point3& p) { p.Rotate(pivot, angles); });
}

void Arc3::Scale(const Point3& base, const Size3& factors) {
  const Point3 origin = base;  // may be this arc's own centre
  RebuildThroughMovedPoints(*this, [&origin, &factors](Point3& p) { p.Scale(origin, factors); });
}

}  // namespace qorm::math
