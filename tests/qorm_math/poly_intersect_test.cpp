/*
 * Checks the points where a polygon's edges meet a line, an arc or another polygon. The line and
 * arc tests compare the points in the order they are returned, while the polygon pair test sorts
 * both lists and runs each pair in both directions. Only contact between edges counts, so a shape
 * lying wholly inside another gives no points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"
#include "tests/qorm_math/math_test_util.h"
#include "tests/qorm_math/poly_test_util.h"

namespace {

using qorm::math::Arc;
using qorm::math::kPi;
using qorm::math::kTwoPi;
using qorm::math::Line;
using qorm::math::PointArray;

// Half the chord cut from a circle of radius 5 at distance 2 from its centre: sqrt(25 - 4). It has
// to stay above the tables that use it, since these constants may be initialized at run time in
// order of definition.
const double kR21 = std::sqrt(21.0);

Poly Square(double x0, double y0, double size) {
  return PolyOfPoints(
      {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}, {x0, y0}});
}

void ExpectPoints(const PointArray& actual, const std::vector<Point>& expected) {
  // A wrong count ends the helper here, before the loop can index past the shorter list.
  ASSERT_EQ(actual.GetCount(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ExpectPointNear(actual.points[i], expected[i], 1e-9);
  }
}

struct LineHitCase {
  const char* name;
  Line line;
  std::vector<Point> expected;  // in the order of the edges
};

// The arc of the D lies on the circle about (10, 5) with radius 5. Points follow the polygon's
// edges, not the line's travel: the line from x = -5 reaches (0, 5) first, yet (15, 5) is listed
// first.
const LineHitCase kLineHits[] = {
    {"across_arc_and_left_edge", Line({-5, 5}, {20, 5}), {{15, 5}, {0, 5}}},
    {"arc_crossed_twice", Line({12, -5}, {12, 15}), {{12, 5 + kR21}, {12, 5 - kR21}}},
    {"segment_ending_short_of_the_arc", Line({-5, 5}, {14, 5}), {{0, 5}}},
    {"outside", Line({-5, 20}, {20, 20}), {}},
};

class PolyIntersectLine : public ::testing::TestWithParam<LineHitCase> {};

TEST_P(PolyIntersectLine, Points) {
  const auto& c = GetParam();
  PointArray out;
  // Stale points that the call must replace; if they stayed, the count check would fail.
  out.points.assign(4, Point(9, 9));
  EXPECT_EQ(DShape().IntersectLine(c.line, out), static_cast<int>(c.expected.size()));
  ExpectPoints(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Math, PolyIntersectLine, ::testing::ValuesIn(kLineHits),
                         CaseName<LineHitCase>);

struct ArcHitCase {
  const char* name;
  Arc arc;
  std::vector<Point> expected;
};

// The circles about (10, 5) with radius 5 and (15, 5) with radius 3 meet at x = 10 + (25 + 25 - 9)
// / 10 = 14.1, which is 4.1 from the first centre. This is the height above and below y = 5.
const double kH = std::sqrt(25 - 4.1 * 4.1);

const ArcHitCase kArcHits[] = {
    // A segment edge that crosses the arc twice gives both points.
    {"line_edge_crossed_twice_keeps_both_points", Arc({5, 0}, 3, 0, kTwoPi), {{8, 0}, {2, 0}}},
    {"line_edge_crossed_once", Arc({5, 0}, 3, kPi / 2, 3 * kPi / 2), {{2, 0}}},
    {"arc_edge_crossed_twice", Arc({15, 5}, 3, 0, kTwoPi), {{14.1, 5 + kH}, {14.1, 5 - kH}}},
    {"inside_without_contact", Arc({5, 5}, 1, 0, kTwoPi), {}},
};

class PolyIntersectArc : public ::testing::TestWithParam<ArcHitCase> {};

TEST_P(PolyIntersectArc, Points) {
  const auto& c = GetParam();
  PointArray out;
  out.points.assign(4, Point(9, 9));
  EXPECT_EQ(DShape().IntersectArc(c.arc, out), static_cast<int>(c.expected.size()));
  ExpectPoints(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Math, PolyIntersectArc, ::testing::ValuesIn(kArcHits),
                         CaseName<ArcHitCase>);

struct PolyPairCase {
  const char* name;
  Poly a, b;
  std::vector<Point> points;  // in any order
};

// The square over the arc has its left side at x = 12, where the circle is also crossed at y =
// 0.42, but that is below the square's lower edge at y = 3, leaving two points.
const PolyPairCase kPairs[] = {
    {"overlapping_squares", Square(0, 0, 10), Square(5, 5, 10), {{10, 5}, {5, 10}}},
    {"square_across_the_arc", DShape(), Square(12, 3, 10), {{12, 5 + kR21}, {10 + kR21, 3}}},
    {"disjoint", Square(0, 0, 10), Square(20, 0, 10), {}},
    {"nested_without_contact", Square(0, 0, 10), Square(2, 2, 5), {}},
    {"empty", Square(0, 0, 10), Poly(), {}},
};

class PolyPair : public ::testing::TestWithParam<PolyPairCase> {};

// Compares x exactly, so points of one pair should differ clearly in x; otherwise rounding could
// order the two lists differently.
std::vector<Point> Sorted(std::vector<Point> points) {
  std::sort(points.begin(), points.end(),
            [](const Point& p, const Point& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  return points;
}

TEST_P(PolyPair, SameBothWays) {
  const auto& c = GetParam();
  for (const auto& [first, second] : {std::pair(c.a, c.b), std::pair(c.b, c.a)}) {
    PointArray out;
    EXPECT_EQ(first.GetIntersections(second, out), static_cast<int>(c.points.size()));
    PointArray sorted;
    sorted.points = Sorted(out.points);
    ExpectPoints(sorted, Sorted(c.points));
    // Intersects must agree with the point list, so it is false for nested squares even though
    // their areas overlap.
    EXPECT_EQ(first.Intersects(second), !c.points.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Math, PolyPair, ::testing::ValuesIn(kPairs), CaseName<PolyPairCase>);

}  // namespace
