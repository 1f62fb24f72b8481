/*
 * Checks arcs and circles in the plane: angle normalisation, end points, point tests, bounding
 * rectangles, transformations, splitting and construction from three points. An arc is kept with
 * its end angle above its start angle, and the sign of its radius says whether it is travelled
 * counter-clockwise or, when negative, clockwise from the end angle back. Many checks depend on
 * that normal form, because ExpectArcNear compares the stored angles and not just the drawn shape.
 * Calls that cannot succeed are checked for their return code and for what they leave in the
 * output.
 */
#include "libQorm/math/arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "libQorm/math/line.h"
#include "libQorm/math/point.h"
#include "libQorm/math/tolerance.h"
#include "tests/qorm_math/math_test_util.h"

namespace {

using qorm::math::Arc;
using qorm::math::kPi;
using qorm::math::kTwoPi;
using qorm::math::Line;
using qorm::math::Point;
using qorm::math::Rect;

// Compares the stored fields, so two arcs covering the same curve with angles one turn apart count
// as different.
void ExpectArcNear(const Arc& actual, const Arc& expected, double eps = 1e-9) {
  ExpectPointNear(actual.centre, expected.centre, eps);
  EXPECT_NEAR(actual.radius, expected.radius, eps);
  EXPECT_NEAR(actual.startAngle, expected.startAngle, eps);
  EXPECT_NEAR(actual.endAngle, expected.endAngle, eps);
}

// --- Angle normalisation ---------------------------------------------------------------

struct NormalizeCase {
  const char* name;
  double start, end;
  double expected_start, expected_end;
};

// The normal form has the start in one turn beginning just below 0 and the end above it by at most
// one turn, both with a small tolerance. For end_before_start, -3 gains a turn and becomes about
// 3.283. A start 5e-7 below a full turn is moved to -5e-7, so starts on either side of angle 0
// look alike.
const NormalizeCase kNormalize[] = {
    {"already_normal", 1, 2, 1, 2},
    {"equal_angles_give_full_circle", 1, 1, 1, 1 + kTwoPi},
    {"minus_quarter_to_zero", -kPi / 2, 0, 3 * kPi / 2, kTwoPi},
    {"above_one_turn", 7, 7.5, 7 - kTwoPi, 7.5 - kTwoPi},
    {"end_before_start", 3, -3, 3, kTwoPi - 3},
    {"two_turns_of_sweep_become_one", 0, 2 * kTwoPi, 0, kTwoPi},
    {"sweep_just_above_full_turn_kept", 0, kTwoPi + 5e-7, 0, kTwoPi + 5e-7},
    {"start_just_below_zero_stays", -5e-7, 1, -5e-7, 1},
    {"start_just_below_full_turn_goes_below_zero", kTwoPi - 5e-7, 1, -5e-7, 1},
    {"many_turns_negative", -10 * kTwoPi + 1, -10 * kTwoPi + 2, 1, 2},
};

class NormalizeArcAngles : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeArcAngles, NormalForm) {
  const auto& c = GetParam();
  double start = c.start, end = c.end;
  qorm::math::NormalizeArcAngles(start, end);
  EXPECT_NEAR(start, c.expected_start, 1e-9);
  EXPECT_NEAR(end, c.expected_end, 1e-9);
  // Normalising again changes nothing.
  double again_start = start, again_end = end;
  qorm::math::NormalizeArcAngles(again_start, again_end);
  // Exact equality: angles already in range must pass through untouched, since taking a turn off
  // and adding it back could alter the last digits.
  EXPECT_EQ(again_start, start);
  EXPECT_EQ(again_end, end);
}

INSTANTIATE_TEST_SUITE_P(Math, NormalizeArcAngles, ::testing::ValuesIn(kNormalize),
                         CaseName<NormalizeCase>);

TEST(NormalizeArcAnglesRegression, HugeOrInfiniteAnglesReturn) {
  // Near 1e20 neighbouring doubles are 16384 apart, so adding or subtracting 2π changes nothing
  // and a loop doing so would not end. The reduced angle carries no precision, and only its range
  // is checked.
  double start = 1e20, end = -3e19;
  qorm::math::NormalizeArcAngles(start, end);
  EXPECT_GE(start, 0);
  EXPECT_LT(start, kTwoPi);
  EXPECT_GT(end, start);
  EXPECT_LE(end, start + kTwoPi);

  double inf_start = std::numeric_limits<double>::infinity(), inf_end = 1;
  qorm::math::NormalizeArcAngles(inf_start, inf_end);
  EXPECT_TRUE(std::isnan(inf_start));
}

