/*
 * Checks plane points, sizes, space points, the bounds box and the clamp function against tables
 * of hand-worked values. Operations are run in both directions where that makes sense: arguments
 * swapped, or a change followed by its inverse. The entity table is used twice, once on a point
 * and once on a segment, to show that a segment moves both its ends as points move. Equality works
 * with an absolute tolerance, while most computed coordinates are compared to 1e-12, so snapping
 * to an axis is visible.
 */
#include "libQorm/math/point.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "libQorm/math/bounds_box.h"
#include "libQorm/math/line.h"
#include "libQorm/math/point3.h"
#include "libQorm/math/tolerance.h"
#include "tests/qorm_math/math_test_util.h"

namespace {

using qorm::math::BoundsBox;
using qorm::math::kPi;
using qorm::math::Line;
using qorm::math::Point;
using qorm::math::Point3;
using qorm::math::Size2;
using qorm::math::Size3;

// Taking Eigen vectors lets the same helper check a Point3 and the corners of a box.
void ExpectPoint3Near(const Eigen::Vector3d& actual, const Eigen::Vector3d& expected) {
  EXPECT_NEAR(actual.x(), expected.x(), kEps);
  EXPECT_NEAR(actual.y(), expected.y(), kEps);
  EXPECT_NEAR(actual.z(), expected.z(), kEps);
}

// --- Equality -------------------------------------------------------------------------

struct EqualCase {
  const char* name;
  Point a, b;
  bool equal;
};

// The cases bracket the tolerance on each axis with 9e-7 and 2e-6. It does not grow with the
// coordinates: near 1e9 neighbouring doubles are about 1.2e-7 apart, so a gap of 2e-6 is still
// seen and counts as different.
const EqualCase kEqual[] = {
    {"x_apart_9e_7", {1, 1}, {1 + 9e-7, 1}, true},
    {"y_apart_minus_9e_7", {1, 1}, {1, 1 - 9e-7}, true},
    {"x_apart_2e_6", {1, 1}, {1 + 2e-6, 1}, false},
    {"y_apart_2e_6_at_large_coordinates", {1e9, 1e9}, {1e9, 1e9 + 2e-6}, false},
};

class PointEquality : public ::testing::TestWithParam<EqualCase> {};

TEST_P(PointEquality, StrictAbsoluteToleranceBothWays) {
  const auto& c = GetParam();
  EXPECT_EQ(c.a.IsEqual(c.b), c.equal);
  EXPECT_EQ(c.b.IsEqual(c.a), c.equal);
  // Distance agrees with IsEqual: it returns exactly 0 for points within the tolerance, not their
  // tiny true distance. A zero result therefore means equal within the tolerance, not identical.
  EXPECT_EQ(Point::Distance(c.a, c.b) == 0.0, c.equal);
}

INSTANTIATE_TEST_SUITE_P(Math, PointEquality, ::testing::ValuesIn(kEqual), CaseName<EqualCase>);

TEST(SizeEquality, TolerantAndExactTestsDiffer) {
  // b differs from a by 1e-7, inside the tolerance but not identical; far differs by 2e-6, which
  // is outside it.
  const Size2 a(1, 2), b(1, 2.0000001), far(1, 2.000002);
  EXPECT_TRUE(a.IsEqual(b));
  EXPECT_TRUE(b.IsEqual(a));
  EXPECT_FALSE(a.EqualsExactly(b));
  EXPECT_TRUE(a.EqualsExactly(Size2(1, 2)));
  EXPECT_FALSE(a.IsEqual(far));

  const Size3 c(1, 2, 3), d(1, 2, 3.0000001), e(1, 2, 3.000002);
  EXPECT_TRUE(c.IsEqual(d));
  EXPECT_TRUE(d.IsEqual(c));
  EXPECT_FALSE(c.EqualsExactly(d));
  EXPECT_FALSE(c.IsEqual(e));

  EXPECT_TRUE(qorm::math::IsEqualXYZ(Point3(1, 2, 3), Point3(1, 2, 3 + 9e-7)));
  EXPECT_FALSE(qorm::math::IsEqualXYZ(Point3(1, 2, 3), Point3(1, 2 - 2e-6, 3)));
}

// --- Distance, angle, pixels ----------------------------------------------------------

struct DistanceCase {
  const char* name;
  Point a, b;
  double expected;
};

// Squaring 3e200 would give 9e400, beyond the range of a double, so the length cannot be computed
// as a plain root of squares.
const DistanceCase kDistance[] = {
    {"three_four_five", {1, 1}, {4, 5}, 5},
    {"equal_within_tolerance_is_zero", {2, 2}, {2 + 5e-7, 2 - 5e-7}, 0},
    {"huge_coordinates_do_not_overflow", {0, 0}, {3e200, 4e200}, 5e200},
};

class PointDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(PointDistance, SameBothWays) {
  const auto& c = GetParam();
  EXPECT_DOUBLE_EQ(Point::Distance(c.a, c.b), c.expected);
  EXPECT_DOUBLE_EQ(Point::Distance(c.b, c.a), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Math, PointDistance, ::testing::ValuesIn(kDistance),
                         CaseName<DistanceCase>);

struct AngleCase {
  const char* name;
  Point from, to;
  double expected;
};

// Directions below the x axis come back as positive angles, for example 7π/4 and not -π/4 for
// south_east. The exception is a y difference within the tolerance: it is not lifted by a whole
// turn, so the result can be slightly negative. An x difference within the tolerance counts as
// vertical and gives exactly π/2, where an arc tangent would be 5e-7 off.
const AngleCase kAngle[] = {
    {"east", {0, 0}, {1, 0}, 0},
    {"north", {0, 0}, {0, 1}, kPi / 2},
    {"west", {0, 0}, {-1, 0}, kPi},
    {"south", {0, 0}, {0, -1}, 3 * kPi / 2},
    {"south_east", {0, 0}, {1, -1}, 7 * kPi / 4},
    {"south_west", {0, 0}, {-1, -1}, 5 * kPi / 4},
    {"north_west_from_offset_origin", {2, 3}, {1, 4}, 3 * kPi / 4},
    {"just_below_east_stays_below_zero", {0, 0}, {1, -5e-7}, -5e-7},
    {"equal_points", {1, 1}, {1 + 5e-7, 1}, 0},
    {"near_vertical_goes_north", {0, 0}, {5e-7, 1}, kPi / 2},
};

class PointAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(PointAngle, DirectionInOneTurn) {
  const auto& c = GetParam();
  EXPECT_NEAR(Point::Angle(c.from, c.to), c.expected, kEps);
}

INSTANTIATE_TEST_SUITE_P(Math, PointAngle, ::testing::ValuesIn(kAngle), CaseName<AngleCase>);

TEST(PixelDistance, TruncatesTowardZeroBothWays) {
  const qorm::XY<int> a(10, 20), b(13, 24), c(11, 21);
  EXPECT_EQ(qorm::math::PixelDistance(a, b), 5);
  EXPECT_EQ(qorm::math::PixelDistance(b, a), 5);
  EXPECT_EQ(qorm::math::PixelDistance(a, c), 1);  // 1.414...
  EXPECT_EQ(qorm::math::PixelDistance(c, a), 1);
  EXPECT_EQ(qorm::math::PixelDistance(a, a), 0);
}

// --- Entity operations of a point (and a segment, which applies them to both ends) -----

using PointOp = std::function<void(qorm::math::Entity&)>;

// The operations take the Entity base, so one table row can drive both a Point and a Line. For a
// mirror the inverse is the same operation again.
struct EntityOpCase {
  const char* name;
  Point input;
  PointOp op;
  PointOp inverse;
  Point expected;
};

// The lambdas in the table use these axes without capturing them, which works because they live at
// namespace scope.
const Line kVerticalAxis({1, 0}, {1, 10});
const Line kDiagonalAxis({0, 0}, {1, 1});
const Line kHorizontalAxis({-3, 2}, {5, 2});

// A mirror about x = 1 takes x = 3 to 2·1 - 3 = -1 and leaves y alone; one about the diagonal
// swaps x and y.
const EntityOpCase kEntityOps[] = {
    {"mirror_about_vertical_x_1",
     {3, 5},
     [](auto& e) { e.Mirror(kVerticalAxis); },
     [](auto& e) { e.Mirror(kVerticalAxis); },
     {-1, 5}},
    {"mirror_about_diagonal",
     {0, 1},
     [](auto& e) { e.Mirror(kDiagonalAxis); },
     [](auto& e) { e.Mirror(kDiagonalAxis); },
     {1, 0}},
    {"mirror_about_horizontal_y_2",
     {3, 5},
     [](auto& e) { e.Mirror(kHorizontalAxis); },
     [](auto& e) { e.Mirror(kHorizontalAxis); },
     {3, -1}},
    {"rotate_quarter_turn",
     {1, 0},
     [](auto& e) {
       // Positive angles turn counter-clockwise, from east towards north.
       e.Rotate({0, 0}, kPi / 2);
     },
     [](auto& e) {
       e.Rotate({0, 0}, -kPi / 2);
     },
     {0, 1}},
    {"rotate_half_turn_about_2_1",
     {3, 1},
     [](auto& e) {
       e.Rotate({2, 1}, kPi);
     },
     [](auto& e) {
       e.Rotate({2, 1}, -kPi);
     },
     {1, 1}},
    {"scale_about_1_1_by_2_minus_1",
     {2, 3},
     [](auto& e) {
       // Each offset from the centre is multiplied by its own factor: x = 1 + 1·2 = 3 and y = 1 +
       // 2·(-1) = -1. A negative factor mirrors that axis.
       e.Scale({1, 1}, 2, -1);
     },
     [](auto& e) {
       // The inverse uses the reciprocal factors, 1/2 and 1/(-1).
       e.Scale({1, 1}, 0.5, -1);
     },
     {3, -1}},
    {"move", {2, 3}, [](auto& e) { e.Move(-4, 0.5); }, [](auto& e) { e.Move(4, -0.5); }, {-2, 3.5}},
};

class PointEntityOps : public ::testing::TestWithParam<EntityOpCase> {};

TEST_P(PointEntityOps, ForwardAndBack) {
  const auto& c = GetParam();
  // The operations change the entity in place, so the table's input is copied to stay available
  // for the check after the inverse.
  Point p = c.input;
  c.op(p);
  ExpectPointNear(p, c.expected);
  c.inverse(p);
  ExpectPointNear(p, c.input);
}

TEST_P(PointEntityOps, SegmentMovesBothEndsLikePoints) {
  const auto& c = GetParam();
  const Point other(-2, 7);
  Line line(c.input, other);
  c.op(line);
  // The second end has no expected value in the table; the same operation on a lone point supplies
  // it.
  Point moved_other = other;
  c.op(moved_other);
  ExpectPointNear(line.start, c.expected);
  ExpectPointNear(line.end, moved_other);
}

INSTANTIATE_TEST_SUITE_P(Math, PointEntityOps, ::testing::ValuesIn(kEntityOps),
                         CaseName<EntityOpCase>);

TEST(PointEntity, TypeAndDegenerateRect) {
  const Point p(2, -3);
  EXPECT_EQ(p.GetType(), 1);
  const qorm::math::Rect r = p.GetRect();
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.right, 2);
  EXPECT_EQ(r.top, -3);
  EXPECT_EQ(r.bottom, -3);
  EXPECT_EQ(Point().x, 0);
  EXPECT_EQ(Point().y, 0);
}

// --- Space points and the rotation by three angles -------------------------------------

struct Rotate3Case {
  const char* name;
  Point3 centre, p;
  Size3 angles;
  Point3 expected;
};

// Trace of y_before_x: the turn about y takes (1, 0, 0) to (0, 0, -1), then the turn about x takes
// that to (0, 1, 0). With x first, the point would stay on the x axis and end at (0, 0, -1).
const Rotate3Case kRotate3[] = {
    {"about_z", {0, 0, 0}, {1, 0, 0}, {0, 0, kPi / 2}, {0, 1, 0}},
    {"about_x", {0, 0, 0}, {0, 1, 0}, {kPi / 2, 0, 0}, {0, 0, 1}},
    {"about_y", {0, 0, 0}, {1, 0, 0}, {0, kPi / 2, 0}, {0, 0, -1}},
    // These three pin the order y, then x, then z about fixed axes.
    {"y_before_x", {0, 0, 0}, {1, 0, 0}, {kPi / 2, kPi / 2, 0}, {0, 1, 0}},
    {"y_before_z", {0, 0, 0}, {1, 0, 0}, {0, kPi / 2, kPi / 2}, {0, 0, -1}},
    {"x_before_z", {0, 0, 0}, {0, 1, 0}, {kPi / 2, 0, kPi / 2}, {0, 0, 1}},
    {"about_offset_centre", {1, 1, 1}, {2, 1, 1}, {0, 0, kPi / 2}, {1, 2, 1}},
};

class RotatePoint3Order : public ::testing::TestWithParam<Rotate3Case> {};

TEST_P(RotatePoint3Order, FreeFunctionAndPointRotateAgree) {
  const auto& c = GetParam();
  Point3 result;
  const Point3& returned = qorm::math::RotatePoint3(result, c.centre, c.p, c.angles);
  // The function returns the caller's own output object, so the call can be used inside an
  // expression without a copy.
  EXPECT_EQ(&returned, &result);
  ExpectPoint3Near(result, c.expected);

  Point3 p = c.p;
  p.Rotate(c.centre, c.angles);
  ExpectPoint3Near(p, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Math, RotatePoint3Order, ::testing::ValuesIn(kRotate3),
                         CaseName<Rotate3Case>);

TEST(Point3Entity, MoveScaleBoundsAndEigenArithmetic) {
  Point3 p(1, 2, 3);
  EXPECT_EQ(p.GetType(), 1);
  p.Move(Size3(1, -1, 0.5));
  ExpectPoint3Near(p, Point3(2, 1, 3.5));
  // Scaling works on the offset from the centre (1, 1, 1): x = 1 + 1·2 = 3, y = 1 + 0·(-1) = 1,
  // and the factor 0 flattens z onto the centre, 1 + 2.5·0 = 1.
  p.Scale(Point3(1, 1, 1), Size3(2, -1, 0));
  ExpectPoint3Near(p, Point3(3, 1, 1));

  const BoundsBox box = p.GetBoundsBox();
  ExpectPoint3Near(box.min, p);
  ExpectPoint3Near(box.max, p);

  // Naming Point3 as the type evaluates the sum at once. With auto the variable would hold an
  // Eigen expression that refers to the temporary operand after it is gone.
  const Point3 sum = p + Point3(1, 1, 1);
  ExpectPoint3Near(sum, Point3(4, 2, 2));
  const Point3 cross = Point3(1, 0, 0).cross(Point3(0, 1, 0));
  ExpectPoint3Near(cross, Point3(0, 0, 1));
  EXPECT_DOUBLE_EQ(Point3(3, 4, 0).norm(), 5);
  ExpectPoint3Near(Point3(), Point3(0, 0, 0));
}

// --- Bounds box ------------------------------------------------------------------------

TEST(BoundsBox, NewBoxIsEmptyAndFirstPointBecomesBothCorners) {
  // An empty box has its minimum above its maximum, so the first point replaces both corners
  // without a special case. Its centre is the middle of the two start values, 0, which does not
  // mean that the box holds the origin.
  BoundsBox box;
  ExpectPoint3Near(box.min, Point3(999999999, 999999999, 999999999));
  ExpectPoint3Near(box.max, Point3(-999999999, -999999999, -999999999));
  ExpectPoint3Near(box.GetCenter(), Point3(0, 0, 0));

  box.AddPoint(Point3(1, 2, 3));
  ExpectPoint3Near(box.min, Point3(1, 2, 3));
  ExpectPoint3Near(box.max, Point3(1, 2, 3));

  // AddPoint returns the box itself, so the chained call extends the same object.
  box.AddPoint(Point3(-1, 5, 3)).AddPoint(Point3(0, 0, 4));
  ExpectPoint3Near(box.min, Point3(-1, 0, 3));
  ExpectPoint3Near(box.max, Point3(1, 5, 4));
  ExpectPoint3Near(box.GetCenter(), Point3(0, 2.5, 3.5));

  box.Reset();
  ExpectPoint3Near(box.min, BoundsBox().min);
  ExpectPoint3Near(box.max, BoundsBox().max);
}

TEST(BoundsBox, AddBoxUnitesBothWays) {
  BoundsBox a, b;
  a.AddPoint(Point3(0, 0, 0)).AddPoint(Point3(1, 1, 1));
  b.AddPoint(Point3(-1, 0.5, 2));
  // The unions are built in copies, so that each one starts from the original boxes.
  BoundsBox ab = a, ba = b;
  ab.AddBox(b);
  ba.AddBox(a);
  for (const BoundsBox* box : {&ab, &ba}) {
    ExpectPoint3Near(box->min, Point3(-1, 0, 0));
    ExpectPoint3Near(box->max, Point3(1, 1, 2));
  }
}

TEST(BoundsBox, AddBoxIgnoresEmptyBox) {
  BoundsBox box;
  box.AddPoint(Point3(1, 2, 3)).AddPoint(Point3(4, 5, 6));
  box.AddBox(BoundsBox());
  ExpectPoint3Near(box.min, Point3(1, 2, 3));
  ExpectPoint3Near(box.max, Point3(4, 5, 6));

  // Empty on one axis only is still empty.
  BoundsBox partly = box;
  // With min 10 above max -10 on z this box counts as empty. Its x corner at -100 would pull the
  // result's minimum down if the axes were merged one by one.
  partly.min.z() = 10;
  partly.max.z() = -10;
  partly.min.x() = -100;
  box.AddBox(partly);
  ExpectPoint3Near(box.min, Point3(1, 2, 3));

  BoundsBox empty;
  empty.AddBox(BoundsBox());
  ExpectPoint3Near(empty.min, BoundsBox().min);
  ExpectPoint3Near(empty.max, BoundsBox().max);
}

// --- Clamp -----------------------------------------------------------------------------

struct ClampCase {
  const char* name;
  double value, low, high, expected;
};

// A value outside the range by less than the tolerance is returned as it is, so the result can lie
// slightly outside the limits. Code that needs a strict range, such as an argument for acos,
// cannot rely on this function alone.
const ClampCase kClamp[] = {
    {"inside", 1.5, 1, 2, 1.5},
    {"below_by_less_than_tolerance_unchanged", 0.9999995, 1, 2, 0.9999995},
    {"below", 0.5, 1, 2, 1},
    {"above", 3, 1, 2, 2},
    {"above_by_less_than_tolerance_unchanged", 2.0000005, 1, 2, 2.0000005},
};

class ClampTable : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampTable, Result) {
  const auto& c = GetParam();
  // The comparison is exact on purpose: a near-comparison could miss 0.9999995 being moved to 1.
  EXPECT_EQ(qorm::math::Clamp(c.value, c.low, c.high), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Math, ClampTable, ::testing::ValuesIn(kClamp), CaseName<ClampCase>);

}  // namespace
