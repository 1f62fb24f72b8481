/*
 * Checks how closed polygons grow or shrink with Buffer and how open polylines shift sideways with
 * Offset. A positive distance moves the boundary to the left of its travel, so it grows a
 * clockwise ring and shrinks a counter-clockwise one; a negative distance does the opposite.
 * Expected areas are the moved square plus corner pieces that depend on the join. For polylines
 * the tests compare both ends and then measure every result vertex back to the source line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "libQorm/math/poly.h"
#include "tests/qorm_math/math_test_util.h"
#include "tests/qorm_math/poly_ops_test_util.h"
#include "tests/qorm_math/poly_test_util.h"

namespace {

using qorm::math::kPi;
using qorm::math::kRoundJoin;

// The area of a regular 90-gon of circumradius r: the round joins' full circle.
double RoundCorners(double r) {
  // A regular n-gon has area n / 2 * r * r * sin(2 * pi / n). With n = 90 and r = 1 this gives
  // about 3.139, slightly under pi, and the 0.01 tolerance of the table is tight enough to need it
  // at r = 2.
  return 45 * r * r * std::sin(2 * kPi / 90);
}

constexpr int kMiterJoin = 0;

struct BufferCase {
  const char* name;
  Poly poly;
  double distance;
  int join;
  double miter_limit;
  // A value of 0 means no exact area is known, and the test then only requires more than 140.
  double area;      // within 0.01
  int orientation;  // of the (single) result
};

// A clockwise 10 x 10 square with a spike: an invalid ring that still runs clockwise.
Poly SquareWithSpike() {
  return PolyOfPoints({{0, 0}, {0, 10}, {5, 10}, {5, 15}, {5, 10}, {10, 10}, {10, 0}, {0, 0}});
}

// Growing the 10 x 10 square by 1 adds four 10 x 1 strips, giving 140, and four quarter circles
// that make one full circle. Shrinking by 1 leaves 8 x 8 = 64. Growing by 2 adds strips of 80.
// Full mitered corners give 12 x 12 = 144.
const BufferCase kBuffers[] = {
    {"clockwise_grows", Rectangle(0, 0, 10, 10, false), 1, kRoundJoin, 0, 140 + RoundCorners(1),
     -1},
    {"clockwise_shrinks_by_negative", Rectangle(0, 0, 10, 10, false), -1, kRoundJoin, 0, 64, -1},
    {"counter_clockwise_shrinks", Rectangle(0, 0, 10, 10, true), 1, kRoundJoin, 0, 64, 1},
    {"counter_clockwise_grows_by_negative", Rectangle(0, 0, 10, 10, true), -2, kRoundJoin, 0,
     100 + 80 + RoundCorners(2), 1},
    {"miter_full_corners", Rectangle(0, 0, 10, 10, false), 1, kMiterJoin, 2, 144, -1},
    // The spike makes the ring invalid; the side still follows its clockwise travel.
    {"clockwise_ring_with_spike_grows", SquareWithSpike(), 1, kRoundJoin, 0, 0, -1},
};

class PolyBuffer : public ::testing::TestWithParam<BufferCase> {};

TEST_P(PolyBuffer, AreaAndOrientation) {
  const auto& c = GetParam();
  PolyArray out;
  ASSERT_EQ(c.poly.Buffer(c.distance, out, c.join, c.miter_limit), 1);
  if (c.area > 0) {
    EXPECT_NEAR(NetArea(out), c.area, 0.01);
  } else {
    EXPECT_GT(NetArea(out), 140);
  }
  // The result runs the same way as the input, so buffering it again with the same sign moves it
  // in the same direction.
  EXPECT_EQ(out.polys[0].GetOrientation(), c.orientation);
  ExpectDividedResults(out, c.poly.chordTolerance);
  // Offset hands a closed polygon to Buffer.
  PolyArray offset;
  EXPECT_EQ(c.poly.Offset(c.distance, offset, c.join, c.miter_limit), 1);
  EXPECT_NEAR(NetArea(offset), NetArea(out), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Math, PolyBuffer, ::testing::ValuesIn(kBuffers), CaseName<BufferCase>);

// A C shape grown until its mouth closes encloses a hole, which the result keeps.
TEST(PolyBufferHoles, GrowingCShapeKeepsEnclosedHole) {
  // The walls are 1 thick and the mouth is 2 high, from y = 4 to 6. Growing by 1.5 from both lips
  // covers 3, so the mouth closes, while the cavity shrinks to the square from 2.5 to 7.5 on both
  // axes.
  Poly c_shape = PolyOfPoints({{0, 0},
                               {0, 10},
                               {10, 10},
                               {10, 6},
                               {9, 6},
                               {9, 9},
                               {1, 9},
                               {1, 1},
                               {9, 1},
                               {9, 4},
                               {10, 4},
                               {10, 0},
                               {0, 0}});
  // The positive distance below only grows the shape if it runs clockwise.
  ASSERT_EQ(c_shape.GetOrientation(), -1);
  PolyArray out;
  ASSERT_EQ(c_shape.Buffer(1.5, out, kMiterJoin, 2), 2);
  EXPECT_EQ(out.polys[0].GetOrientation(), -1);
  EXPECT_EQ(out.polys[1].GetOrientation(), 1);
  EXPECT_GT(std::abs(SignedArea(out.polys[1])), 1);
}

TEST(PolyBufferMiter, LimitBelowOneActsAsOne) {
  const Poly square = Rectangle(0, 0, 10, 10, false);
  const auto area = [&square](double limit) {
    PolyArray out;
    // EXPECT is used because ASSERT returns without a value and cannot be used in a lambda that
    // returns the area.
    EXPECT_EQ(square.Buffer(1, out, kMiterJoin, limit), 1);
    return NetArea(out);
  };
  EXPECT_NEAR(area(0.25), area(1.0), 1e-9);
  // A mitered right angle reaches sqrt(2), about 1.41, times the distance, so a limit of 2 leaves
  // the corners whole and a limit of 1 does not.
  EXPECT_LT(area(1.0), area(2.0) - 0.5);  // the limit 1 cuts the corners
}

TEST(PolyBufferFailure, NotANumberIsAFailure) {
  PolyArray out;
  out.polys = {Rectangle(0, 0, 1, 1)};
  const Poly poly = PolyOfPoints({{0, 0}, {0, std::nan("")}, {1, 1}, {1, 0}, {0, 0}});
  EXPECT_EQ(poly.Buffer(1, out, kRoundJoin, 0), qorm::math::kPolyOperationFailed);
  EXPECT_TRUE(out.polys.empty());
}

TEST(PolyBufferHoles, ShrunkAwayGivesNothing) {
  PolyArray out;
  // Moving each side in by 6 would need a width of 10 - 12 = -2, so nothing remains; this is an
  // ordinary zero, not a failure.
  EXPECT_EQ(Rectangle(0, 0, 10, 10, false).Buffer(-6, out, kRoundJoin, 0), 0);
  EXPECT_TRUE(out.polys.empty());
}

// Treats every edge as straight. The polyline needs at least one vertex, and neighbouring vertices
// must differ because the squared edge length is a divisor. A single vertex gives infinity.
double DistanceToPolyline(const Poly& polyline, const Point& p) {
  double nearest = INFINITY;
  for (auto a = polyline.vertices.begin(), b = std::next(a); b != polyline.vertices.end();
       a = b++) {
    const double dx = b->position.x - a->position.x;
    const double dy = b->position.y - a->position.y;
    // The position of the closest point along the edge, held between its two ends. For (5, 2) and
    // the edge from (0, 0) to (10, 0) it is 50 / 100 = 0.5, so the distance is taken to (5, 0).
    const double t = std::clamp(
        ((p.x - a->position.x) * dx + (p.y - a->position.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    nearest =
        std::min(nearest, std::hypot(a->position.x + t * dx - p.x, a->position.y + t * dy - p.y));
  }
  return nearest;
}

struct OffsetCase {
  const char* name;
  Poly polyline;
  double distance;
  Point start;
  Point end;
};

// The turning line goes right and then up. At distance 1 its second leg moves from x = 10 to 9,
// and at -1 to 11, so the ends land at (9, 10) and (11, 10).
const OffsetCase kOffsets[] = {
    {"left_of_segment", PolyOfPoints({{0, 0}, {10, 0}}), 2, {0, 2}, {10, 2}},
    {"right_of_segment", PolyOfPoints({{0, 0}, {10, 0}}), -2, {0, -2}, {10, -2}},
    {"inside_of_left_turn", PolyOfPoints({{0, 0}, {10, 0}, {10, 10}}), 1, {0, 1}, {9, 10}},
    {"outside_of_left_turn", PolyOfPoints({{0, 0}, {10, 0}, {10, 10}}), -1, {0, -1}, {11, 10}},
};

class PolyOffsetPolyline : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(PolyOffsetPolyline, RunsFromOffsetStartToOffsetEnd) {
  const auto& c = GetParam();
  for (int join : {kRoundJoin, kMiterJoin}) {
    PolyArray out;
    ASSERT_EQ(c.polyline.Offset(c.distance, out, join, 2), 1) << "join " << join;
    const Poly& curve = out.polys[0];
    ExpectPointNear(curve.vertices.front().position, c.start, 1e-9);
    ExpectPointNear(curve.vertices.back().position, c.end, 1e-9);
    EXPECT_FALSE(curve.IsClosed());
    EXPECT_EQ(curve.divided, 1);
    // Every point keeps the distance from the polyline: within the chords of round joins,
    // up to the miter limit at a mitered corner.
    for (const Vertex& v : curve.vertices) {
      const double distance = DistanceToPolyline(c.polyline, v.position);
      EXPECT_GE(distance, std::abs(c.distance) - 0.001);
      // The factor 2 is the miter limit passed to Offset. The outer corner at (11, -1) lies about
      // 1.41 from (10, 0), which a round join would not allow.
      EXPECT_LE(distance, std::abs(c.distance) * (join == kRoundJoin ? 1 : 2) + 1e-9);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Math, PolyOffsetPolyline, ::testing::ValuesIn(kOffsets),
                         CaseName<OffsetCase>);

TEST(PolyOffset, SingleVertexGivesZero) {
  PolyArray out;
  out.polys = {Rectangle(0, 0, 1, 1)};
  // One vertex has no direction to offset from, so the result is zero and the old content of the
  // output is dropped.
  EXPECT_EQ(PolyOfPoints({{1, 1}}).Offset(1, out, kRoundJoin, 0), 0);
  EXPECT_TRUE(out.polys.empty());
}

}  // namespace
