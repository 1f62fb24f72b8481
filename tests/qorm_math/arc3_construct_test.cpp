/*
 * Checks the functions that turn points in space into arcs, and arcs into points or smaller arcs.
 * Table rows feed parameterized suites, and the same three points go to CircleFrom3Points3D,
 * ArcMidPoint3D, IsArcThroughPoints and DivideArc3Points, so these have to agree on when an arc
 * exists. The sign of a radius carries the travel direction, negative for clockwise about the
 * normal, while sweeps stay positive. Several tests fill the outputs with marker values
 * beforehand, which shows whether a call replaced, emptied or left them alone.
 */
#include "libQorm/math/arc3_construct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"
#include "tests/qorm_math/math_test_util.h"
#include "tests/qorm_math/space_test_util.h"

namespace {

using qorm::math::Arc3;
using qorm::math::kPi;
using qorm::math::kTwoPi;
using qorm::math::Line3;
using qorm::math::Point3;
using qorm::math::Point3Array;
using Vec = Eigen::Vector3d;

// Marker preloaded into outputs: finding it afterwards proves that a failing call wrote nothing,
// and not finding it in an array proves that old contents were dropped.
const Point3 kUntouched(123, 456, 789);

// --- Distances and angles --------------------------------------------------------------

TEST(SpaceDistance, PointsAndLines) {
  // The offset is about 8.7e-7 long (5e-7 times √3), yet the result must be exactly 0: points
  // closer than the 1e-6 tolerance count as equal.
  EXPECT_EQ(Point3::Distance(Vec(1, 2, 3), Vec(1 + 5e-7, 2 - 5e-7, 3 + 5e-7)), 0);
  EXPECT_NEAR(Point3::Distance(Vec(1, 2, 3), Vec(3, 5, 9)), 7, 1e-15);

  using qorm::math::DistancePointToLine3;
  EXPECT_NEAR(DistancePointToLine3(Vec(0, 0, 0), Vec(10, 0, 0), Vec(3, 4, 12)), std::sqrt(160.0),
              1e-12);
  // The foot of the perpendicular is at x = -30, outside the two given points, so 4 is only right
  // for an endless line; a segment would give about 30.3.
  EXPECT_NEAR(DistancePointToLine3(Vec(0, 0, 0), Vec(10, 0, 0), Vec(-30, 4, 0)), 4, 1e-12);
  // Line points within 1e-6 of each other: the distance to the first.
  EXPECT_NEAR(DistancePointToLine3(Vec(1, 1, 1), Vec(1, 1, 1 + 5e-7), Vec(1, 1, 4)), 3, 1e-12);
}

struct AngleCase {
  const char* name;
  Vec u, v;
  double angle;
};

const AngleCase kAngles[] = {
    {"nearly_parallel_rounds_to_0", {1, 0, 0}, {1, 1e-9, 0}, 0},
    {"opposite", {1, 0, 0}, {-1, 0, 0}, kPi},
    {"perpendicular", {0, 2, 0}, {0, 0, -5}, kPi / 2},
    {"sixty_degrees", {3, 0, 0}, {0.5, std::sqrt(3.0) / 2, 0}, kPi / 3},
    {"zero_vector_gives_0", {0, 0, 0}, {1, 2, 3}, 0},
    {"both_zero_give_0", {0, 0, 0}, {0, 0, 0}, 0},
};

class AngleBetween : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleBetween, SameBothWays) {
  const auto& c = GetParam();
  EXPECT_NEAR(qorm::math::AngleBetween(c.u, c.v), c.angle, 1e-12);
  EXPECT_NEAR(qorm::math::AngleBetween(c.v, c.u), c.angle, 1e-12);
  // Rows with angle 0 must return exactly 0, so neither a leftover such as 1e-9 nor a NaN from a
  // zero-length vector gets through.
  if (c.angle == 0) {
    EXPECT_EQ(qorm::math::AngleBetween(c.u, c.v), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Math, AngleBetween, ::testing::ValuesIn(kAngles), CaseName<AngleCase>);

// --- Circles and mid points through three points ----------------------------------------

struct CircleCase {
  const char* name;
  Vec p1, p2, p3;
  Vec centre;
  double radius, sweep;
  Vec mid;
};

const double kS = std::sqrt(0.5);

// A negative radius marks clockwise travel. In clockwise_three_quarters the path runs from angle 0
// through -π/2 to -3π/2, so the sweep is 3π/2 and the mid point sits at -3π/4, that is (-√2, -√2),
// away from the given second point.
const CircleCase kCircles[] = {
    {"counter_clockwise_half", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, 1, kPi, {0, 1, 0}},
    {"clockwise_half_seen_from_above",
     {1, 0, 5},
     {0, -1, 5},
     {-1, 0, 5},
     {0, 0, 5},
     -1,
     kPi,
     {0, -1, 5}},
    {"clockwise_three_quarters",
     {2, 0, 0},
     {0, -2, 0},
     {0, 2, 0},
     {0, 0, 0},
     -2,
     3 * kPi / 2,
     {2 * -kS, 2 * -kS, 0}},
    // Radius 5 about (3,3,4) in the plane of normal (0,0.8,0.6).
    {"tilted_quarter",
     {8, 3, 4},
     {3 + kS * 5, 3 + kS * 3, 4 - kS * 4},
     {3, 6, 0},
     {3, 3, 4},
     5,
     kPi / 2,
     {3 + kS * 5, 3 + kS * 3, 4 - kS * 4}},
};

class CircleFrom3Points3D : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleFrom3Points3D, CentreRadiusSweepAndMidPoint) {
  const auto& c = GetParam();
  Point3 centre;
  double radius = 0, sweep = 0;
  ASSERT_EQ(qorm::math::CircleFrom3Points3D(c.p1, c.p2, c.p3, centre, radius, sweep), 0);
  ExpectPoint3Near(centre, c.centre, 1e-9);
  EXPECT_NEAR(radius, c.radius, 1e-9);
  EXPECT_NEAR(sweep, c.sweep, 1e-9);
  Point3 mid;
  ASSERT_EQ(qorm::math::ArcMidPoint3D(c.p1, c.p2, c.p3, mid), 0);
  ExpectPoint3Near(mid, c.mid, 1e-9);
  EXPECT_TRUE(qorm::math::IsArcThroughPoints(c.p1, c.p2, c.p3));
}

INSTANTIATE_TEST_SUITE_P(Math, CircleFrom3Points3D, ::testing::ValuesIn(kCircles),
                         CaseName<CircleCase>);

struct NoArcCase {
  const char* name;
  Vec p1, p2, p3;
};

// Collinearity is judged with a tolerance: a second point 5e-7 off the chord counts as on it. With
// start and end equal, fewer than three distinct points remain, so no single circle is determined.
const NoArcCase kNoArcs[] = {
    {"collinear", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}},
    {"via_beyond_the_end_on_the_chord_line", {0, 0, 0}, {3, 0, 0}, {1, 0, 0}},
    {"via_off_the_line_by_less_than_1e_6", {0, 0, 0}, {1, 5e-7, 0}, {2, 0, 0}},
    {"start_equals_end", {1, 0, 0}, {0, 1, 0}, {1, 0, 0}},
    {"all_equal", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
};

class NoArcThroughPoints : public ::testing::TestWithParam<NoArcCase> {};

TEST_P(NoArcThroughPoints, EveryConstructionFailsAndWritesNothing) {
  const auto& c = GetParam();
  EXPECT_FALSE(qorm::math::IsArcThroughPoints(c.p1, c.p2, c.p3));
  Point3 centre = kUntouched, mid = kUntouched;
  double radius = 7, sweep = 8;
  EXPECT_EQ(qorm::math::CircleFrom3Points3D(c.p1, c.p2, c.p3, centre, radius, sweep), 1);
  ExpectPoint3Near(centre, kUntouched, 0);
  EXPECT_EQ(radius, 7);
  EXPECT_EQ(sweep, 8);
  EXPECT_EQ(qorm::math::ArcMidPoint3D(c.p1, c.p2, c.p3, mid), 1);
  ExpectPoint3Near(mid, kUntouched, 0);
  Point3Array points;
  // DivideArc3Points reports failure differently from the two calls above: it returns 0 points and
  // empties the array instead of leaving it untouched.
  points.points.assign(3, kUntouched);
  EXPECT_EQ(qorm::math::DivideArc3Points(c.p1, c.p2, c.p3, points, 0.01), 0);
  EXPECT_TRUE(points.points.empty());
}

INSTANTIATE_TEST_SUITE_P(Math, NoArcThroughPoints, ::testing::ValuesIn(kNoArcs),
                         CaseName<NoArcCase>);

// --- Dividing three-point arcs ---------------------------------------------------------

struct DivideCase {
  const char* name;
  Vec centre, normal;
  double radius;
  double from, to;  // angles in the frame spanned by (u, n × u); to < from runs clockwise
  double tolerance;
};

const DivideCase kDivide[] = {
    {"flat_quarter_r5", {0, 0, 0}, {0, 0, 1}, 5, 0, kPi / 2, 0.01},
    {"tilted_half_clockwise", {1, 2, 3}, {1, 2, 3}, 5, 2, 2 - kPi, 0.01},
    {"steep_three_quarters", {-40, 7, 0}, {1, -1, 0.05}, 250, 0.5, 0.5 + 3 * kPi / 2, 0.001},
    {"downward_normal_small", {0, 0, -3}, {0.2, 0.1, -1}, 0.5, 1, 3, 0.1},
    {"vertical_plane", {5, 5, 5}, {0, 1, 0}, 10, 0, 4, 0.05},
    {"tolerance_above_radius", {0, 0, 0}, {1, 1, 1}, 2, 0, 5, 3},
};

class DivideArc3Points : public ::testing::TestWithParam<DivideCase> {};

TEST_P(DivideArc3Points, PointsOnTheArcWithinTheTolerance) {
  const auto& c = GetParam();
  // The table's normals need not be unit length. u may be any direction at right angles to n, and
  // w = n × u completes a right-handed frame, so growing angles run counter-clockwise about n.
  const Vec n = c.normal.normalized();
  const Vec u = n.unitOrthogonal();
  const Vec w = n.cross(u);
  const auto at = [&](double angle) {
    return Vec(c.centre + c.radius * (std::cos(angle) * u + std::sin(angle) * w));
  };
  // The second point sits at 30% of the sweep, not halfway, so a result that relies on a symmetric
  // choice shows up. It fixes the circle and the direction but need not be one of the output
  // points.
  const Vec p1 = at(c.from), p2 = at(c.from + 0.3 * (c.to - c.from)), p3 = at(c.to);

  Point3Array points;
  points.points.assign(2, kUntouched);
  const int count = qorm::math::DivideArc3Points(p1, p2, p3, points, c.tolerance);
  ASSERT_GE(count, 2);
  ASSERT_EQ(count, points.GetCount());
  const double eps = 1e-9 * c.radius;
  ExpectPoint3Near(points.points.front(), p1, eps);
  ExpectPoint3Near(points.points.back(), p3, eps);
  // When the tolerance exceeds the radius, chords of 2π/3 are used, whose greatest gap to the arc
  // is r(1 - cos(π/3)) = r/2. For radius 2 and tolerance 3 that allows 1.
  const double allowed = c.tolerance > c.radius ? c.radius / 2 : c.tolerance;
  for (int i = 0; i < count; ++i) {
    const Vec& p = points.points[i];
    EXPECT_NEAR((p - c.centre).norm(), c.radius, eps);
    EXPECT_NEAR((p - c.centre).dot(n), 0, eps);
    if (i == 0) continue;
    // A chord is farthest from its arc at the middle, so the radius less the distance from centre
    // to chord middle is the largest error.
    const Vec middle = (p + points.points[i - 1]) / 2;
    EXPECT_LE(c.radius - (middle - c.centre).norm(), allowed + eps);
  }

  // The plane points are exactly those of ArcToPoints for the arc in its plane.
  const qorm::math::PlaneArcThrough3Points plane(p1, p2, p3);
  ASSERT_TRUE(plane.ok);
  qorm::math::PointArray flat;
  ASSERT_EQ(qorm::math::ArcToPoints(plane.arc, flat, c.tolerance), count);
  for (int i = 0; i < count; ++i)
    ExpectPoint3Near(points.points[i], plane.ToSpace(flat.points[i]), 0);

  // Undivided: the two ends.
  EXPECT_EQ(qorm::math::DivideArc3Points(p1, p2, p3, points, 0), 2);
  ExpectPoint3Near(points.points.front(), p1, eps);
  ExpectPoint3Near(points.points.back(), p3, eps);
}

INSTANTIATE_TEST_SUITE_P(Math, DivideArc3Points, ::testing::ValuesIn(kDivide),
                         CaseName<DivideCase>);

// --- Splitting arcs in space -----------------------------------------------------------

struct SplitCase {
  const char* name;
  Arc3 arc;
  double max_sweep;
  int pieces;
};

const SplitCase kSplits[] = {
    {"half_circle_in_quarters", ArcWith({1, 1, 1}, 1, 0, kPi, {0, 0, 1}), kPi / 2, 2},
    {"full_circle_in_halves", ArcWith({0, 0, 0}, 3, 0, kTwoPi, {0, 0, 1}), kPi, 2},
    {"clockwise_tilted", ArcWith({2, -1, 4}, -4, 1, 5, {1, 2, 2}), 1, 4},
    // The arc's own frame is used as it is: a normal pointing down is not turned up.
    {"downward_normal_kept", ArcWith({0, 0, 2}, 2, 0, 3 * kPi / 2, {0.3, 0, -1}), kPi / 2, 3},
};

class Arc3Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Arc3Split, PiecesFollowTheTravel) {
  const auto& c = GetParam();
  std::vector<Arc3> pieces(1);
  ASSERT_EQ(c.arc.Split(c.max_sweep, pieces), c.pieces);
  ASSERT_EQ(static_cast<int>(pieces.size()), c.pieces);
  ExpectPoint3Near(pieces.front().GetStartPoint(), c.arc.GetStartPoint());
  ExpectPoint3Near(pieces.back().GetEndPoint(), c.arc.GetEndPoint());
  double total = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Arc3& piece = pieces[i];
    // Pieces come out with a normal of z at least 0 even for the row whose own normal points down.
    // That can reverse the sign of the radius, so only its magnitude is compared.
    EXPECT_GE(piece.normal.z(), 0);
    EXPECT_NEAR(std::abs(piece.radius), std::abs(c.arc.radius), 1e-9);
    ExpectPoint3Near(piece.centre, c.arc.centre);
    const double sweep = piece.endAngle - piece.startAngle;
    EXPECT_LE(sweep, c.max_sweep + 1e-9);
    total += sweep;
    if (i > 0) ExpectPoint3Near(piece.GetStartPoint(), pieces[i - 1].GetEndPoint());
  }
  EXPECT_NEAR(total, c.arc.endAngle - c.arc.startAngle, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Math, Arc3Split, ::testing::ValuesIn(kSplits), CaseName<SplitCase>);

