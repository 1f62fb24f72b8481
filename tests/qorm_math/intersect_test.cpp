/*
 * Checks the plane geometry functions: intersections of lines, segments, circles and arcs, circles
 * and arcs through two points, arrow heads, and the side of a directed line. Mostly, a table row
 * gives the input and the expected points, and a parameterised test runs it, often a second time
 * with the arguments swapped or reversed to check the symmetry. Output slots are filled with a
 * sentinel beforehand, so the tests see which slots a function wrote as well as what it put there.
 * The order of two solutions is part of the expected result, and it depends on the direction of
 * the line or of the centres and on the sign of the radius. Many rows use an offset of 5e-7 to
 * stay just inside the tolerance.
 */
#include "libQorm/math/intersect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "libQorm/math/tolerance.h"
#include "tests/qorm_math/math_test_util.h"

namespace {

using qorm::math::Arc;
using qorm::math::kPi;
using qorm::math::kTwoPi;
using qorm::math::Line;
using qorm::math::Point;
using qorm::math::PointPair;

// Lies far from the expected results in the tables, so a slot still holding it was not written.
const Point kSentinel(123, 456);
// Two unit circles with centres 1 apart cross at half that distance, at a height of sqrt(1 - 0.25)
// = kR3 / 2.
const double kR3 = std::sqrt(3.0);

// A full turn from 0 to 2 pi. The sign of `radius` carries the direction of travel: positive is
// counter-clockwise, negative clockwise.
Arc Circle(Point centre, double radius) {
  return Arc(centre, radius, 0, kTwoPi);
}

// The first `n` slots hold `expected`; the slots beyond keep the sentinel.
void ExpectSlots(const PointPair& out, int n, const std::vector<Point>& expected,
                 double eps = 1e-9) {
  // `expected` needs at least `n` points, as the index is not checked.
  for (int i = 0; i < n; ++i) ExpectPointNear(out[i], expected[i], eps);
  // A tolerance of 0 demands the exact sentinel, so even a tiny write to an unused slot fails.
  for (int i = n; i < 2; ++i) ExpectPointNear(out[i], kSentinel, 0);
}

// --- Segments and lines ----------------------------------------------------------------

struct SegmentCase {
  const char* name;
  Line s1, s2;
  int lines;     // IntersectLines
  int segments;  // IntersectSegments
  Point point;   // written whenever the lines meet
};

// In "lines_meet_beyond_a_segment" the lines cross at (3, 0), but the first segment ends at x = 2,
// so only the line test counts it. In "degenerate_segment" the single point (1, 1) does lie on the
// other segment, yet both functions report nothing and leave the output alone.
const SegmentCase kSegments[] = {
    {"crossing", Line({0, 0}, {2, 0}), Line({1, -1}, {1, 1}), 1, 1, {1, 0}},
    {"lines_meet_beyond_a_segment", Line({0, 0}, {2, 0}), Line({3, -1}, {3, 1}), 1, 0, {3, 0}},
    {"meeting_at_end_points", Line({0, 0}, {2, 0}), Line({2, 0}, {2, 5}), 1, 1, {2, 0}},
    {"two_horizontal", Line({0, 0}, {2, 0}), Line({0, 1}, {2, 1}), 0, 0, kSentinel},
    {"degenerate_segment", Line({1, 1}, {1, 1}), Line({0, 0}, {2, 2}), 0, 0, kSentinel},
};

class Segments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(Segments, SameBothWays) {
  const auto& c = GetParam();
  // Neither the counts nor the point may depend on which line comes first.
  for (const auto& [a, b] : {std::pair(c.s1, c.s2), std::pair(c.s2, c.s1)}) {
    Point lines = kSentinel, segments = kSentinel;
    EXPECT_EQ(qorm::math::IntersectLines(a, b, lines), c.lines);
    EXPECT_EQ(qorm::math::IntersectSegments(a, b, segments), c.segments);
    ExpectPointNear(lines, c.point, 1e-9);
    // The point is expected even when the segments do not meet: a return of 0 does not mean that
    // the output is untouched.
    ExpectPointNear(segments, c.point, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Math, Segments, ::testing::ValuesIn(kSegments), CaseName<SegmentCase>);

// --- Line with circle ------------------------------------------------------------------

// A segment with a circle or an arc, and the points expected in the output slots.
struct LineCurveCase {
  const char* name;
  Line line;
  Arc arc;
  int n;
  std::vector<Point> expected;
};

// The line counts as infinite here. In "offset_centre" it is given from (0, 1) to (1, 2), yet (2,
// 3) beyond its end is a solution: its offset from the centre is (-1, 2), and 1 + 4 equals the
// squared radius 5. That point comes first because it lies further along the line and the circle
// is counter-clockwise; a negative radius turns the order round. In "tangent_within_tolerance" the
// one point expected lies on the line, at height 1 + 5e-7, and not on the circle.
const LineCurveCase kLineCircle[] = {
    {"ccw_first_is_further_along", Line({-5, 0}, {5, 0}), Circle({0, 0}, 1), 2, {{1, 0}, {-1, 0}}},
    {"cw_first_is_further_back", Line({-5, 0}, {5, 0}), Circle({0, 0}, -1), 2, {{-1, 0}, {1, 0}}},
    {"line_against_x_ccw", Line({5, 0}, {-5, 0}), Circle({0, 0}, 1), 2, {{-1, 0}, {1, 0}}},
    {"offset_centre", Line({0, 1}, {1, 2}), Circle({3, 1}, std::sqrt(5.0)), 2, {{2, 3}, {1, 2}}},
    {"tangent", Line({0, 1}, {1, 1}), Circle({0, 0}, 1), 1, {{0, 1}}},
    {"tangent_within_tolerance",
     Line({0, 1 + 5e-7}, {1, 1 + 5e-7}),
     Circle({0, 0}, 1),
     1,
     {{0, 1 + 5e-7}}},
    {"apart", Line({0, 2}, {1, 2}), Circle({0, 0}, 1), 0, {}},
    {"null_line_gives_origin", Line({4, 4}, {4, 4}), Circle({4, 4}, 1), 1, {{0, 0}}},
    {"zero_radius_on_line", Line({-1, 0}, {1, 0}), Circle({0.5, 0}, 5e-7), 1, {{0.5, 0}}},
};

class LineCircle : public ::testing::TestWithParam<LineCurveCase> {};

TEST_P(LineCircle, OrderedSolutionsAndUntouchedSlots) {
  const auto& c = GetParam();
  PointPair out{kSentinel, kSentinel};
  ASSERT_EQ(qorm::math::IntersectLineCircle(c.line, c.arc, out), c.n);
  // With a single solution the second slot must keep the sentinel, so a tangent point is not
  // written twice.
  ExpectSlots(out, c.n, c.expected);

  // Reversing both the line and the direction of travel keeps the order.
  Arc reversed_circle = c.arc;
  // Changing the sign alone would swap the two solutions. The line below is also built from end to
  // start, which swaps them back, so the same expected list serves both calls.
  reversed_circle.radius = -reversed_circle.radius;
  PointPair back{kSentinel, kSentinel};
  ASSERT_EQ(qorm::math::IntersectLineABCArc(qorm::math::LineABC(c.line.end, c.line.start),
                                            reversed_circle, back),
            c.n);
  ExpectSlots(back, c.n, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Math, LineCircle, ::testing::ValuesIn(kLineCircle),
                         CaseName<LineCurveCase>);

// Here the segment and the arc both have limits. "quarter_keeps_its_end" accepts (1, 0), exactly
// at the arc's start angle, and drops (-1, 0), which is outside the quarter.
// "arc_beside_the_segment" crosses the full circle twice at y = 0.5, but the arc covers only the
// lower half.
const LineCurveCase kLineArc[] = {
    {"quarter_keeps_its_end", Line({-5, 0}, {5, 0}), Arc({0, 0}, 1, 0, kPi / 2), 1, {{1, 0}}},
    {"half_cw_both_in_order", Line({-5, 0}, {5, 0}), Arc({0, 0}, -1, 0, kPi), 2, {{-1, 0}, {1, 0}}},
    {"segment_too_short", Line({-0.5, 0}, {0.5, 0}), Circle({0, 0}, 1), 0, {}},
    {"second_candidate_moves_to_first_slot", Line({0, 0}, {5, 0}), Circle({0, 0}, 1), 1, {{1, 0}}},
    {"arc_beside_the_segment", Line({-5, 0.5}, {5, 0.5}), Arc({0, 0}, 1, kPi, kTwoPi), 0, {}},
};

class LineArc : public ::testing::TestWithParam<LineCurveCase> {};

TEST_P(LineArc, OnlyPointsOnBoth) {
  const auto& c = GetParam();
  PointPair out{kSentinel, kSentinel};
  ASSERT_EQ(qorm::math::IntersectLineArc(c.line, c.arc, out), c.n);
  ExpectSlots(out, c.n, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Math, LineArc, ::testing::ValuesIn(kLineArc), CaseName<LineCurveCase>);

// --- Circle with circle ----------------------------------------------------------------

struct CirclesCase {
  const char* name;
  Arc a1, a2;
  int n;
  std::vector<Point> expected;
};

// With two crossings, the first is the one left of the direction from the first centre to the
// second. Making one circle clockwise swaps them, and making both clockwise swaps them back. Rows
// with one contact list the point twice because both slots are filled. In
// "touching_nested_by_rounding" the centres are 5e-7 closer than the radius difference 2 - 1,
// which still counts as touching.
const CirclesCase kCircles[] = {
    {"crossing_left_first",
     Circle({0, 0}, 1),
     Circle({1, 0}, 1),
     2,
     {{0.5, kR3 / 2}, {0.5, -kR3 / 2}}},
    {"second_clockwise_flips",
     Circle({0, 0}, 1),
     Circle({1, 0}, -1),
     2,
     {{0.5, -kR3 / 2}, {0.5, kR3 / 2}}},
    {"first_clockwise_flips",
     Circle({0, 0}, -1),
     Circle({1, 0}, 1),
     2,
     {{0.5, -kR3 / 2}, {0.5, kR3 / 2}}},
    {"both_clockwise_keep",
     Circle({0, 0}, -1),
     Circle({1, 0}, -1),
     2,
     {{0.5, kR3 / 2}, {0.5, -kR3 / 2}}},
    {"touching_outside", Circle({0, 0}, 1), Circle({2, 0}, 1), 1, {{1, 0}, {1, 0}}},
    {"touching_inside", Circle({0, 0}, 2), Circle({1, 0}, 1), 1, {{2, 0}, {2, 0}}},
    {"touching_inside_small_first", Circle({0, 0}, 1), Circle({1, 0}, 2), 1, {{-1, 0}, {-1, 0}}},
    // Regression: "apart" was tested before "touching", without tolerance, so circles that
    // touch within 1e-6 but lie apart or nested by a rounding error gave nothing.
    {"touching_apart_by_rounding",
     Circle({0, 0}, 1),
     Circle({2 + 5e-7, 0}, 1),
     1,
     {{1, 0}, {1, 0}}},
    {"touching_nested_by_rounding",
     Circle({0, 0}, 2),
     Circle({1 - 5e-7, 0}, 1),
     1,
     {{2, 0}, {2, 0}}},
    {"apart", Circle({0, 0}, 1), Circle({3, 0}, 1), 0, {}},
    {"nested", Circle({0, 0}, 5), Circle({1, 0}, 1), 0, {}},
    {"concentric", Circle({1, 1}, 1), Circle({1, 1}, 1), 0, {}},
};

class Circles : public ::testing::TestWithParam<CirclesCase> {};

TEST_P(Circles, OrderedAndMirroredWhenSwapped) {
  const auto& c = GetParam();
  PointPair out{kSentinel, kSentinel};
  ASSERT_EQ(qorm::math::IntersectCircles(c.a1, c.a2, out), c.n);
  // A contact returns 1 but writes both slots, unlike a line touching a circle, so two points are
  // compared.
  ExpectSlots(out, c.n == 1 ? 2 : c.n, c.expected);

  // Swapped, the direction between the centres reverses, and so does the order. A contact
  // point is then taken on the other circle, which may differ within the tolerance.
  PointPair swapped{kSentinel, kSentinel};
  ASSERT_EQ(qorm::math::IntersectCircles(c.a2, c.a1, swapped), c.n);
  if (c.n == 2) {
    ExpectSlots(swapped, 2, {c.expected[1], c.expected[0]});
  } else {
    // The wider tolerance is needed for the rows that are 5e-7 off: in
    // "touching_apart_by_rounding" the contact is at x = 1 on one circle and 1 + 5e-7 on the
    // other.
    ExpectSlots(swapped, c.n == 1 ? 2 : 0, c.expected, qorm::math::kTolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(Math, Circles, ::testing::ValuesIn(kCircles), CaseName<CirclesCase>);

// The circles cross at (0.5, kR3 / 2) and (0.5, -kR3 / 2). The upper half keeps the first and the
// lower half the second; the kept point belongs in slot 0 and slot 1 stays untouched.
TEST(IntersectArcs, KeepsOnlyPointsOnBothArcsFromTheFirstSlot) {
  const Arc upper({0, 0}, 1, 0, kPi);
  const Arc lower({0, 0}, 1, kPi, kTwoPi);
  const Arc other = Circle({1, 0}, 1);
  PointPair out{kSentinel, kSentinel};
  ASSERT_EQ(qorm::math::IntersectArcs(upper, other, out), 1);
  ExpectSlots(out, 1, {{0.5, kR3 / 2}});

  out = {kSentinel, kSentinel};
  ASSERT_EQ(qorm::math::IntersectArcs(other, lower, out), 1);
  ExpectSlots(out, 1, {{0.5, -kR3 / 2}});

  out = {kSentinel, kSentinel};
  ASSERT_EQ(qorm::math::IntersectArcs(Circle({0, 0}, 1), other, out), 2);
  ExpectSlots(out, 2, {{0.5, kR3 / 2}, {0.5, -kR3 / 2}});

  out = {kSentinel, kSentinel};
  // Seen from the origin the crossings are at pi/3 and 5 pi/3, about 1.05 and 5.24 radians. Both
  // fall outside the arc from 2 to 4.
  EXPECT_EQ(qorm::math::IntersectArcs(Arc({0, 0}, 1, 2, 4), other, out), 0);
  ExpectSlots(out, 0, {});
}

// --- Circles and arcs through two points -----------------------------------------------

TEST(CirclesThroughTwoPoints, CentreLeftOfDirectionFirstAndPositiveRadius) {
  // Starts with three entries to show that the function replaces the contents instead of adding to
  // them.
  std::vector<Arc> out(3);
  // The return value is 0 for success and 1 for failure, not a count. With the points 2 apart and
  // radius 2, each centre is sqrt(4 - 1) = kR3 from the chord; the one at +y is left of the
  // direction and comes first. The negative sign is dropped from the resulting radius.
  ASSERT_EQ(qorm::math::CirclesThroughTwoPoints({0, 0}, {2, 0}, -2, out), 0);
  ASSERT_EQ(out.size(), 2u);
  ExpectPointNear(out[0].centre, {1, kR3}, 1e-9);
  ExpectPointNear(out[1].centre, {1, -kR3}, 1e-9);
  for (const Arc& circle : out) {
    EXPECT_EQ(circle.radius, 2);
    EXPECT_EQ(circle.startAngle, 0);
    EXPECT_EQ(circle.endAngle, kTwoPi);
  }

  // The points are exactly one diameter apart, so both centres fall together and a single circle
  // is returned.
  ASSERT_EQ(qorm::math::CirclesThroughTwoPoints({1, 0}, {-1, 0}, 1, out), 0);
  ASSERT_EQ(out.size(), 1u);
  ExpectPointNear(out[0].centre, {0, 0}, 1e-9);

  // A radius of 1 spans at most 2, so points 3 apart have no circle.
  EXPECT_EQ(qorm::math::CirclesThroughTwoPoints({0, 0}, {3, 0}, 1, out), 1);
  EXPECT_TRUE(out.empty());
  // The previous call left the vector empty, so an entry is put back to make the clearing visible.
  out.resize(1);
  EXPECT_EQ(qorm::math::CirclesThroughTwoPoints({1, 1}, {1, 1}, 1, out), 1);
  EXPECT_TRUE(out.empty());
}

struct TwoPointArcCase {
  const char* name;
  Point p1, p2;
  // The sign selects the direction of travel from p1 to p2.
  double radius;
  // Empty means that failure is expected.
  std::vector<Arc> expected;
};

// Angles are stored counter-clockwise with the end above the start, whichever way the arc is
// travelled. In "ccw_short_then_long" the second centre sees p1 at 2 pi/3 and p2 at pi/3, so a
// full turn is added and the end becomes 7 pi/3, a sweep of 5 pi/3. A clockwise arc begins its
// travel at the stored end angle: in "lower_half_cw" p1 is at 2 pi and p2 at pi.
const TwoPointArcCase kTwoPointArcs[] = {
    {"upper_half_ccw", {1, 0}, {-1, 0}, 1, {RawArc({0, 0}, 1, 0, kPi)}},
    {"lower_half_cw", {1, 0}, {-1, 0}, -1, {RawArc({0, 0}, -1, kPi, kTwoPi)}},
    {"too_far_apart", {0, 0}, {2, 0}, 0.5, {}},
    {"ccw_short_then_long",
     {0, 0},
     {2, 0},
     2,
     {RawArc({1, kR3}, 2, 4 * kPi / 3, 5 * kPi / 3),
      RawArc({1, -kR3}, 2, 2 * kPi / 3, 7 * kPi / 3)}},
    {"cw_long_then_short",
     {0, 0},
     {2, 0},
     -2,
     {RawArc({1, kR3}, -2, 5 * kPi / 3, 10 * kPi / 3),
      RawArc({1, -kR3}, -2, kPi / 3, 2 * kPi / 3)}},
    // Regression: a half circle whose end lies 2|r| away plus a rounding error gave nothing.
    {"half_circle_apart_by_rounding", {0, 0}, {2 + 5e-7, 0}, 1, {RawArc({1, 0}, 1, kPi, kTwoPi)}},
};

class ArcsFromTwoPointsRadius : public ::testing::TestWithParam<TwoPointArcCase> {};

TEST_P(ArcsFromTwoPointsRadius, TravelFromFirstToSecondPoint) {
  const auto& c = GetParam();
  std::vector<Arc> out(3);
  EXPECT_EQ(qorm::math::ArcsFromTwoPointsRadius(c.p1, c.p2, c.radius, out),
            c.expected.empty() ? 1 : 0);
  ASSERT_EQ(out.size(), c.expected.size());
  for (size_t i = 0; i < out.size(); ++i) {
    ExpectPointNear(out[i].centre, c.expected[i].centre, 1e-6);
    // Unlike CirclesThroughTwoPoints, the sign is kept, since it tells which way the arc runs.
    EXPECT_EQ(out[i].radius, c.radius);
    // Compared as plain numbers, so an end of pi/3 in place of 7 pi/3 would fail although both
    // name the same direction.
    EXPECT_NEAR(out[i].startAngle, c.expected[i].startAngle, 1e-6);
    EXPECT_NEAR(out[i].endAngle, c.expected[i].endAngle, 1e-6);
    // Start and end point follow the travel, so for a clockwise arc they do not match the stored
    // start and end angles.
    ExpectPointNear(out[i].GetStartPoint(), c.p1, 1e-6);
    ExpectPointNear(out[i].GetEndPoint(), c.p2, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Math, ArcsFromTwoPointsRadius, ::testing::ValuesIn(kTwoPointArcs),
                         CaseName<TwoPointArcCase>);

// --- Arrow heads -----------------------------------------------------------------------

TEST(ArrowHead, WingsAtTheSegmentEnd) {
  Line wings;
  // The wing length is 1 and kPi / 6 is the angle between the shaft and one wing. Each wing goes
  // back from the tip by cos(kPi / 6) and sideways by sin(kPi / 6); `start` is the one on the
  // right of the direction of travel.
  qorm::math::GetArrowHead(Line({0, 0}, {10, 0}), 1, kPi / 6, wings);
  ExpectPointNear(wings.start, {10 - std::cos(kPi / 6), -std::sin(kPi / 6)});
  ExpectPointNear(wings.end, {10 - std::cos(kPi / 6), std::sin(kPi / 6)});

  // The reversed segment gets its head at the other end, mirrored.
  qorm::math::GetArrowHead(Line({10, 0}, {0, 0}), 1, kPi / 6, wings);
  ExpectPointNear(wings.start, {std::cos(kPi / 6), std::sin(kPi / 6)});
  ExpectPointNear(wings.end, {std::cos(kPi / 6), -std::sin(kPi / 6)});

  // A wing longer than the segment reaches back beyond its start.
  qorm::math::GetArrowHead(Line({0, 0}, {0, 1}), 2, 0, wings);
  // With an angle of 0 the wing lies on the shaft: 2 back from (0, 1) is (0, -1).
  ExpectPointNear(wings.start, {0, -1});
}

TEST(ArrowHead, DegenerateSegmentOrZeroLengthGivesTheEndPoint) {
  Line wings;
  qorm::math::GetArrowHead(Line({3, 4}, {3, 4}), 1, kPi / 6, wings);
  ExpectPointNear(wings.start, {3, 4});
  ExpectPointNear(wings.end, {3, 4});
  // A length of 5e-7 is treated as zero, so both wings collapse onto the tip.
  qorm::math::GetArrowHead(Line({0, 0}, {3, 4}), 5e-7, kPi / 6, wings);
  ExpectPointNear(wings.start, {3, 4});
  ExpectPointNear(wings.end, {3, 4});
}

TEST(ArrowHead, ArcHeadAtTravelEndAlongTheTangent) {
  const double l = 0.5, phi = kPi / 6;
  Line wings;
  // Counter-clockwise quarter: ends at (0, 1) travelling towards −x.
  qorm::math::GetArcArrowHead(Arc({0, 0}, 1, 0, kPi / 2), l, phi, wings);
  ExpectPointNear(wings.start, {l * std::cos(phi), 1 + l * std::sin(phi)});
  ExpectPointNear(wings.end, {l * std::cos(phi), 1 - l * std::sin(phi)});

  // The same quarter travelled clockwise ends at (1, 0) travelling towards −y.
  qorm::math::GetArcArrowHead(Arc({0, 0}, -1, 0, kPi / 2), l, phi, wings);
  // Travelling towards -y, back is +y and right is -x, so `start` again holds the right-hand wing.
  ExpectPointNear(wings.start, {1 - l * std::sin(phi), l * std::cos(phi)});
  ExpectPointNear(wings.end, {1 + l * std::sin(phi), l * std::cos(phi)});

  qorm::math::GetArcArrowHead(Arc({0, 0}, 1, 0, kPi / 2), 0, phi, wings);
  ExpectPointNear(wings.start, {0, 1});
  ExpectPointNear(wings.end, {0, 1});
}

// --- Side of a directed line -----------------------------------------------------------

struct SideCase {
  const char* name;
  Point a, b, p;
  // 1 is left of the direction from a to b, -1 is right, and 0 is on the line or no usable
  // direction.
  int side;
};

// For "left_of_diagonal" the cross product of b - a = (1, 1) and p - a = (-1, 4) is 1*4 - 1*(-1) =
// 5, positive and so left. In "null_line" the points are only 5e-7 apart, which gives 0 however
// far away p is.
const SideCase kSides[] = {
    {"left", {0, 0}, {1, 0}, {0, 1}, 1},
    {"right", {0, 0}, {1, 0}, {0, -1}, -1},
    {"on_within_tolerance", {0, 0}, {1, 0}, {5, 0.0000001}, 0},
    {"left_of_diagonal", {1, 1}, {2, 2}, {0, 5}, 1},
    {"null_line", {1, 1}, {1 + 5e-7, 1}, {0, 5}, 0},
};

class SideOfLine : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideOfLine, ReversedLineSwapsSides) {
  const auto& c = GetParam();
  EXPECT_EQ(qorm::math::SideOfLine(c.a, c.b, c.p), c.side);
  // Negation also covers the rows with 0: a point on the line stays on it when the line is
  // reversed.
  EXPECT_EQ(qorm::math::SideOfLine(c.b, c.a, c.p), -c.side);
}

INSTANTIATE_TEST_SUITE_P(Math, SideOfLine, ::testing::ValuesIn(kSides), CaseName<SideCase>);

}  // namespace