// --- Points of an arc ------------------------------------------------------------------

TEST(ArcPoints, TravelEndsFollowTheSignOfTheRadius) {
  const Arc ccw({1, 1}, 2, 0, kPi / 2);
  ExpectPointNear(ccw.GetStartPoint(), {3, 1});
  ExpectPointNear(ccw.GetEndPoint(), {1, 3});
  ExpectPointNear(ccw.GetMidPoint(), {1 + std::sqrt(2.0), 1 + std::sqrt(2.0)});

  // The same span with a negative radius swaps the travel ends, while the start and end angle
  // points stay where they were.
  const Arc cw({1, 1}, -2, 0, kPi / 2);
  ExpectPointNear(cw.GetStartPoint(), {1, 3});
  ExpectPointNear(cw.GetEndPoint(), {3, 1});
  ExpectPointNear(cw.GetStartAnglePoint(), {3, 1});
  ExpectPointNear(cw.GetEndAnglePoint(), {1, 3});

  // A radius within the tolerance of 0 travels clockwise.
  const Arc tiny({0, 0}, 5e-7, 0, kPi / 2);
  ExpectPointNear(tiny.GetStartPoint(), tiny.GetEndAnglePoint());
  ExpectPointNear(tiny.GetEndPoint(), tiny.GetStartAnglePoint());
}

struct OnArcCase {
  const char* name;
  Arc arc;
  Point p;
  int on;
};

// Points are accepted within a tolerance, whatever the travel direction. A span from 7π/4 to π/4
// is held as 7π/4 to 9π/4, so a point at angle 0 matches only as 2π. Equal angles mean a full
// circle.
const OnArcCase kOnArc[] = {
    {"quarter_start", Arc({0, 0}, 1, 0, kPi / 2), {1, 0}, 1},
    {"quarter_end", Arc({0, 0}, -1, 0, kPi / 2), {0, 1}, 1},
    {"quarter_just_below_start", Arc({0, 0}, 1, 0, kPi / 2), {1, -5e-7}, 1},
    {"quarter_outside_span", Arc({0, 0}, 1, 0, kPi / 2), {-1, 0}, 0},
    {"quarter_off_radius", Arc({0, 0}, 1, 0, kPi / 2), {0.6, 0.6}, 0},
    {"wrapping_through_zero_at_zero", Arc({2, 3}, 1, 7 * kPi / 4, kPi / 4), {3, 3}, 1},
    {"wrapping_through_zero_below",
     Arc({2, 3}, 1, 7 * kPi / 4, kPi / 4),
     {2 + std::cos(-0.5), 3 + std::sin(-0.5)},
     1},
    {"wrapping_through_zero_outside", Arc({2, 3}, 1, 7 * kPi / 4, kPi / 4), {1, 3}, 0},
    {"full_circle_anywhere", Arc({0, 0}, -2, 1, 1), {0, -2}, 1},
};

class ArcIsPointOn : public ::testing::TestWithParam<OnArcCase> {};

TEST_P(ArcIsPointOn, Result) {
  const auto& c = GetParam();
  EXPECT_EQ(c.arc.IsPointOn(c.p), c.on);
}

INSTANTIATE_TEST_SUITE_P(Math, ArcIsPointOn, ::testing::ValuesIn(kOnArc), CaseName<OnArcCase>);

// --- Bounding rectangle ----------------------------------------------------------------

struct ArcRectCase {
  const char* name;
  Arc arc;
  Rect expected;
};

const double kS45 = std::sqrt(0.5);

