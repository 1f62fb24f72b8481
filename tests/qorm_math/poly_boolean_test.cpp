/*
 * Runs a polygon's orientation, self-crossing and two-polygon boolean operations on small shapes
 * whose answers can be worked out by hand. Each boolean fills an output array and returns a count,
 * so the tests check the count and then the net area, in which holes are subtracted. The boolean
 * table is run with its operands in both orders. Some tests put a polygon in the output
 * beforehand, because a call that gives zero or fails has to leave the array empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "libQorm/math/poly.h"
#include "tests/qorm_math/math_test_util.h"
#include "tests/qorm_math/poly_ops_test_util.h"
#include "tests/qorm_math/poly_test_util.h"

namespace {

using qorm::math::kPolyOperationFailed;

struct OrientationCase {
  const char* name;
  Poly poly;
  // 1 is counter-clockwise, -1 is clockwise and 0 means the polygon is open or empty.
  int expected;
};

// A closed ring without area still gets a direction: going from x = 0 to 1 and back encloses
// nothing, yet -1 is expected. That keeps 0 for polygons that are not closed.
const OrientationCase kOrientation[] = {
    {"square_counter_clockwise", Rectangle(0, 0, 1, 1, true), 1},
    {"square_clockwise", Rectangle(0, 0, 1, 1, false), -1},
    {"open_polyline", PolyOfPoints({{0, 0}, {1, 0}, {1, 1}}), 0},
    {"empty", Poly(), 0},
    {"closed_of_three_vertices", PolyOfPoints({{0, 0}, {1, 0}, {0, 0}}), -1},
    {"d_shape_with_arc", DShape(), 1},
    // The chords of the arc alone decide: a clockwise half circle bulging over a short base.
    {"clockwise_arc_outweighs_base",
     PolyOf({Vertex({0, 0}), Vertex({2, 0}, {1, 0}, -1), Vertex({0, 0})}), -1},
};

class PolyOrientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(PolyOrientation, FromSignedArea) {
  EXPECT_EQ(GetParam().poly.GetOrientation(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Math, PolyOrientation, ::testing::ValuesIn(kOrientation),
                         CaseName<OrientationCase>);

struct SelfCrossCase {
  const char* name;
  Poly poly;
  bool expected;
};

// In the figure eight, y = x meets the edge from (4, 0) to (0, 2) at (4/3, 4/3), inside both
// edges. In the open crossing the edges meet at (1, 1). The last open line runs back along its own
// edge, which does not count as a crossing.
const SelfCrossCase kSelfCross[] = {
    {"closed_figure_eight", PolyOfPoints({{0, 0}, {4, 4}, {4, 0}, {0, 2}, {0, 0}}), true},
    {"closed_square", Rectangle(0, 0, 2, 2), false},
    {"open_crossing_between_vertices", PolyOfPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), true},
    {"open_meeting_at_vertices_only", PolyOfPoints({{0, 0}, {2, 0}, {2, 2}, {2, 0}}), false},
    {"empty", Poly(), false},
};

class PolySelfIntersections : public ::testing::TestWithParam<SelfCrossCase> {};

TEST_P(PolySelfIntersections, Detected) {
  EXPECT_EQ(GetParam().poly.HasSelfIntersections(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Math, PolySelfIntersections, ::testing::ValuesIn(kSelfCross),
                         CaseName<SelfCrossCase>);

// Two-polygon booleans checked both ways: counts and areas of the results.
struct BooleanCase {
  const char* name;
  Poly a;
  Poly b;
  int union_count;  // polygons written, holes included
  double union_area;
  double common_area;  // Intersection; 0 when nothing takes part
  double a_minus_b_area;
  double b_minus_a_area;
};

// For the squares, 100 + 100 - 25 = 175. For the U, the area is 81 - 18 = 63, the bar is 11 x 2 =
// 22 and they share two 3 x 1 leg tips, so the union is 63 + 22 - 6 = 79. The enclosed hole spans
// x 3 to 6 and y 3 to 8, and is the second polygon counted.
const BooleanCase kBooleans[] = {
    {"overlapping_squares", Rectangle(0, 0, 10, 10), Rectangle(5, 5, 15, 15, false), 1, 175, 25, 75,
     75},
    {"cross_of_two_bars", Rectangle(0, 4, 10, 6), Rectangle(4, 0, 6, 10), 1, 36, 4, 16, 16},
    // A U and a bar closing it enclose a hole, which the union keeps.
    {"u_closed_by_bar_encloses_hole",
     PolyOfPoints({{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}, {0, 0}}),
     Rectangle(-1, 8, 10, 10), 2, 79, 6, 57, 16},
};

class PolyBooleans : public ::testing::TestWithParam<BooleanCase> {};

TEST_P(PolyBooleans, UnionIsSymmetric) {
  const auto& c = GetParam();
  for (const auto& [first, second] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
    PolyArray out;
    EXPECT_EQ(first.Union(second, out), c.union_count);
    // Stops here on a wrong size, since front() below needs at least one polygon.
    ASSERT_EQ(out.polys.size(), static_cast<std::size_t>(c.union_count));
    EXPECT_NEAR(NetArea(out), c.union_area, 1e-9);
    // The outer ring comes first and is clockwise, whichever way the operands ran; the holes
    // follow and run the other way.
    EXPECT_EQ(out.polys.front().GetOrientation(), -1);
    for (std::size_t i = 1; i < out.polys.size(); ++i) {
      EXPECT_EQ(out.polys[i].GetOrientation(), 1) << "hole " << i;
    }
    ExpectDividedResults(out, first.chordTolerance);
  }
}

TEST_P(PolyBooleans, IntersectionIsSymmetric) {
  const auto& c = GetParam();
  for (const auto& [first, second] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
    PolyArray others;
    others.polys = {second};
    PolyArray out;
    // The table holds no piece count for intersections, so only a positive result is required and
    // the area does the real check.
    EXPECT_GT(first.Intersection(others, out), 0);
    EXPECT_NEAR(NetArea(out), c.common_area, 1e-9);
  }
}

TEST_P(PolyBooleans, SubtractEqualsDifferenceBothWays) {
  const auto& c = GetParam();
  // The references point into the test parameter, which outlives the loop, so no polygon is
  // copied.
  const struct {
    const Poly& from;
    const Poly& cut;
    double area;
  } ways[] = {{c.a, c.b, c.a_minus_b_area}, {c.b, c.a, c.b_minus_a_area}};
  for (const auto& way : ways) {
    PolyArray subtracted;
    EXPECT_GT(way.from.Subtract(way.cut, subtracted), 0);
    EXPECT_NEAR(NetArea(subtracted), way.area, 1e-9);
    PolyArray cuts;
    cuts.polys = {way.cut, Rectangle(100, 100, 101, 101)};  // the far one takes no part
    PolyArray differed;
    // A cut that takes no part must change nothing, so two cuts here have to match the single
    // Subtract in both count and area.
    EXPECT_EQ(way.from.Difference(cuts, differed), static_cast<int>(subtracted.polys.size()));
    EXPECT_NEAR(NetArea(differed), way.area, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Math, PolyBooleans, ::testing::ValuesIn(kBooleans), CaseName<BooleanCase>);

// A plain TEST can share this name with the parameterized fixture because those tests are
// registered under the prefix Math/PolyBooleans.
TEST(PolyBooleans, ResultsCarryTheSourceTolerance) {
  Poly a = Rectangle(0, 0, 10, 10);
  // Only the polygon that Union is called on gets this tolerance, so finding it in the result
  // shows which operand it came from.
  a.chordTolerance = 0.05;
  PolyArray out;
  ASSERT_EQ(a.Union(Rectangle(5, 5, 15, 15), out), 1);
  ExpectDividedResults(out, 0.05);
}

// Polygons that do not cross this one's edges take no part: nothing is computed.
TEST(PolyBooleans, NestedOrDisjointPolygonsTakeNoPart) {
  const Poly outer = Rectangle(0, 0, 10, 10);
  for (const Poly& other : {Rectangle(20, 20, 30, 30), Rectangle(2, 2, 4, 4)}) {
    PolyArray out;
    // The leftover polygon makes the emptiness check below meaningful: Union must clear the output
    // even when it computes nothing.
    out.polys = {outer};
    EXPECT_EQ(outer.Union(other, out), 0);
    EXPECT_TRUE(out.polys.empty());
    EXPECT_EQ(outer.Subtract(other, out), 0);
    PolyArray others;
    others.polys = {other};
    EXPECT_EQ(outer.Difference(others, out), 0);
    EXPECT_EQ(outer.Intersection(others, out), 0);
    EXPECT_TRUE(out.polys.empty());
  }
}

TEST(PolyBooleans, OpenOrEmptyPolygonGivesZero) {
  // The first point is not repeated at the end, so this is an open line, although the same corners
  // closed would overlap the other square.
  const Poly open = PolyOfPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  PolyArray out;
  EXPECT_EQ(open.Union(Rectangle(5, 5, 15, 15), out), 0);
  EXPECT_EQ(Poly().Subtract(Rectangle(5, 5, 15, 15), out), 0);
  EXPECT_TRUE(out.polys.empty());
}

TEST(PolyArrayOrientation, SetAndRemove) {
  PolyArray polys;
  polys.polys = {Rectangle(0, 0, 1, 1, true), Rectangle(2, 0, 3, 1, false),
                 Rectangle(4, 0, 5, 1, true)};
  polys.SetOrientation(-1);
  for (const Poly& poly : polys.polys) EXPECT_EQ(poly.GetOrientation(), -1);
  // After SetOrientation all three run clockwise. Reversing the middle one makes it the only
  // counter-clockwise polygon, so removing -1 must leave just that one, recognised by x = 2, which
  // neither of the others reaches.
  polys.polys[1].Reverse();
  polys.RemoveOrientation(-1);
  ASSERT_EQ(polys.polys.size(), 1u);
  EXPECT_NEAR(polys.polys[0].vertices.front().position.x, 2, 1e-12);
}

}  // namespace

namespace {

// Coordinates the polygon library cannot work with make it throw (or would make it compute
// with undefined integer overflow); each boolean then reports a failure that no count can be
// mistaken for, never "1" with an empty output.
struct FailureCase {
  const char* name;
  Poly other;
};

// Both shapes start at (5, 5), inside the square they are combined with, so the bad coordinate is
// what sets them apart from an ordinary overlap.
const FailureCase kFailures[] = {
    {"huge_coordinates", PolyOfPoints({{5, 5}, {1e300, 5}, {1e300, 1e300}, {5, 15}, {5, 5}})},
    {"not_a_number", PolyOfPoints({{5, 5}, {15, 5}, {15, std::nan("")}, {5, 15}, {5, 5}})},
};

class PolyBooleanFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PolyBooleanFailure, IsDistinctFromOneResult) {
  const Poly square = Rectangle(0, 0, 10, 10);
  PolyArray others;
  others.polys = {GetParam().other};
  PolyArray out;
  // Prefilled so that a failed Union is seen to clear old contents, not merely to add nothing.
  out.polys = {square};
  EXPECT_EQ(square.Union(GetParam().other, out), kPolyOperationFailed);
  EXPECT_TRUE(out.polys.empty());
  EXPECT_EQ(square.Subtract(GetParam().other, out), kPolyOperationFailed);
  EXPECT_EQ(square.Difference(others, out), kPolyOperationFailed);
  EXPECT_EQ(square.Intersection(others, out), kPolyOperationFailed);
  EXPECT_TRUE(out.polys.empty());
}

INSTANTIATE_TEST_SUITE_P(Math, PolyBooleanFailure, ::testing::ValuesIn(kFailures),
                         CaseName<FailureCase>);

}  // namespace