// 5e-7 is positive but below the tolerance, so it is refused like 0. Refusal returns 0 and still
// empties the vector. The parameterized suite runs as Math/Arc3Split, so this plain TEST may reuse
// the name without mixing fixture classes.
TEST(Arc3Split, NonPositiveMaxSweepIsRefused) {
  const Arc3 arc = ArcWith({0, 0, 0}, 1, 0, kPi, {0, 0, 1});
  for (const double max_sweep : {0.0, -1.0, 5e-7}) {
    std::vector<Arc3> pieces(2);
    EXPECT_EQ(arc.Split(max_sweep, pieces), 0);
    EXPECT_TRUE(pieces.empty());
  }
}

// --- Cone rings ------------------------------------------------------------------------

TEST(CirclePoints3D, RingAroundTheAxisAgainstItsDirection) {
  const double half_angle = kPi / 12;
  // The cone has slant length 1, so the ring radius is sin(π/12) ≈ 0.259 and the ring lies
  // cos(π/12) ≈ 0.966 along the axis from its tip at the line's end.
  const double ring = std::sin(half_angle), depth = std::cos(half_angle);
  struct Axis {
    Line3 line;
    Vec ring_centre;
  };
  const Axis axes[] = {
      {Line3(Point3(0, 0, 0), Point3(0, 0, 10)), {0, 0, 10 - depth}},
      // Pointing down, the direction is turned up: the ring lies beyond the end point.
      {Line3(Point3(0, 0, 10), Point3(0, 0, 0)), {0, 0, -depth}},
      {Line3(Point3(1, 2, 3), Point3(4, 6, 3)), Vec(4, 6, 3) - depth * Vec(0.6, 0.8, 0)},
  };
  for (const Axis& axis : axes) {
    SCOPED_TRACE(testing::Message() << axis.line.end.transpose());
    Point3Array points;
    points.points.assign(9, kUntouched);
    qorm::math::CirclePoints3D(axis.line, points, 1, half_angle);
    // Tolerance 4.0 exceeds the ring radius: chords of 2π/3, four points round the ring.
    ASSERT_EQ(points.GetCount(), 4);
    ExpectPoint3Near(points.points.front(), points.points.back(), 1e-12);
    for (const Point3& p : points.points) {
      // As ring² + depth² = 1, meeting both distances puts a point in the plane through the ring
      // centre at right angles to the axis.
      EXPECT_NEAR((p - axis.ring_centre).norm(), ring, 1e-12);
      EXPECT_NEAR((p - axis.line.end).norm(), 1, 1e-12);
    }
  }
}

}  // namespace