// Expected values are left, top, right, bottom with y growing upwards. The ends fix the box except
// where the span crosses an axis direction. From 1.0 to 0.5 the arc crosses all four although both
// ends share a quadrant; from 3.0 to 1.0 it does not reach π/2, so the top is sin(1.0), the higher
// of the two ends.
const ArcRectCase kArcRect[] = {
    {"full_circle_negative_radius", Arc({1, 1}, -2, 0, kTwoPi), {-1, 3, 3, -1}},
    {"over_the_top", Arc({0, 0}, 1, kPi / 4, 3 * kPi / 4), {-kS45, 1, kS45, kS45}},
    {"quarter_no_axis_crossed", Arc({0, 0}, 1, 0, kPi / 2), {0, 1, 1, 0}},
    {"clockwise_left_half", Arc({0, 0}, -1, kPi / 2, 3 * kPi / 2), {-1, 1, 0, -1}},
    {"wrapping_through_zero",
     Arc({2, 3}, 1, 7 * kPi / 4, kPi / 4),
     {2 + kS45, 3 + kS45, 3, 3 - kS45}},
    {"ending_at_full_turn", Arc({0, 0}, 1, 3 * kPi / 2, kTwoPi), {0, 0, 1, -1}},
    {"wrapped_into_start_quadrant", Arc({0, 0}, 1, 1.0, 0.5), {-1, 1, 1, -1}},
    {"wrapped_three_crossings", Arc({0, 0}, 1, 3.0, 1.0), {-1, std::sin(1.0), 1, -1}},
};

class ArcRect : public ::testing::TestWithParam<ArcRectCase> {};

TEST_P(ArcRect, ExpectedAndHoldsEverySampledPoint) {
  const auto& c = GetParam();
  const Rect r = c.arc.GetRect();
  EXPECT_EQ(c.arc.GetType(), 3);
  EXPECT_NEAR(r.left, c.expected.left, 1e-12);
  EXPECT_NEAR(r.top, c.expected.top, 1e-12);
  EXPECT_NEAR(r.right, c.expected.right, 1e-12);
  EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-12);
  // The end angle exceeds the start even for clockwise arcs, so stepping up from the start covers
  // the whole span whatever the direction.
  const double sweep = c.arc.endAngle - c.arc.startAngle;
  for (int i = 0; i <= 360; ++i) {
    const Point p = c.arc.GetPointAt(c.arc.startAngle + sweep * i / 360);
    EXPECT_TRUE(p.x >= r.left - 1e-12 && p.x <= r.right + 1e-12 && p.y >= r.bottom - 1e-12 &&
                p.y <= r.top + 1e-12)
        << "sample " << i << " at (" << p.x << ", " << p.y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Math, ArcRect, ::testing::ValuesIn(kArcRect), CaseName<ArcRectCase>);

// --- Mirror, rotate, move, scale -------------------------------------------------------

struct TransformCase {
  const char* name;
  Arc arc;
};

const TransformCase kTransformArcs[] = {
    {"ccw_quarter", Arc({0, 0}, 1, 0, kPi / 2)},
    {"cw_wrapping_through_zero", Arc({2, -1}, -3, 5.5, 1.0)},
    {"ccw_half_from_2", Arc({-1, 4}, 0.5, 2.0, 2.0 + kPi)},
};

class ArcTransform : public ::testing::TestWithParam<TransformCase> {};

// Mirroring reverses both the span and the travel direction, so the start still maps to the start.
// The second mirroring also has to restore the stored angles, not only the curve.
TEST_P(ArcTransform, MirrorMapsTravelEndsAndTwiceRestores) {
  const Arc& arc = GetParam().arc;
  for (const Line& axis : {Line({0, 0}, {0, 1}), Line({-1, 2}, {3, 5}), Line({0, 1}, {4, 1})}) {
    Arc mirrored = arc;
    mirrored.Mirror(axis);
    EXPECT_EQ(mirrored.radius, -arc.radius);
    ExpectPointNear(mirrored.GetStartPoint(), MirrorPoint(axis, arc.GetStartPoint()), 1e-9);
    ExpectPointNear(mirrored.GetEndPoint(), MirrorPoint(axis, arc.GetEndPoint()), 1e-9);
    mirrored.Mirror(axis);
    ExpectArcNear(mirrored, arc);
  }
}

TEST_P(ArcTransform, RotateMapsTravelEndsAndBackRestores) {
  const Arc& arc = GetParam().arc;
  const Point pivot(3, -2);
  Arc rotated = arc;
  rotated.Rotate(pivot, 2.5);
  ExpectPointNear(rotated.GetStartPoint(), RotatePoint(pivot, 2.5, arc.GetStartPoint()), 1e-9);
  ExpectPointNear(rotated.GetEndPoint(), RotatePoint(pivot, 2.5, arc.GetEndPoint()), 1e-9);
  rotated.Rotate(pivot, -2.5);
  // Adding 2.5 takes a start angle of 5.5 past a full turn, so getting the old angles back also
  // exercises their normalisation.
  ExpectArcNear(rotated, arc);
}

