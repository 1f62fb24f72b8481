/*
 * Checks lines in the plane in two forms: an equation a·x + b·y + c = 0 with a unit normal, and a
 * segment between two end points. Tables of named cases feed parameterised tests, several of which
 * repeat a case with its points or arguments swapped. Direction matters throughout: the normal
 * points to the left of travel, so swapping the points flips the signs, and a positive offset goes
 * left. Many cases sit just inside the tolerance, where nearly equal points count as one and a
 * degenerate line must still give a defined result.
 */
#include "libQorm/math/line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "libQorm/math/point.h"
#include "libQorm/math/tolerance.h"
#include "tests/qorm_math/math_test_util.h"

namespace {

using qorm::math::kPi;
using qorm::math::Line;
using qorm::math::LineABC;
using qorm::math::Point;
using qorm::math::Rect;

// With (a, b) of length 1 this value is the signed distance of p from the line, so no division is
// needed.
double ValueAt(const LineABC& l, const Point& p) {
  return l.a * p.x + l.b * p.y + l.c;
}

// --- LineABC ---------------------------------------------------------------------------

struct LineAbcCase {
  const char* name;
  Point p1, p2;
  double a, b, c;
};

// The expected normal is the direction turned a quarter to the left and scaled to length 1, and c
// = -(a·x1 + b·y1). For y_1_west the direction (-1, 0) gives the normal (0, -1), hence c = 1.
const LineAbcCase kLineAbc[] = {
    {"x_axis_east", {0, 0}, {1, 0}, 0, 1, 0},
    {"y_1_west", {5, 1}, {-5, 1}, 0, -1, 1},
    {"vertical_x_2_north", {2, -1}, {2, 3}, -1, 0, 2},
    {"diagonal", {0, 1}, {1, 2}, -1 / std::sqrt(2.0), 1 / std::sqrt(2.0), -1 / std::sqrt(2.0)},
};

class LineAbcFromPoints : public ::testing::TestWithParam<LineAbcCase> {};

TEST_P(LineAbcFromPoints, NormalisedLeftNormalAndReverseFlipsSign) {
  const auto& c = GetParam();
  const LineABC forward(c.p1, c.p2);
  EXPECT_NEAR(forward.a, c.a, kEps);
  EXPECT_NEAR(forward.b, c.b, kEps);
  EXPECT_NEAR(forward.c, c.c, kEps);
  EXPECT_NEAR(forward.a * forward.a + forward.b * forward.b, 1, kEps);

  const LineABC backward(c.p2, c.p1);
  EXPECT_NEAR(backward.a, -c.a, kEps);
  EXPECT_NEAR(backward.b, -c.b, kEps);
  EXPECT_NEAR(backward.c, -c.c, kEps);

  // The same line from a point and its direction angle.
  const LineABC by_angle(c.p1, Point::Angle(c.p1, c.p2));
  EXPECT_TRUE(by_angle.IsEqual(forward));
  EXPECT_TRUE(forward.IsEqual(by_angle));
}

INSTANTIATE_TEST_SUITE_P(Math, LineAbcFromPoints, ::testing::ValuesIn(kLineAbc),
                         CaseName<LineAbcCase>);

TEST(LineAbc, SignedDistanceIsPositiveOnTheLeft) {
  const LineABC l({0, 0}, {1, 0});
  EXPECT_DOUBLE_EQ(ValueAt(l, {0, 2}), 2);
  EXPECT_DOUBLE_EQ(ValueAt(l, {7, -3}), -3);
}

TEST(LineAbc, EqualPointsGiveNullLineAndProjectionReturnsThePoint) {
  // Points 5e-7 apart count as equal and give no direction, so the result must match a
  // default-constructed line exactly, not just within the tolerance.
  const LineABC null({1, 1}, {1 + 5e-7, 1});
  EXPECT_TRUE(null.EqualsExactly(LineABC()));
  ExpectPointNear(null.Project({4, 5}), {4, 5});
}

TEST(LineAbc, AngleOfWholeTurnsIsReduced) {
  const LineABC east({0, 0}, 0.0);
  EXPECT_TRUE(LineABC({0, 0}, 2 * kPi).IsEqual(east));
  // An angle 5e-7 short of a whole turn tilts the normal by only 5e-7, which still compares equal
  // to east.
  EXPECT_TRUE(LineABC({0, 0}, 2 * kPi - 5e-7).IsEqual(east));
  EXPECT_TRUE(LineABC({0, 0}, 6 * kPi + kPi / 2).IsEqual(LineABC({0, 0}, {0, 1})));
}

TEST(LineAbc, HugeOrInfiniteAngleReturns) {
  // Reducing by repeated subtraction would not end here: 1e300 - 2π rounds back to 1e300.
  const LineABC huge({0, 0}, 1e300);
  EXPECT_NEAR(huge.a * huge.a + huge.b * huge.b, 1, 1e-9);
  // Sine and cosine of infinity are NaN; the constructor has to return with that instead of
  // looping.
  const LineABC infinite({0, 0}, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(infinite.a));
}

TEST(LineAbc, ProjectGivesFootOfPerpendicular) {
  const LineABC l({0, 1}, {1, 2});  // y = x + 1
  // The signed distance of (2, 1) is -√2; taking that multiple of the normal (-1/√2, 1/√2) away
  // moves the point by (-1, 1) to (1, 2).
  ExpectPointNear(l.Project({2, 1}), {1, 2});
  ExpectPointNear(l.Project({1, 2}), {1, 2});
}

struct IntersectAbcCase {
  const char* name;
  LineABC l1, l2;
  int result;
  Point expected;
};

// In nearly_parallel the second line rises 5 over 1e7, a slope of 5e-7. It does meet the x axis,
// at x = -2e6, but so small an angle counts as parallel and gives result 0.
const IntersectAbcCase kIntersectAbc[] = {
    {"axes", LineABC({0, 0}, {1, 0}), LineABC({0, -1}, {0, 1}), 1, {0, 0}},
    {"diagonals", LineABC({0, 0}, {2, 2}), LineABC({0, 2}, {2, 0}), 1, {1, 1}},
    {"parallel", LineABC({0, 0}, {1, 0}), LineABC({0, 1}, {-1, 1}), 0, {}},
    {"nearly_parallel", LineABC({0, 0}, {1, 0}), LineABC({0, 1}, {1e7, 1 + 5}), 0, {}},
    {"null_line", LineABC(), LineABC({0, 0}, {1, 0}), 0, {}},
};

class IntersectAbc : public ::testing::TestWithParam<IntersectAbcCase> {};

TEST_P(IntersectAbc, SameBothWaysAndUntouchedWhenParallel) {
  const auto& c = GetParam();
  // These values differ from each expected crossing, so a write to the output point on result 0
  // would show up.
  const Point sentinel(123, 456);
  Point p12 = sentinel, p21 = sentinel;
  EXPECT_EQ(qorm::math::IntersectLineABC(c.l1, c.l2, p12), c.result);
  EXPECT_EQ(qorm::math::IntersectLineABC(c.l2, c.l1, p21), c.result);
  const Point expected = c.result ? c.expected : sentinel;
  ExpectPointNear(p12, expected);
  ExpectPointNear(p21, expected);
}

INSTANTIATE_TEST_SUITE_P(Math, IntersectAbc, ::testing::ValuesIn(kIntersectAbc),
                         CaseName<IntersectAbcCase>);

// --- Segment ---------------------------------------------------------------------------

struct LineRectCase {
  const char* name;
  Line line;
  Rect expected;
};

// The expected corners are left, top, right, bottom, with top the larger y. When the ends differ
// by only 5e-7 on an axis, both sides take the start point's coordinate, so the rectangle has
// exactly no width or height there.
const LineRectCase kLineRect[] = {
    {"rising", Line({0, 0}, {2, 3}), {0, 3, 2, 0}},
    {"falling_backwards", Line({2, 0}, {-1, 3}), {-1, 3, 2, 0}},
    {"nearly_vertical_snaps_to_start_x", Line({1, 0}, {1 + 5e-7, 4}), {1, 4, 1, 0}},
    {"nearly_horizontal_snaps_to_start_y", Line({3, 1}, {0, 1 - 5e-7}), {0, 1, 3, 1}},
    {"degenerate", Line({2, 2}, {2, 2}), {2, 2, 2, 2}},
};

class LineRect : public ::testing::TestWithParam<LineRectCase> {};

TEST_P(LineRect, OrderedCorners) {
  const auto& c = GetParam();
  const Rect r = c.line.GetRect();
  EXPECT_EQ(c.line.GetType(), 2);
  EXPECT_DOUBLE_EQ(r.left, c.expected.left);
  EXPECT_DOUBLE_EQ(r.top, c.expected.top);
  EXPECT_DOUBLE_EQ(r.right, c.expected.right);
  EXPECT_DOUBLE_EQ(r.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(Math, LineRect, ::testing::ValuesIn(kLineRect), CaseName<LineRectCase>);

TEST(LineOffset, PositiveGoesLeftNegativeRightAndBack) {
  const Line line({0, 0}, {1, 0});
  const Line left = line.GetOffsetLine(1);
  ExpectPointNear(left.start, {0, 1});
  ExpectPointNear(left.end, {1, 1});
  ExpectPointNear(line.start, {0, 0});  // unchanged

  Line right = line;
  right.Offset(-2.5);
  ExpectPointNear(right.start, {0, -2.5});
  ExpectPointNear(right.end, {1, -2.5});
  right.Offset(2.5);
  ExpectPointNear(right.start, line.start);
  ExpectPointNear(right.end, line.end);

  Line slanted({1, 1}, {4, 5});
  slanted.Offset(5);  // direction (0.6, 0.8), left normal (-0.8, 0.6)
  ExpectPointNear(slanted.start, {-3, 4});
  ExpectPointNear(slanted.end, {0, 8});

  Line degenerate({2, 2}, {2, 2});
  // Without a direction there is no left side, so the offset leaves the point where it is.
  degenerate.Offset(1);
  ExpectPointNear(degenerate.start, {2, 2});
}

TEST(LineFoot, FootAndDistanceToInfiniteLine) {
  const Line line({0, 0}, {2, 0});
  // The foot may lie outside the segment: x = 5 is past the end at x = 2 and is not pulled back.
  ExpectPointNear(line.GetFootPoint({5, 3}), {5, 0});
  EXPECT_DOUBLE_EQ(line.DistanceToPoint({5, 3}), 3);
  EXPECT_DOUBLE_EQ(line.DistanceToPoint({1, -2}), 2);
  const Line degenerate({1, 1}, {1, 1});
  ExpectPointNear(degenerate.GetFootPoint({5, 3}), {5, 3});
  // The foot of a degenerate line is the queried point itself, so the distance is 0 although the
  // line's only point is about 4.47 away.
  EXPECT_EQ(degenerate.DistanceToPoint({5, 3}), 0);
}

struct OnLineCase {
  const char* name;
  Point p;
  int on;
};

// Points on the extension satisfy the line's equation, so the extent of the segment must be tested
// too. The point beside the middle is about 8.9e-6 from the line, beyond the tolerance, while the
// one past the end is only 4.5e-7 away.
const OnLineCase kOnLine[] = {
    {"start", {0, 0}, 1},
    {"end", {4, 2}, 1},
    {"middle", {2, 1}, 1},
    {"end_within_tolerance_beyond", {4 + 4e-7, 2 + 2e-7}, 1},
    {"extension_beyond_end", {6, 3}, 0},
    {"extension_before_start", {-2, -1}, 0},
    {"beside_the_middle", {2, 1.00001}, 0},
};

class LineIsPointOn : public ::testing::TestWithParam<OnLineCase> {};

TEST_P(LineIsPointOn, BothDirections) {
  const auto& c = GetParam();
  EXPECT_EQ(Line({0, 0}, {4, 2}).IsPointOn(c.p), c.on);
  EXPECT_EQ(Line({4, 2}, {0, 0}).IsPointOn(c.p), c.on);
}

INSTANTIATE_TEST_SUITE_P(Math, LineIsPointOn, ::testing::ValuesIn(kOnLine), CaseName<OnLineCase>);

TEST(LineEntity, OperationsAboutOwnEndPointUseItsOriginalPosition) {
  Line rotated({1, 1}, {3, 1});
  // The centre is a member of the object being changed. Both ends must be turned about its value
  // from before the call, even if the argument refers to that member.
  rotated.Rotate(rotated.start, kPi / 2);
  ExpectPointNear(rotated.start, {1, 1});
  ExpectPointNear(rotated.end, {1, 3});

  Line scaled({1, 1}, {3, 2});
  scaled.Scale(scaled.start, 2, 2);
  ExpectPointNear(scaled.start, {1, 1});
  ExpectPointNear(scaled.end, {5, 3});

  Line mirrored({0, 0}, {1, 1});
  // Here the axis is the object itself: if the start were written before the end is computed, the
  // axis could shift halfway.
  mirrored.Mirror(mirrored);
  ExpectPointNear(mirrored.start, {0, 0});
  ExpectPointNear(mirrored.end, {1, 1});
}

}  // namespace
