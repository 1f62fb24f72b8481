// The circular arc in space (Arc3) and the plane arc through three points of space.
#pragma once

#include <vector>

#include "libQorm/math/arc.h"
#include "libQorm/math/bounds_box.h"
#include "libQorm/math/plane_frame.h"
#include "libQorm/math/point3.h"
#include "libQorm/math/tolerance.h"

namespace qorm::math {

// An arc in space (type code 3). `startAngle` and `endAngle` are measured in the frame of
// the plane (PlaneFrame of `normal`) and kept in the normal form of NormalizeArcAngles; the
// point at angle a is centre + |radius|·R(n)·(cos a, sin a, 0). A radius above 1e-6 travels
// counter-clockwise about the normal from start to end, any other clockwise from end to
// start. A radius of exactly 0 marks an arc built from three points that admit no circle.
class Arc3 : public Entity3 {
 public:
  Point3 centre;
  double radius = 0;
  double startAngle = 0;
  double endAngle = kTwoPi;
  Eigen::Vector3d normal{0, 0, 1};

  Arc3() = default;
  Arc3(const Arc3&) = default;
  Arc3& operator=(const Arc3&) = default;

  // The arc that starts at p1, passes p2 and ends at p3, in the plane of the three points
  // with the normal turned to z >= 0; the radius is positive when p1 → p2 → p3 turns
  // counter-clockwise seen from the normal's side. When the points admit no circle the arc
  // is degenerate: centre (0, 0, 0), radius 0, angles 0 to 2π, the normal as computed (zero
  // for collinear points).
  static Arc3 FromThreePoints(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                              const Eigen::Vector3d& p3);

  Point3 GetPointAt(double angle) const;
  // The start and the end in the direction of travel.
  Point3 GetStartPoint() const;
  Point3 GetEndPoint() const;
  // The point at the mean of the two angles.
  Point3 GetMidPoint() const;
  // Empties `out` and appends the pieces of at most `maxSweep` radians in the direction of
  // travel, each rebuilt through its start, middle and end point (normal turned to z >= 0);
  // pieces whose points admit no circle are dropped. Returns the number of pieces, 0 for a
  // `maxSweep` not above 1e-6 (defined in libQorm/math/arc3_construct.cpp).
  int Split(double maxSweep, std::vector<Arc3>& out) const;

  int GetType() const override { return 3; }
  // A box that contains the arc: the plane arc's rectangle, its four corners turned into
  // space. For a normal (0, 0, 1) it is the exact box of the arc.
  BoundsBox GetBoundsBox() const override;
  // Only the centre moves.
  void Move(const Size3& offset) override;
  // Rebuilt through its rotated start, middle and end points (FromThreePoints).
  void Rotate(const Point3& centre_point, const Size3& angles) override;
  // Rebuilt through its scaled start, middle and end points, so unequal factors give the
  // circular arc through those points.
  void Scale(const Point3& base, const Size3& factors) override;
  ~Arc3() override = default;
};

// Three points of space turned into the frame of their plane (normal turned to z >= 0) and
// the plane arc through them there. Used by the three-point constructions.
class PlaneArcThrough3Points {
 public:
  PlaneArcThrough3Points(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                         const Eigen::Vector3d& p3);

  // False when the turned points admit no circle (ArcFrom3Points fails); `arc` is then unset.
  bool ok = false;
  Eigen::Vector3d normal;
  PlaneFrame frame;
  Arc arc;
  // The plane-frame z of p1, the height at which plane results go back into space.
  double height = 0;

  // The plane point (x, y) at `height`, turned back into space.
  Eigen::Vector3d ToSpace(const Point& p) const { return frame.ToSpace(p.x, p.y, height); }
};

}  // namespace qorm::math