TEST_P(ArcTransform, EqualScaleKeepsShapeAndBackRestores) {
  const Arc& arc = GetParam().arc;
  const Point base(1, 2);
  Arc scaled = arc;
  scaled.Scale(base, 2, 2);
  EXPECT_NEAR(scaled.radius, 2 * arc.radius, 1e-9);
  EXPECT_NEAR(scaled.endAngle - scaled.startAngle, arc.endAngle - arc.startAngle, 1e-9);
  Point start = arc.GetStartPoint();
  start.Scale(base, 2, 2);
  ExpectPointNear(scaled.GetStartPoint(), start, 1e-9);
  scaled.Scale(base, 0.5, 0.5);
  ExpectArcNear(scaled, arc);
}

TEST_P(ArcTransform, MoveKeepsAngles) {
  const Arc& arc = GetParam().arc;
  Arc moved = arc;
  moved.Move(-2, 7);
  ExpectArcNear(moved, RawArc({arc.centre.x - 2, arc.centre.y + 7}, arc.radius, arc.startAngle,
                              arc.endAngle));
}

INSTANTIATE_TEST_SUITE_P(Math, ArcTransform, ::testing::ValuesIn(kTransformArcs),
                         CaseName<TransformCase>);

// Across the y axis an angle a becomes π - a, so the span 0 to π/2 becomes π/2 to π. Travel still
// starts at the image of (1,0), which is at angle π, hence the negative radius.
TEST(ArcMirror, QuarterAcrossYAxisTravelsClockwise) {
  Arc arc({0, 0}, 1, 0, kPi / 2);
  arc.Mirror(Line({0, 0}, {0, 1}));
  ExpectArcNear(arc, RawArc({0, 0}, -1, kPi / 2, kPi));

  // A full circle has no distinct ends to map: its angles are kept as they are and only the centre
  // and the radius sign change.
  Arc circle({2, 0}, 1, 0.5, 0.5 + kTwoPi);
  circle.Mirror(Line({0, 0}, {0, 1}));
  ExpectArcNear(circle, RawArc({-2, 0}, -1, 0.5, 0.5 + kTwoPi));
}

TEST(ArcRotate, FullCircleKeepsItsAngles) {
  Arc circle({1, 0}, -1, 0.5, 0.5 + kTwoPi);
  circle.Rotate({0, 0}, kPi / 2);
  ExpectArcNear(circle, RawArc({0, 1}, -1, 0.5, 0.5 + kTwoPi));
}

TEST(ArcScale, UnequalFactorsGiveTheCircularArcThroughThreeScaledPoints) {
  Arc arc({0, 0}, 1, 0, kPi / 2);
  // Taken before scaling: the new arc must pass through the images of these three points, (2,0),
  // (√2, √0.5) and (0,1), as the true image is part of an ellipse.
  Point points[3] = {arc.GetStartPoint(), arc.GetMidPoint(), arc.GetEndPoint()};
  arc.Scale({0, 0}, 2, 1);
  for (Point& p : points) {
    p.Scale({0, 0}, 2, 1);
    EXPECT_EQ(arc.IsPointOn(p), 1);
  }
  ExpectPointNear(arc.GetStartPoint(), points[0], 1e-9);
  ExpectPointNear(arc.GetEndPoint(), points[2], 1e-9);
  EXPECT_GT(arc.radius, 0);
}

TEST(ArcScale, MirroringFactorReversesTravel) {
  Arc arc({0, 0}, 1, 0, kPi / 2);
  // A factor of -1 in x is a mirroring in the y axis, so the result equals that of ArcMirror for
  // the same quarter.
  arc.Scale({0, 0}, -1, 1);
  ExpectArcNear(arc, RawArc({0, 0}, -1, kPi / 2, kPi));
}

TEST(ArcScale, CollinearScaledPointsLeaveTheArcUnchanged) {
  const Arc arc({0, 0}, 1, 0, kPi);
  Arc flattened = arc;
  // Start, middle and end land on (1,0), (0,0) and (-1,0), which fix no circle. The arc then stays
  // exactly as it was, whereas an Arc3 flattened this way becomes degenerate.
  flattened.Scale({0, 0}, 1, 0);
  ExpectArcNear(flattened, arc, 0);
}

