// Plane arcs: the Arc entity, angle normalisation, circles and arcs through three points.
#pragma once

#include <vector>

#include "libQorm/math/point.h"
#include "libQorm/math/tolerance.h"

namespace qorm::math {

class Vertex;

// Brings an arc's angle pair into normal form: start in [0, 2π) and end in
// (start, start + 2π], so equal angles give a full circle. The loops run turn by turn, so a
// start within 1e-6 below 0 stays there. Angles beyond 1000 turns are first reduced with
// fmod; non-finite angles come back as NaN.
void NormalizeArcAngles(double& start, double& end);

// A circular arc (type code 3). The angles always give the counter-clockwise span from
// `startAngle` to `endAngle`; the sign of `radius` is the direction of travel: above 1e-6
// counter-clockwise from start to end, otherwise clockwise from end to start. A sweep within
// 1e-6 of 2π is a full circle. Points are computed with |radius|.
class Arc : public Entity {
 public:
  Point centre;
  double radius = 0;
  double startAngle = 0;
  double endAngle = kTwoPi;

  Arc() = default;
  // The arc of the four fields; the angles are normalised.
  Arc(const Point& centre_point, double signed_radius, double start_angle, double end_angle);
  // The arc of the polygon edge from `previous` to `arc_vertex` (Vertex is in
  // libQorm/math/poly.h): the arc vertex's centre and signed radius, from the previous
  // position to the arc vertex's position in the direction of the radius (a radius within
  // 1e-6 of 0 counts as counter-clockwise). Never fails.
  Arc(const Vertex& previous, const Vertex& arc_vertex);
  Arc(const Arc&) = default;
  Arc& operator=(const Arc&) = default;

  // centre + |radius|·(cos angle, sin angle).
  Point GetPointAt(double angle) const;
  Point GetStartAnglePoint() const { return GetPointAt(startAngle); }
  Point GetEndAnglePoint() const { return GetPointAt(endAngle); }
  // The start and the end in the direction of travel.
  Point GetStartPoint() const;
  Point GetEndPoint() const;
  // The point at the mean of the two angles.
  Point GetMidPoint() const;
  // True when the sweep is within 1e-6 of 2π.
  bool IsFullCircle() const;
  // 1 when `p` lies on the arc within 1e-6 (radially and in angle), else 0.
  int IsPointOn(const Point& p) const;
  // Cuts the arc into pieces of at most `maxSweep` radians that follow each other in the
  // direction of travel; only the last may be shorter. Each piece keeps the centre and the
  // signed radius, and its angles are normalised. Empties `out` first and returns the
  // number of pieces. Returns 0 (nothing cut) for a `maxSweep` not greater than 1e-6 or
  // for angles that are not finite.
  int Split(double maxSweep, std::vector<Arc>& out) const;

  int GetType() const override { return 3; }
  Rect GetRect() const override;
  // The centre moves; the angles stay.
  void Move(double dx, double dy) override;
  // The reflected arc travels the other way (the radius changes sign).
  void Mirror(const Line& axis) override;
  // Rebuilt through its scaled start, middle and end points, so unequal factors give the
  // circular arc through those points; a full circle through three scaled points of its
  // circle. When the scaled points admit no circle the arc stays unchanged.
  void Scale(const Point& base, double sx, double sy) override;
  void Rotate(const Point& centre_point, double angle) override;
};

// The circle through three points: 0 on success with `out` set to the centre, the radius
// (negative when p1 → p2 → p3 turns clockwise), start 0 and end 2π. Returns 1 and leaves
// `out` untouched when two points are equal within 1e-6 or the points are collinear.
int CircleFrom3Points(const Point& p1, const Point& p2, const Point& p3, Arc& out);

// The arc that starts at p1, passes p2 and ends at p3: 0 on success, or 1 with `out`
// untouched when no circle passes through the three points.
int ArcFrom3Points(const Point& p1, const Point& p2, const Point& p3, Arc& out);

}  // namespace qorm::math
