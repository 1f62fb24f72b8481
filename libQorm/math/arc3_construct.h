// Arc constructions in space: distances, angles, three-point circles and chords, cone rings.
#pragma once

#include <Eigen/Core>

#include "libQorm/math/arc3.h"
#include "libQorm/math/line3.h"
#include "libQorm/math/point3.h"
#include "libQorm/math/point_array.h"

namespace qorm::math {

// The distance of `p` from the infinite line through `a` and `b`; the distance from `a` to
// `p` when `a` and `b` are equal within 1e-6. Never fails.
double DistancePointToLine3(const Eigen::Vector3d& a, const Eigen::Vector3d& b,
                            const Eigen::Vector3d& p);

// The angle between `u` and `v` in [0, π], with the cosine rounded to six decimals (so
// nearly parallel vectors give exactly 0). 0 when either vector is zero.
double AngleBetween(const Eigen::Vector3d& u, const Eigen::Vector3d& v);

// True when an arc runs from p1 through p2 to p3: p2 lies off the chord line through p1 and
// p3 by 1e-6 or more and the three points admit a circle (CircleFrom3Points3D succeeds).
bool IsArcThroughPoints(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                        const Eigen::Vector3d& p3);

// The circle of the arc from p1 through p2 to p3: 0 with the centre, the signed radius
// (positive when p1 → p2 → p3 turns counter-clockwise seen from the side of the plane normal
// turned to z >= 0) and the sweep from p1 through p2 to p3 in (0, 2π] written; 1 when no arc
// runs through the points, with nothing written.
int CircleFrom3Points3D(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                        const Eigen::Vector3d& p3, Point3& centre, double& radius, double& sweep);

// The point halfway along the arc from p1 through p2 to p3: 0 with `out` written, or 1 with
// `out` untouched when no arc runs through the points.
int ArcMidPoint3D(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2, const Eigen::Vector3d& p3,
                  Point3& out);

// Empties `out` and appends the points of the arc from p1 through p2 to p3, chords within
// `chordTolerance` (the points of ArcToPoints in the arc's plane): the first is p1 and the
// last p3, up to rounding. Returns the number of points, or 0 with `out` empty when no arc
// runs through the points.
int DivideArc3Points(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                     const Eigen::Vector3d& p3, Point3Array& out, double chordTolerance);

// Empties `out` and appends the ring of a wire cone with its apex at the axis end: points of
// the circle of radius slant·sin(halfAngle) about the axis direction (turned to z >= 0), at
// the distance slant·cos(halfAngle) from the end against that direction, divided at the
// chord tolerance 4.0. Never fails.
void CirclePoints3D(const Line3& axis, Point3Array& out, double slant, double halfAngle);

}  // namespace qorm::math