// Regression: the travel start and end of a full circle coincide, so three points through
// them admitted no circle and the circle never changed size.
TEST(ArcScale, FullCircleScales) {
  Arc circle({1, 1}, 2, 0, kTwoPi);
  circle.Scale({0, 0}, 3, 3);
  EXPECT_TRUE(circle.IsFullCircle());
  ExpectPointNear(circle.centre, {3, 3}, 1e-9);
  EXPECT_NEAR(circle.radius, 6, 1e-9);

  Arc clockwise({1, 1}, -2, 0, kTwoPi);
  // The factors have equal size, so the circle stays one, with radius 2 · 0.5 = 1; exactly one of
  // them is negative, which reverses the travel.
  clockwise.Scale({1, 1}, -0.5, 0.5);
  ExpectPointNear(clockwise.centre, {1, 1}, 1e-9);
  EXPECT_NEAR(clockwise.radius, 1, 1e-9);  // mirrored, so now counter-clockwise
}

// --- Split -----------------------------------------------------------------------------

struct SplitCase {
  const char* name;
  Arc arc;
  double max_sweep;
  std::vector<Arc> expected;
};

// Pieces come in travel order, so the clockwise circle yields its upper span first. A sweep of 5
// cut at 2 gives 2, 2 and 1. Each piece is normalised by itself: 5 to 7 stays, but 7 to 8 is
// stored as about 0.717 to 1.717.
const SplitCase kSplit[] = {
    {"full_circle_ccw_halves",
     Arc({0, 0}, 1, 0, kTwoPi),
     kPi,
     {Arc({0, 0}, 1, 0, kPi), Arc({0, 0}, 1, kPi, kTwoPi)}},
    {"full_circle_cw_halves_from_the_end",
     Arc({0, 0}, -1, 0, kTwoPi),
     kPi,
     {Arc({0, 0}, -1, kPi, kTwoPi), Arc({0, 0}, -1, 0, kPi)}},
    {"last_piece_shorter",
     Arc({1, 2}, 3, 0.5, 5.5),
     2,
     {Arc({1, 2}, 3, 0.5, 2.5), Arc({1, 2}, 3, 2.5, 4.5), Arc({1, 2}, 3, 4.5, 5.5)}},
    {"wrapping_pieces_normalised",
     Arc({0, 0}, 1, 5, 5 + 3),
     2,
     {Arc({0, 0}, 1, 5, 7), Arc({0, 0}, 1, 7 - kTwoPi, 8 - kTwoPi)}},
    {"max_sweep_larger_than_arc", Arc({0, 0}, -2, 1, 2), 10, {Arc({0, 0}, -2, 1, 2)}},
};

class ArcSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ArcSplit, PiecesFollowInTravelOrder) {
  const auto& c = GetParam();
  std::vector<Arc> out(3);  // emptied first
  ASSERT_EQ(c.arc.Split(c.max_sweep, out), static_cast<int>(c.expected.size()));
  ASSERT_EQ(out.size(), c.expected.size());
  for (size_t i = 0; i < out.size(); ++i) ExpectArcNear(out[i], c.expected[i]);
  ExpectPointNear(out.front().GetStartPoint(), c.arc.GetStartPoint(), 1e-9);
  ExpectPointNear(out.back().GetEndPoint(), c.arc.GetEndPoint(), 1e-9);
  for (size_t i = 1; i < out.size(); ++i) {
    ExpectPointNear(out[i].GetStartPoint(), out[i - 1].GetEndPoint(), 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Math, ArcSplit, ::testing::ValuesIn(kSplit), CaseName<SplitCase>);

// Regression: a maximum sweep of 0 or less never reached the end of the arc.
TEST(ArcSplitRegression, NonPositiveMaxSweepIsRefused) {
  const Arc arc({0, 0}, 1, 0, kPi);
  // 5e-7 lies within the tolerance of 0. NaN compares false with everything, so a test such as
  // max_sweep <= 0 alone would let it through.
  for (double max_sweep : {0.0, -1.0, 5e-7, std::numeric_limits<double>::quiet_NaN()}) {
    std::vector<Arc> out(2);
    EXPECT_EQ(arc.Split(max_sweep, out), 0) << max_sweep;
    EXPECT_TRUE(out.empty());
  }
  std::vector<Arc> out;
  // A NaN angle in the arc itself is refused too, since no number of pieces can be worked out from
  // it.
  EXPECT_EQ(RawArc({0, 0}, 1, 0, std::numeric_limits<double>::quiet_NaN()).Split(1, out), 0);
}

// --- Circles and arcs through three points ---------------------------------------------

struct ThreePointCase {
  const char* name;
  Point p1, p2, p3;
  Arc circle;  // expected circle
  Arc arc;     // expected arc from p1 through p2 to p3
};

// In each row CircleFrom3Points gives the span 0 to 2π, with the direction in the radius sign. In
// cw_three_quarters the travel goes from 3π/2 through π/2 down to 0, so the arc is stored as 0 to
// 3π/2 with radius -2.
const ThreePointCase kThreePoints[] = {
    {"upper_half_ccw", {1, 0}, {0, 1}, {-1, 0}, Arc({0, 0}, 1, 0, kTwoPi), Arc({0, 0}, 1, 0, kPi)},
    {"upper_half_cw", {-1, 0}, {0, 1}, {1, 0}, Arc({0, 0}, -1, 0, kTwoPi), Arc({0, 0}, -1, 0, kPi)},
    {"cw_through_zero",
     {2, 4},
     {3, 3},
     {2, 2},
     Arc({2, 3}, -1, 0, kTwoPi),
     Arc({2, 3}, -1, 3 * kPi / 2, 5 * kPi / 2)},
    {"ccw_through_zero",
     {0, -1},
     {1, 0},
     {0, 1},
     Arc({0, 0}, 1, 0, kTwoPi),
     Arc({0, 0}, 1, 3 * kPi / 2, 5 * kPi / 2)},
    {"cw_three_quarters",
     {0, -2},
     {0, 2},
     {2, 0},
     Arc({0, 0}, -2, 0, kTwoPi),
     Arc({0, 0}, -2, 0, 3 * kPi / 2)},
};

class ThreePoints : public ::testing::TestWithParam<ThreePointCase> {};

TEST_P(ThreePoints, CircleAndArcInBothDirections) {
  const auto& c = GetParam();
  Arc circle, arc, reversed;
  ASSERT_EQ(qorm::math::CircleFrom3Points(c.p1, c.p2, c.p3, circle), 0);
  ExpectArcNear(circle, c.circle);
  ASSERT_EQ(qorm::math::ArcFrom3Points(c.p1, c.p2, c.p3, arc), 0);
  ExpectArcNear(arc, c.arc);
  ExpectPointNear(arc.GetStartPoint(), c.p1, 1e-9);
  ExpectPointNear(arc.GetEndPoint(), c.p3, 1e-9);
  EXPECT_EQ(arc.IsPointOn(c.p2), 1);

  // The other way round: the same span travelled the other way.
  ASSERT_EQ(qorm::math::ArcFrom3Points(c.p3, c.p2, c.p1, reversed), 0);
  ExpectArcNear(reversed, RawArc(c.arc.centre, -c.arc.radius, c.arc.startAngle, c.arc.endAngle));
}

INSTANTIATE_TEST_SUITE_P(Math, ThreePoints, ::testing::ValuesIn(kThreePoints),
                         CaseName<ThreePointCase>);

struct NoCircleCase {
  const char* name;
  Point p1, p2, p3;
};

// A circle needs three points that are distinct beyond the tolerance and not in line, whatever
// their order; points 5e-7 apart count as equal.
const NoCircleCase kNoCircle[] = {
    {"collinear", {0, 0}, {1, 1}, {3, 3}},
    {"collinear_middle_outside", {0, 0}, {3, 0}, {1, 0}},
    {"first_equals_second", {1, 1}, {1 + 5e-7, 1}, {3, 0}},
    {"first_equals_third", {1, 1}, {2, 5}, {1, 1}},
};

class NoCircle : public ::testing::TestWithParam<NoCircleCase> {};

TEST_P(NoCircle, FailsAndLeavesOutputUntouched) {
  const auto& c = GetParam();
  // Both outputs start with a recognisable arc, and comparing with eps 0 shows that a return of 1
  // comes without partly written fields.
  const Arc sentinel({7, 8}, 9, 1, 2);
  Arc circle = sentinel, arc = sentinel;
  EXPECT_EQ(qorm::math::CircleFrom3Points(c.p1, c.p2, c.p3, circle), 1);
  EXPECT_EQ(qorm::math::ArcFrom3Points(c.p1, c.p2, c.p3, arc), 1);
  ExpectArcNear(circle, sentinel, 0);
  ExpectArcNear(arc, sentinel, 0);
}

INSTANTIATE_TEST_SUITE_P(Math, NoCircle, ::testing::ValuesIn(kNoCircle), CaseName<NoCircleCase>);

}  // namespace
