/*
 * Builds arcs, circle data and cone rings in space by solving them in a plane. The three-point
 * functions turn their points into the frame of the common plane, solve the arc there and lift the
 * results back at that plane's height. ArcThrough decides for them whether an arc exists, so they
 * accept and reject the same points. Splitting an arc and making a cone ring start from a known
 * normal instead.
 */
#include "libQorm/math/arc3_construct.h"

#include <cmath>
#include <optional>
#include <vector>

#include "libQorm/math/chord_walk.h"
#include "libQorm/math/tolerance.h"

namespace qorm::math {

namespace {

// The arc through three points in the frame of their plane, when p2 lies off the chord line
// through p1 and p3 and the turned points admit a circle.
bool ArcThrough(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2, const Eigen::Vector3d& p3,
                std::optional<PlaneArcThrough3Points>& plane) {
  // Nearly collinear points are refused before a plane is built from them. `plane` then stays
  // empty, so callers may dereference it only after true. When p1 and p3 coincide, the distance
  // tested is p1 to p2.
  if (IsNearZero(DistancePointToLine3(p1, p3, p2))) return false;
  plane.emplace(p1, p2, p3);
  return plane->ok;
}

}  // namespace

double DistancePointToLine3(const Eigen::Vector3d& a, const Eigen::Vector3d& b,
                            const Eigen::Vector3d& p) {
  const double length = Point3::Distance(a, b);
  if (IsNearZero(length)) return Point3::Distance(a, p);
  // The cross product's length is base times height: a (0,0,0), b (4,0,0), p (1,3,0) give 12 / 4 =
  // 3.
  return (p - a).cross(b - a).norm() / (b - a).norm();
}

double AngleBetween(const Eigen::Vector3d& u, const Eigen::Vector3d& v) {
  const double lengths = u.norm() * v.norm();
  if (lengths == 0) return 0;
  const double q = u.dot(v) / lengths;
  // The rounding also brings a quotient that drifted just past 1 back to 1, where acos would
  // return NaN.
  return std::acos(std::floor(q * 1000000 + 0.5) / 1000000);
}

bool IsArcThroughPoints(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                        const Eigen::Vector3d& p3) {
  std::optional<PlaneArcThrough3Points> plane;
  return ArcThrough(p1, p2, p3, plane);
}

int CircleFrom3Points3D(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                        const Eigen::Vector3d& p3, Point3& centre, double& radius, double& sweep) {
  std::optional<PlaneArcThrough3Points> plane;
  if (!ArcThrough(p1, p2, p3, plane)) return 1;
  centre = plane->ToSpace(plane->arc.centre);
  radius = plane->arc.radius;
  sweep = plane->arc.endAngle - plane->arc.startAngle;
  return 0;
}

int ArcMidPoint3D(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2, const Eigen::Vector3d& p3,
                  Point3& out) {
  std::optional<PlaneArcThrough3Points> plane;
  if (!ArcThrough(p1, p2, p3, plane)) return 1;
  out = plane->ToSpace(plane->arc.GetMidPoint());
  return 0;
}

int DivideArc3Points(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                     const Eigen::Vector3d& p3, Point3Array& out, double chordTolerance) {
  out.points.clear();
  std::optional<PlaneArcThrough3Points> plane;
  if (!ArcThrough(p1, p2, p3, plane)) return 0;
  // The rotation is built once for the arc; each point costs one matrix product.
  const PlaneArcThrough3Points& arc_plane = *plane;
  ForEachArcPoint(
      arc_plane.arc, chordTolerance, [&out](int count) { out.points.reserve(count); },
      [&out, &arc_plane](const Point& p) { out.points.emplace_back(arc_plane.ToSpace(p)); });
  return out.GetCount();
}

void CirclePoints3D(const Line3& axis, Point3Array& out, double slant, double halfAngle) {
  out.points.clear();
  Eigen::Vector3d direction = axis.end - axis.start;
  const double length = direction.norm();
  if (length != 0) direction /= length;
  if (direction.z() < 0) direction = -direction;
  const PlaneFrame frame(direction);
  // The ring is built about the origin and shifted by the apex afterwards. Slant 10 and half angle
  // π/6 give depth -8.66 and radius 5.
  const double depth = -slant * std::cos(halfAngle);
  const Point3 apex = axis.end;
  PointArray ring;
  ArcToPoints(Arc(Point(0, 0), slant * std::sin(halfAngle), 0, kTwoPi), ring, 4.0);
  out.points.reserve(ring.points.size());
  for (const Point& p : ring.points) out.points.emplace_back(frame.ToSpace(p.x, p.y, depth) + apex);
}

int Arc3::Split(double maxSweep, std::vector<Arc3>& out) const {
  out.clear();
  // Both angles are measured in this frame, so a flipped normal would give other points.
  const PlaneFrame frame(normal);  // the arc's own normal, not turned upward
  const Eigen::Vector3d c = frame.ToPlane(centre);
  std::vector<Arc> pieces;
  Arc(Point(c.x(), c.y()), radius, startAngle, endAngle).Split(maxSweep, pieces);
  const auto lift = [&frame, &c](const Point& p) { return frame.ToSpace(p.x, p.y, c.z()); };
  for (const Arc& piece : pieces) {
    const Eigen::Vector3d start = lift(piece.GetStartPoint());
    const Eigen::Vector3d mid = lift(piece.GetMidPoint());
    const Eigen::Vector3d end = lift(piece.GetEndPoint());
    // FromThreePoints returns a degenerate arc instead of failing, so each piece is tested first
    // and the count can fall below the number of plane pieces.
    if (IsArcThroughPoints(start, mid, end)) out.push_back(FromThreePoints(start, mid, end));
  }
  return static_cast<int>(out.size());
}

}  // namespace qorm::math
