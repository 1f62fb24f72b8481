// Plane intersections, circles and arcs through two points, arrow heads and the side test.
#pragma once

#include <array>
#include <vector>

#include "libQorm/math/arc.h"
#include "libQorm/math/line.h"
#include "libQorm/math/point.h"

namespace qorm::math {

// Output slots of the intersections. Slots beyond the returned count keep what they held.
using PointPair = std::array<Point, 2>;

// The intersection of the infinite lines through two segments: 1 with `out` written, or 0
// when they are parallel or a segment is degenerate (`out` untouched).
int IntersectLines(const Line& s1, const Line& s2, Point& out);

// 1 when the segments' lines meet at a point that lies on both segments, else 0. When the
// lines meet, `out` gets the meeting point even if the result is 0.
int IntersectSegments(const Line& s1, const Line& s2, Point& out);

// The line with the whole circle of `arc` (its angles play no part): 0, 1 or 2 points. For
// a counter-clockwise arc the first point is the one further along the line's direction, for
// a clockwise arc the one further back. A null line gives the single point (0, 0).
int IntersectLineABCArc(const LineABC& line, const Arc& arc, PointPair& out);

// IntersectLineABCArc with the infinite line through the segment.
int IntersectLineCircle(const Line& segment, const Arc& arc, PointPair& out);

// The points of IntersectLineCircle that lie on the segment and on the arc, in their order,
// from the first slot on; returns their count (0 to 2).
int IntersectLineArc(const Line& segment, const Arc& arc, PointPair& out);

// The whole circles of two arcs: 0 (apart, nested or concentric), 1 when they touch within
// 1e-6 (the contact point in both slots) or 2. The first of two points lies left of the
// direction from the first centre to the second; the order flips when the arcs' directions
// of travel differ.
int IntersectCircles(const Arc& a1, const Arc& a2, PointPair& out);

// The points of IntersectCircles that lie on both arcs, in their order, from the first slot
// on; returns their count (0 to 2).
int IntersectArcs(const Arc& a1, const Arc& a2, PointPair& out);

// The full circles of radius |radius| through p1 and p2 (centre left of p1 → p2 first):
// 0 when at least one was found, 1 when none. `out` is emptied first.
int CirclesThroughTwoPoints(const Point& p1, const Point& p2, double radius, std::vector<Arc>& out);

// The arcs of the signed `radius` that travel from p1 to p2 in the direction of its sign:
// 0 when at least one was found, 1 when none. `out` is emptied first.
int ArcsFromTwoPointsRadius(const Point& p1, const Point& p2, double radius, std::vector<Arc>& out);

// The two wings of an arrow head of wing `length` and half-angle `angle` at the segment's
// end: `out.start` is the wing turned by +angle, `out.end` the one turned by −angle. For a
// degenerate segment or a length within 1e-6 of 0 both wings are the end point.
void GetArrowHead(const Line& segment, double length, double angle, Line& out);

// The same at the arc's end in its direction of travel, along the end tangent.
void GetArcArrowHead(const Arc& arc, double length, double angle, Line& out);

// 1 when `p` lies left of the direction a → b, −1 when right, 0 when within 1e-6 of the line
// or when a and b coincide within 1e-6.
int SideOfLine(const Point& a, const Point& b, const Point& p);

}  // namespace qorm::math
