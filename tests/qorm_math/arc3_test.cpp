/*
 * Checks arcs in space, from the frame of their plane through construction from three points to
 * bounds, transformations and the line entity. An arc stores a centre, a signed radius, two angles
 * and a normal; the frame built from the normal turns an angle into a point, so the first tests
 * pin down that frame and the later ones rely on it. Rotated and scaled arcs are compared with the
 * same transformation applied to their points one by one, since the stored angles may change.
 */
#include "libQorm/math/arc3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "libQorm/math/line3.h"
#include "libQorm/math/plane_frame.h"
#include "libQorm/math/tolerance.h"
#include "tests/qorm_math/math_test_util.h"
#include "tests/qorm_math/space_test_util.h"

namespace {

using qorm::math::Arc3;
using qorm::math::BoundsBox;
using qorm::math::kPi;
using qorm::math::kTwoPi;
using qorm::math::Line3;
using qorm::math::PlaneFrame;
using qorm::math::Point3;
using qorm::math::Size3;
using Vec = Eigen::Vector3d;

// --- Plane frame -----------------------------------------------------------------------

struct FrameCase {
  const char* name;
  Vec normal;
  double angle;
  Vec offset;  // of the arc point at `angle` from the centre, for |radius| = 2
};

// Turning z onto -z is done as a half turn about y, which sends the local x axis to -x but leaves
// y alone; this explains the offsets of the two downward rows.
const FrameCase kFrames[] = {
    {"up_angle_0", {0, 0, 1}, 0, {2, 0, 0}},
    {"up_quarter", {0, 0, 1}, kPi / 2, {0, 2, 0}},
    {"down_angle_0", {0, 0, -1}, 0, {-2, 0, 0}},
    {"down_quarter", {0, 0, -1}, kPi / 2, {0, 2, 0}},
    {"along_x_angle_0", {1, 0, 0}, 0, {0, 0, -2}},
    {"along_x_quarter", {1, 0, 0}, kPi / 2, {0, 2, 0}},
    // R(n) = Rz(−π/2)·Ry(π/2)·Rz(π/2): the local x axis stays x, the local y axis is z.
    {"along_minus_y_angle_0", {0, -1, 0}, 0, {2, 0, 0}},
    {"along_minus_y_quarter", {0, -1, 0}, kPi / 2, {0, 0, 2}},
};

class PlaneFrameTable : public ::testing::TestWithParam<FrameCase> {};

TEST_P(PlaneFrameTable, PointAtAngle) {
  const auto& c = GetParam();
  const Point3 centre(1, -2, 3);
  // The radius is -2, yet the offsets are those of +2: its sign affects the travel direction, not
  // where an angle lies.
  const Arc3 arc = ArcWith(centre, -2, 0, kPi, c.normal);
  ExpectPoint3Near(arc.GetPointAt(c.angle), centre + c.offset, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Math, PlaneFrameTable, ::testing::ValuesIn(kFrames), CaseName<FrameCase>);

TEST(PlaneFrameRotation, SmallestTurnOfZOntoTheNormal) {
  ExpectPoint3Near(qorm::math::PlaneRotationAngles(Vec(0, 0, 1)), Vec(0, 0, 0), 0);
  for (const Vec& raw : {Vec(1, 2, 3), Vec(-3, 0.5, 1), Vec(0.2, -0.1, -4), Vec(1, 1, 0),
                         Vec(0, 0, -1), Vec(-1e-8, 0, 1)}) {
    const Vec n = raw.normalized();
    SCOPED_TRACE(testing::Message() << n.transpose());
    const PlaneFrame frame(n);
    ExpectPoint3Near(frame.ToSpace(Vec::UnitZ()), n, 1e-7);  // a normal within 1e-6 of z is z
    ExpectPoint3Near(frame.ToPlane(frame.ToSpace(Vec(1, 2, 3))), Vec(1, 2, 3), 1e-12);
    // The local x axis of the smallest rotation.
    const double f = std::hypot(n.x(), n.y());
    double alpha = f < 1e-6 ? 0 : std::acos(n.x() / f);
    // acos covers only 0 to π, so a negative y supplies the sign: for (0.2, -0.1, -4) alpha is
    // about -0.464.
    if (n.y() < -1e-6) alpha = -alpha;
    // Rounding in the normalisation can push z slightly beyond ±1, where acos gives NaN.
    const double beta = std::acos(std::clamp(n.z(), -1.0, 1.0));
    // This is the first column of Rz(alpha)·Ry(beta)·Rz(-alpha): turn the heading onto x, tilt,
    // and turn back. For the normal (1,1,0), alpha = π/4 and beta = π/2 give (0.5, -0.5, -0.707).
    const Vec x_axis(
        std::cos(alpha) * std::cos(alpha) * std::cos(beta) + std::sin(alpha) * std::sin(alpha),
        std::sin(alpha) * std::cos(alpha) * (std::cos(beta) - 1),
        -std::cos(alpha) * std::sin(beta));
    ExpectPoint3Near(frame.ToSpace(Vec::UnitX()), x_axis, 1e-6);
    // The Euler triple of the frame lies in Eigen's ranges.
    const Vec e = qorm::math::PlaneRotationAngles(n);
    EXPECT_GE(e[0], 0);
    EXPECT_LE(e[0], kPi);
  }
}

// --- Three-point arcs ------------------------------------------------------------------

const double kS = std::sqrt(0.5);

struct ThreePointCase {
  const char* name;
  Vec p1, p2, p3;
  Vec normal;
  Vec centre;
  double radius;
};

// The normal is turned so that its z is not negative, and the radius sign then tells the
// direction. In the vertical plane z is 0, so neither side is preferred: the normal stays (-1,0,0)
// as the point order gives it, with a positive radius.
const ThreePointCase kThreePoints[] = {
    {"counter_clockwise_half", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 0}, 1},
    {"clockwise_half_normal_turned_up", {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}, -1},
    {"vertical_plane_normal_as_computed",
     {0, 0, 1},
     {0, 1, 0},
     {0, 0, -1},
     {-1, 0, 0},
     {0, 0, 0},
     1},
    // Circles of radius 5 about (3,3,4) in the plane of normal (0,4,3)/5, spanned by the
    // unit vectors (1,0,0) and (0,0.6,−0.8).
    {"tilted_quarter",
     {8, 3, 4},
     {3 + kS * 5, 3 + kS * 3, 4 - kS * 4},
     {3, 6, 0},
     Vec(0, 0.8, 0.6),
     {3, 3, 4},
     5},
    {"tilted_three_quarters_clockwise",
     {3, 6, 0},
     {3 + kS * 5, 3 - kS * 3, 4 + kS * 4},
     {-2, 3, 4},
     Vec(0, 0.8, 0.6),
     {3, 3, 4},
     -5},
};

class Arc3FromThreePoints : public ::testing::TestWithParam<ThreePointCase> {};

TEST_P(Arc3FromThreePoints, PassesThroughItsPoints) {
  const auto& c = GetParam();
  const Arc3 arc = Arc3::FromThreePoints(c.p1, c.p2, c.p3);
  ExpectPoint3Near(arc.normal, c.normal, 1e-12);
  ExpectPoint3Near(arc.centre, c.centre, 1e-9);
  EXPECT_NEAR(arc.radius, c.radius, 1e-9);
  EXPECT_GE(arc.startAngle, -1e-6);
  EXPECT_LT(arc.startAngle, kTwoPi);
  // The end is kept above the start, by up to one turn, even for clockwise arcs; those travel from
  // endAngle down to startAngle, which is how GetStartPoint still yields p1.
  EXPECT_GT(arc.endAngle, arc.startAngle);
  EXPECT_LE(arc.endAngle, arc.startAngle + kTwoPi);
  ExpectPoint3Near(arc.GetStartPoint(), c.p1, 1e-9);
  ExpectPoint3Near(arc.GetEndPoint(), c.p3, 1e-9);
  // The middle point lies on the circle, on the side of p2.
  const Point3 mid = arc.GetMidPoint();
  EXPECT_NEAR((mid - arc.centre).norm(), std::abs(c.radius), 1e-9);
  EXPECT_NEAR((mid - arc.centre).dot(arc.normal), 0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Math, Arc3FromThreePoints, ::testing::ValuesIn(kThreePoints),
                         CaseName<ThreePointCase>);

// Swapping the outer points changes the sign of the radius and not the span, so the direction
// cannot be read from the angles.
TEST(Arc3FromThreePoints, HalfCircleAnglesAreTheSameBothWays) {
  const Arc3 ccw = Arc3::FromThreePoints(Vec(1, 0, 0), Vec(0, 1, 0), Vec(-1, 0, 0));
  const Arc3 cw = Arc3::FromThreePoints(Vec(-1, 0, 0), Vec(0, 1, 0), Vec(1, 0, 0));
  for (const Arc3* arc : {&ccw, &cw}) {
    EXPECT_NEAR(arc->startAngle, 0, 1e-12);
    EXPECT_NEAR(arc->endAngle, kPi, 1e-12);
  }
}

// FromThreePoints returns an arc even when there is no circle: radius 0, a full span, a zero
// normal and the centre at the origin. The centre is the origin even when all points equal
// (1,2,3), so it says nothing about the input.
TEST(Arc3FromThreePoints, PointsWithoutACircleGiveTheDegenerateArc) {
  struct Degenerate {
    const char* name;
    Vec p1, p2, p3, normal;
  };
  const Degenerate cases[] = {
      {"collinear", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},
      {"start_equals_end", {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}},
      {"all_equal", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Arc3 arc = Arc3::FromThreePoints(c.p1, c.p2, c.p3);
    EXPECT_EQ(arc.radius, 0);
    EXPECT_EQ(arc.startAngle, 0);
    EXPECT_EQ(arc.endAngle, kTwoPi);
    ExpectPoint3Near(arc.centre, Vec(0, 0, 0), 0);
    ExpectPoint3Near(arc.normal, c.normal, 0);
  }
}

// --- Bounds ----------------------------------------------------------------------------

TEST(Arc3Bounds, FlatArcGivesItsExactBox) {
  // The span 45° to 135° contains the top at 90°, so y reaches 2 + 2 = 4, while the lowest y, 2 +
  // √2, comes from the two ends.
  const BoundsBox box =
      ArcWith(Point3(1, 2, 3), 2, kPi / 4, 3 * kPi / 4, Vec(0, 0, 1)).GetBoundsBox();
  ExpectPoint3Near(box.min, Vec(1 - std::sqrt(2.0), 2 + std::sqrt(2.0), 3), 1e-12);
  ExpectPoint3Near(box.max, Vec(1 + std::sqrt(2.0), 4, 3), 1e-12);
}

TEST(Arc3Bounds, TiltedPlaneBoxContainsTheArc) {
  const Vec normals[] = {{1, 2, 3}, {-2, 1, 0.5}, {0.3, -0.2, -1}, {1, 0, 0}, {0, -1, 0.01}};
  const double spans[][2] = {{0, kPi / 2}, {1, 4}, {5, 5 + kPi}, {0, kTwoPi}, {3.5, 3.6}};
  for (const Vec& normal : normals) {
    for (const auto& span : spans) {
      for (const double radius : {3.0, -3.0}) {
        const Arc3 arc = ArcWith(Point3(-1, 4, 2), radius, span[0], span[1], normal);
        const BoundsBox box = arc.GetBoundsBox();
        SCOPED_TRACE(testing::Message() << normal.transpose() << " span " << span[0] << ".."
                                        << span[1] << " r " << radius);
        // Counting first gives one failure per arc instead of up to 603 (201 samples times three
        // axes).
        int outside = 0;
        for (int i = 0; i <= 200; ++i) {
          const Point3 p = arc.GetPointAt(span[0] + (span[1] - span[0]) * i / 200);
          for (int axis = 0; axis < 3; ++axis) {
            if (p[axis] < box.min[axis] - 1e-9 || p[axis] > box.max[axis] + 1e-9) ++outside;
          }
        }
        EXPECT_EQ(outside, 0);
      }
    }
  }
}

// --- Transformations -------------------------------------------------------------------

TEST(Arc3Transform, RotateAndScaleCarryTheirPoints) {
  const Arc3 source = Arc3::FromThreePoints(Vec(3, 0, 4), Vec(3.5, 2, 3.7), Vec(3, 3, 0));
  const Point3 pivot(1, 1, 1);
  const Size3 angles(kPi / 2, 0.3, -0.2);
  Arc3 rotated = source;
  rotated.Rotate(pivot, angles);
  const auto rotate = [&](const Point3& p) {
    Point3 out;
    return qorm::math::RotatePoint3(out, pivot, p, angles);
  };
  ExpectPoint3Near(rotated.GetStartPoint(), rotate(source.GetStartPoint()));
  ExpectPoint3Near(rotated.GetMidPoint(), rotate(source.GetMidPoint()));
  ExpectPoint3Near(rotated.GetEndPoint(), rotate(source.GetEndPoint()));
  // Only the magnitude is compared: the sign records the travel direction about the normal, and a
  // rotation may leave that normal facing the other way.
  EXPECT_NEAR(std::abs(rotated.radius), std::abs(source.radius), 1e-9);

  // Rotating about its own centre keeps the centre.
  Arc3 spun = source;
  // The pivot is the arc's own member, so the rotation has to work even though it is rewriting
  // that centre.
  spun.Rotate(spun.centre, angles);
  ExpectPoint3Near(spun.centre, source.centre);

  Arc3 scaled = source;
  const Size3 factors(2, 1, 0.5);
  scaled.Scale(pivot, factors);
  const auto scale = [&](Point3 p) {
    p.Scale(pivot, factors);
    return p;
  };
  // Unequal factors generally turn a circle into an ellipse, which an arc cannot hold. Only the
  // two ends are required to match, not the mid point.
  ExpectPoint3Near(scaled.GetStartPoint(), scale(source.GetStartPoint()));
  ExpectPoint3Near(scaled.GetEndPoint(), scale(source.GetEndPoint()));
  EXPECT_GE(scaled.normal.z(), 0);

  Arc3 moved = source;
  moved.Move(Size3(1, -1, 2));
  ExpectPoint3Near(moved.centre, source.centre + Vec(1, -1, 2), 0);
  EXPECT_EQ(moved.radius, source.radius);
  EXPECT_EQ(moved.startAngle, source.startAngle);
  ExpectPoint3Near(moved.normal, source.normal, 0);
}

TEST(Arc3Transform, FlattenedToALineGivesTheDegenerateArc) {
  Arc3 arc = Arc3::FromThreePoints(Vec(1, 0, 0), Vec(0, 1, 0), Vec(-1, 0, 0));
  // Scaling y by 0 puts the three points on the x axis, at 1, 0 and -1. The arc is overwritten by
  // the degenerate one rather than kept.
  arc.Scale(Point3(0, 0, 0), Size3(1, 0, 1));
  EXPECT_EQ(arc.radius, 0);
  EXPECT_EQ(arc.startAngle, 0);
  EXPECT_EQ(arc.endAngle, kTwoPi);
  ExpectPoint3Near(arc.centre, Vec(0, 0, 0), 0);
  EXPECT_EQ(arc.GetType(), 3);
}

TEST(Line3Entity, Slots) {
  Line3 line(Point3(1, 2, 3), Point3(-1, 5, 0));
  EXPECT_EQ(line.GetType(), 2);
  const BoundsBox box = line.GetBoundsBox();
  ExpectPoint3Near(box.min, Vec(-1, 2, 0), 0);
  ExpectPoint3Near(box.max, Vec(1, 5, 3), 0);

  line.Move(Size3(1, 1, 1));
  ExpectPoint3Near(line.start, Vec(2, 3, 4), 0);
  // About its own start point: the start stays.
  line.Rotate(line.start, Size3(0, 0, kPi / 2));
  ExpectPoint3Near(line.start, Vec(2, 3, 4), 1e-12);
  // After the move, the end's offset from the start is (-2,3,-3); a quarter turn about z makes it
  // (-3,-2,-3).
  ExpectPoint3Near(line.end, Vec(-1, 1, 1), 1e-12);
  // Each factor multiplies the offset from the base, so (-3,-2,-3) becomes (-6,-6,3).
  line.Scale(line.start, Size3(2, 3, -1));
  ExpectPoint3Near(line.start, Vec(2, 3, 4), 1e-12);
  ExpectPoint3Near(line.end, Vec(-4, -3, 7), 1e-12);
}

}  // namespace
