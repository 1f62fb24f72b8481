/*
 * Exercises polygons whose edges are segments or arcs, where an arc is stored in the vertex that
 * ends it and starts at the vertex before. Tables of cases cover edge arcs, cutting out a piece,
 * simplifying and filleting; single tests cover access, transformations, the start point and
 * reversing. Operations that move or reorder vertices must keep centre, radius and sign in step
 * with the positions, so many results are also checked for arc ends lying on their circles.
 * Positions within about 1e-6 count as equal.
 */
#include "libQorm/math/poly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "libQorm/math/tolerance.h"
#include "tests/qorm_math/math_test_util.h"
#include "tests/qorm_math/poly_test_util.h"

namespace {

using qorm::math::Arc;
using qorm::math::kPi;
using qorm::math::Line;
using qorm::math::PointArray;
using qorm::math::PolyArray;

// A closed counter-clockwise square (0,0)-(10,10).
Poly Square() {
  return PolyOfPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
}

// --- Edge arcs -------------------------------------------------------------------------

struct EdgeArcCase {
  const char* name;
  Vertex previous, arc_vertex;
  // Angles in radians, in counter-clockwise order whichever way the edge is travelled. The sign of
  // the radius alone holds the direction: the clockwise quarter from (0, 1) to (1, 0) still has
  // start 0 and end pi / 2.
  double start, end;
  // Where the edge begins and ends in its own direction, so for a negative radius the travel start
  // lies at the end angle.
  Point travel_start, travel_end;
};

// In the third case the edge runs clockwise from (0, -1) by way of (-1, 0) to (0, 1), that is from
// 3 * pi / 2 down to pi / 2. The stored angles are the same two in rising order.
const EdgeArcCase kEdgeArcs[] = {
    {"counter_clockwise_quarter",
     Vertex({1, 0}),
     Vertex({0, 1}, {0, 0}, 1),
     0,
     kPi / 2,
     {1, 0},
     {0, 1}},
    {"clockwise_quarter", Vertex({0, 1}), Vertex({1, 0}, {0, 0}, -1), 0, kPi / 2, {0, 1}, {1, 0}},
    {"clockwise_through_zero",
     Vertex({0, -1}),
     Vertex({0, 1}, {0, 0}, -1),
     kPi / 2,
     3 * kPi / 2,
     {0, -1},
     {0, 1}},
    // The previous vertex's own arc data plays no part.
    {"previous_arc_data_ignored",
     Vertex({1, 0}, {7, 7}, -3),
     Vertex({-1, 0}, {0, 0}, 1),
     0,
     kPi,
     {1, 0},
     {-1, 0}},
    // A radius within 1e-6 of 0 takes the angles in the counter-clockwise order; its points
    // all lie at the centre.
    {"zero_radius_counter_clockwise_order",
     Vertex({1, 0}),
     Vertex({0, 1}, {0, 0}, 0),
     0,
     kPi / 2,
     {0, 0},
     {0, 0}},
};

class EdgeArc : public ::testing::TestWithParam<EdgeArcCase> {};

TEST_P(EdgeArc, BuiltFromPreviousAndArcVertex) {
  const auto& c = GetParam();
  const Arc arc(c.previous, c.arc_vertex);
  ExpectPointNear(arc.centre, c.arc_vertex.centre);
  // Compared exactly and with its sign, since losing the sign would turn the arc round.
  EXPECT_EQ(arc.radius, c.arc_vertex.radius);
  EXPECT_NEAR(arc.startAngle, c.start, 1e-12);
  EXPECT_NEAR(arc.endAngle, c.end, 1e-12);
  // The travel ends are the two vertices.
  ExpectPointNear(arc.GetStartPoint(), c.travel_start, 1e-12);
  ExpectPointNear(arc.GetEndPoint(), c.travel_end, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Math, EdgeArc, ::testing::ValuesIn(kEdgeArcs), CaseName<EdgeArcCase>);

// --- Construction and access -----------------------------------------------------------

TEST(PolyAccess, ClosedMeansFirstEqualsLast) {
  Poly square = Square();
  EXPECT_TRUE(square.IsClosed());
  Poly open = PolyOfPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5e-7, 0}});
  EXPECT_TRUE(open.IsClosed());  // within 1e-6
  // 2e-6 from the first vertex is past the 1e-6 limit, so the same five vertices now count as
  // open.
  open.vertices.back().position = Point(2e-6, 0);
  EXPECT_FALSE(open.IsClosed());
  // Closing appends a line vertex at exactly the first position and leaves the near miss at (2e-6,
  // 0) in place, hence six vertices. A second call finds the polygon closed and adds nothing.
  open.Close();
  EXPECT_EQ(open.vertices.size(), 6u);
  ExpectPointNear(open.vertices.back().position, {0, 0}, 0);
  EXPECT_FALSE(open.vertices.back().IsArc());
  open.Close();
  EXPECT_EQ(open.vertices.size(), 6u);

  // With no first vertex to repeat, closing does nothing, and an empty polygon does not count as
  // closed.
  Poly empty;
  empty.Close();
  EXPECT_TRUE(empty.vertices.empty());
  EXPECT_FALSE(empty.IsClosed());
}

TEST(PolyAccess, PointsAndVertexSearch) {
  Poly d = DShape();
  d.divided = 1;
  d.chordTolerance = 0.5;
  PointArray points;
  // Three stale points: if the vertices were appended to them instead of replacing them, index 2
  // would still hold (9, 9).
  points.points.assign(3, Point(9, 9));
  EXPECT_EQ(d.GetPoints(points), 5);
  EXPECT_EQ(points.points[2].x, 10);
  EXPECT_EQ(points.points[2].y, 10);

  EXPECT_TRUE(d.HasVertexAt({10, 10 + 5e-7}));
  EXPECT_FALSE(d.HasVertexAt({15, 5}));  // on the arc, not a vertex

  // (5, 5) is as far from every corner; the earliest wins. Near ties keep it too.
  EXPECT_EQ(d.FindNearestVertex({5, 5}), d.vertices.begin());
  // The corner (10, 0) is nearer here by only about 5.7e-7, which is within the tolerance, so the
  // first vertex is kept.
  EXPECT_EQ(d.FindNearestVertex({5 + 4e-7, 5}), d.vertices.begin());
  EXPECT_EQ(d.FindNearestVertex({9, 1}), std::next(d.vertices.begin()));
  // The const overload must find the same vertex as the other one.
  const Poly& const_d = d;
  EXPECT_EQ(const_d.FindNearestVertex({1, 9}), std::next(const_d.vertices.begin(), 3));
  Poly empty;
  // The end iterator means there is no vertex at all, so callers have to test for it before
  // reading the result.
  EXPECT_EQ(empty.FindNearestVertex({0, 0}), empty.vertices.end());

  PolyArray array;
  array.polys = {d, Square()};
  // Points are gathered polygon by polygon, five from each; index 5 is therefore the first vertex
  // of the square.
  EXPECT_EQ(array.CollectPoints(points), 10);
  ExpectPointNear(points.points[5], {0, 0}, 0);

  // Clears the division mark and the tolerance along with the vertices, so that a reused polygon
  // does not pass for a divided one.
  d.Init();
  EXPECT_TRUE(d.vertices.empty());
  EXPECT_EQ(d.divided, 0);
  EXPECT_EQ(d.chordTolerance, 0);
}

// --- Transformations -------------------------------------------------------------------

TEST(PolyTransform, ArcsStayOnTheirCircles) {
  Poly moved = DShape();
  moved.Move(3, -2);
  ExpectArcsOnTheirCircles(moved);
  // Position and centre both shift by (3, -2), while the radius stays 5.
  ExpectVertexNear(VertexAt(moved, 2), Vertex({13, 8}, {13, 3}, 5));

  Poly rotated = DShape();
  rotated.Rotate({0, 0}, kPi / 2);
  ExpectArcsOnTheirCircles(rotated);
  // A quarter turn about the origin maps (x, y) to (-y, x): the end (10, 10) goes to (-10, 10) and
  // the centre (10, 5) to (-5, 10). The sense of rotation does not change.
  ExpectVertexNear(VertexAt(rotated, 2), Vertex({-10, 10}, {-5, 10}, 5));

  // Mirroring reverses the sense of rotation; mirroring back restores the polygon.
  Poly mirrored = DShape();
  const Line axis({0, 0}, {1, 1});
  mirrored.Mirror(axis);
  ExpectArcsOnTheirCircles(mirrored);
  // Mirroring in y = x swaps the coordinates, so the centre (10, 5) becomes (5, 10). The end (10,
  // 10) lies on the axis and stays.
  ExpectVertexNear(VertexAt(mirrored, 2), Vertex({10, 10}, {5, 10}, -5));
  mirrored.Mirror(axis);
  ExpectSamePoly(mirrored, DShape());
}

TEST(PolyTransform, ArrayScaleFitsRadiiForUnequalFactors) {
  PolyArray array;
  array.polys = {DShape()};
  // With equal factors the circle stays a circle, and the radius grows from 5 to 10 with the
  // positions.
  array.Scale({0, 0}, 2, 2);
  ExpectVertexNear(VertexAt(array.polys[0], 2), Vertex({20, 20}, {20, 10}, 10));
  ExpectArcsOnTheirCircles(array.polys[0]);

  // Stretched along x only: the end moves to (20,10) and the centre to (20,5), so the
  // radius is fitted to 5 rather than kept at 2·5.
  array.polys = {DShape()};
  array.Scale({0, 0}, 2, 1);
  ExpectVertexNear(VertexAt(array.polys[0], 2), Vertex({20, 10}, {20, 5}, 5));
}

// --- Cutting and start point -----------------------------------------------------------

struct ExtractCase {
  const char* name;
  Poly source;
  Point from, to;
  // 0 when a piece was found, 1 when there is none; in that case the output must be empty.
  int result;
  std::vector<Point> expected;
};

// A closed source may be passed through its seam, where the doubled (0, 0) must appear once: (0,
// 10), (0, 0), (10, 0). An open source has no way round, so an end that lies before the start
// gives 1. Equal ends on a closed source give the full round with the position at both ends.
const ExtractCase kExtract[] = {
    {"forward", Square(), {10, 0}, {0, 10}, 0, {{10, 0}, {10, 10}, {0, 10}}},
    {"wraps_round_the_seam", Square(), {0, 10}, {10, 0}, 0, {{0, 10}, {0, 0}, {10, 0}}},
    {"from_equals_to_goes_round",
     Square(),
     {10, 10},
     {10, 10},
     0,
     {{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}},
    {"open_to_before_from",
     PolyOfPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
     {10, 10},
     {10, 0},
     1,
     {}},
    {"no_vertex_at_from", Square(), {5, 0}, {10, 10}, 1, {}},
    {"no_vertex_at_to", Square(), {10, 0}, {5, 5}, 1, {}},
    {"empty", Poly(), {0, 0}, {0, 0}, 1, {}},
    {"repeated_positions_dropped",
     PolyOfPoints({{0, 0}, {5, 0}, {5, 0}, {10, 0}}),
     {0, 0},
     {10, 0},
     0,
     {{0, 0}, {5, 0}, {10, 0}}},
};

class ExtractBetween : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractBetween, Piece) {
  const auto& c = GetParam();
  // The output starts with an arc polygon marked as divided, so leftovers would show up, also in
  // the cases that fail.
  Poly out = DShape();
  out.divided = 1;
  EXPECT_EQ(c.source.ExtractBetween(c.from, c.to, out), c.result);
  ExpectPositions(out, c.expected);
  EXPECT_EQ(out.divided, 0);
  if (!out.vertices.empty()) {
    // An arc needs the vertex before it as its start. The first vertex of a piece has none, so it
    // has to be a line vertex.
    EXPECT_FALSE(out.vertices.front().IsArc());
  }
}

INSTANTIATE_TEST_SUITE_P(Math, ExtractBetween, ::testing::ValuesIn(kExtract),
                         CaseName<ExtractCase>);

TEST(PolyStartPoint, RecutKeepsArcsAndRejectsWhatIsNotClosed) {
  Poly d = DShape();
  // The new start (10, 10) was the end of the arc. It becomes a line vertex at the front, and the
  // arc data goes to the closing vertex at the same position, where the edge from (10, 0) still
  // leads to it.
  EXPECT_EQ(d.SetStartPoint({10, 10}), 0);
  ExpectSamePoly(d, PolyOf({Vertex({10, 10}), Vertex({0, 10}), Vertex({0, 0}), Vertex({10, 0}),
                            Vertex({10, 10}, {10, 5}, 5)}));
  EXPECT_EQ(d.SetStartPoint({10, 10}), 0);  // already there: nothing changes
  EXPECT_EQ(d.vertices.size(), 5u);

  // A point that is no vertex, and polygons that are not closed, stay as they are.
  const Poly before = d;
  // (15, 5) lies on the arc but is no vertex; the arc is not divided to make one.
  EXPECT_EQ(d.SetStartPoint({15, 5}), 1);
  ExpectSamePoly(d, before);
  Poly open = PolyOfPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_EQ(open.SetStartPoint({10, 10}), 1);
  ExpectPositions(open, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Poly empty;
  EXPECT_EQ(empty.SetStartPoint({0, 0}), 1);

  PointArray candidates;
  candidates.points = {{5, 5}, {0, 10}, {10, 0}};
  // The open polygon has a vertex at (0, 10), yet it is refused because it is not closed.
  EXPECT_EQ(open.SetStartPointFromList(candidates), 1);
  // Candidates are tried in list order: (5, 5) is no vertex and is passed over, then (0, 10) is
  // taken before (10, 0), which would fit as well.
  EXPECT_EQ(d.SetStartPointFromList(candidates), 0);
  ExpectPointNear(d.vertices.front().position, {0, 10}, 0);
  candidates.points = {{5, 5}};
  EXPECT_EQ(d.SetStartPointFromList(candidates), 1);
}

// --- Simplify --------------------------------------------------------------------------

struct SimplifyCase {
  const char* name;
  Poly source;
  double tolerance;
  Poly expected;
};

const SimplifyCase kSimplify[] = {
    {"near_and_collinear_points_dropped", PolyOfPoints({{0, 0}, {0.2, 0}, {1, 0}, {2, 0.3}}), 0.5,
     PolyOfPoints({{0, 0}, {2, 0.3}})},
    {"closed_square_keeps_its_corners",
     PolyOfPoints({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), 0.01,
     PolyOfPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})},
    {"vertex_before_an_arc_kept",
     PolyOf({Vertex({0, 0}), Vertex({5, 0}), Vertex({10, 0}), Vertex({10, 10}, {10, 5}, 5)}), 0.5,
     PolyOf({Vertex({0, 0}), Vertex({10, 0}), Vertex({10, 10}, {10, 5}, 5)})},
    {"arc_radius_fitted_to_its_end",
     PolyOf({Vertex({0, 0}), Vertex({10, 0}), Vertex({10, 10}, {10, 5}, -4.9)}), 0.01,
     PolyOf({Vertex({0, 0}), Vertex({10, 0}), Vertex({10, 10}, {10, 5}, -5)})},
    {"near_zero_radius_fitted_to_zero",
     PolyOf({Vertex({0, 0}), Vertex({10, 0}), Vertex({10, 10}, {10, 5}, 5e-7)}), 0.01,
     PolyOf({Vertex({0, 0}), Vertex({10, 0}), Vertex({10, 10}, {10, 5}, 0)})},
    {"two_vertices_untouched", PolyOfPoints({{0, 0}, {0.1, 0}}), 0.5,
     PolyOfPoints({{0, 0}, {0.1, 0}})},
};

class Simplify : public ::testing::TestWithParam<SimplifyCase> {};

TEST_P(Simplify, Result) {
  const auto& c = GetParam();
  // Simplifying works in place, so the shared case is copied first.
  Poly poly = c.source;
  poly.Simplify(c.tolerance);
  ExpectSamePoly(poly, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Math, Simplify, ::testing::ValuesIn(kSimplify), CaseName<SimplifyCase>);

// --- Reverse ---------------------------------------------------------------------------

TEST(PolyReverse, ArcMovesToTheVertexThatEndsItAndTurnsTheOtherWay) {
  // The second edge is a counter-clockwise quarter of radius 5 about (0,5).
  const Poly source = PolyOf({Vertex({0, 0}), Vertex({5, 5}, {0, 5}, 5), Vertex({5, 10})});
  Poly reversed = source;
  // The mark and the tolerance are set to values other than the defaults, to show that reversing
  // leaves them alone.
  reversed.divided = 1;
  reversed.chordTolerance = 0.1;
  reversed.Reverse();
  ExpectSamePoly(reversed, PolyOf({Vertex({5, 10}), Vertex({5, 5}), Vertex({0, 0}, {0, 5}, -5)}));
  ExpectArcsOnTheirCircles(reversed);
  EXPECT_EQ(reversed.divided, 1);
  EXPECT_EQ(reversed.chordTolerance, 0.1);
  // Both arcs are the same piece of circle, travelled in opposite directions.
  const Arc forward_arc(VertexAt(source, 0), VertexAt(source, 1));
  const Arc backward_arc(VertexAt(reversed, 1), VertexAt(reversed, 2));
  // The angles are held in counter-clockwise order, so they must agree although one radius is 5
  // and the other -5.
  EXPECT_NEAR(forward_arc.startAngle, backward_arc.startAngle, 1e-12);
  EXPECT_NEAR(forward_arc.endAngle, backward_arc.endAngle, 1e-12);

  // Reversing twice has to give back the source, including which vertex holds the arc.
  reversed.Reverse();
  ExpectSamePoly(reversed, source);

  Poly empty;
  empty.Reverse();
  EXPECT_TRUE(empty.vertices.empty());
}

// --- FilletCorner ----------------------------------------------------------------------

struct FilletCase {
  const char* name;
  Poly source;
  // Only the size counts; the turn at the corner decides the sign of the new arc's radius,
  // positive for a left turn and negative for a right turn.
  double radius;
  Point corner;
  Poly expected;
};

// At a right angle the fillet begins and ends one radius from the corner: radius 2 at (10, 10)
// gives (10, 8) and (8, 10) about the centre (8, 8). If the corner is the seam of a closed
// polygon, both its vertices change, and the polygon then starts and ends at (8, 10). A cut of 10
// would use up the whole edge of 10, so that corner stays sharp.
const FilletCase kFillet[] = {
    {"counter_clockwise_corner",
     Square(),
     2,
     {10, 10},
     PolyOf({Vertex({0, 0}), Vertex({10, 0}), Vertex({10, 8}), Vertex({8, 10}, {8, 8}, 2),
             Vertex({0, 10}), Vertex({0, 0})})},
    {"clockwise_corner_turns_right",
     PolyOfPoints({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}),
     2,
     {10, 10},
     PolyOf({Vertex({0, 0}), Vertex({0, 10}), Vertex({8, 10}), Vertex({10, 8}, {8, 8}, -2),
             Vertex({10, 0}), Vertex({0, 0})})},
    {"negative_radius_counts_by_size",
     Square(),
     -2,
     {10, 10},
     PolyOf({Vertex({0, 0}), Vertex({10, 0}), Vertex({10, 8}), Vertex({8, 10}, {8, 8}, 2),
             Vertex({0, 10}), Vertex({0, 0})})},
    {"first_vertex_of_closed_polygon",
     PolyOfPoints({{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}),
     2,
     {10, 10},
     PolyOf({Vertex({8, 10}), Vertex({0, 10}), Vertex({0, 0}), Vertex({10, 0}), Vertex({10, 8}),
             Vertex({8, 10}, {8, 8}, 2)})},
    {"radius_longer_than_an_edge_stays_sharp", Square(), 11, {10, 10}, Square()},
    {"radius_as_long_as_an_edge_stays_sharp", Square(), 10, {10, 10}, Square()},
    {"tiny_radius_does_nothing", Square(), 5e-7, {10, 10}, Square()},
    {"first_vertex_of_open_polyline",
     PolyOfPoints({{10, 10}, {0, 10}, {0, 0}}),
     2,
     {10, 10},
     PolyOfPoints({{10, 10}, {0, 10}, {0, 0}})},
    {"collinear_corner",
     PolyOfPoints({{0, 0}, {5, 0}, {10, 0}}),
     1,
     {5, 0},
     PolyOfPoints({{0, 0}, {5, 0}, {10, 0}})},
    // The fillet is built between two segments; an arc next to the corner keeps it sharp.
    {"corner_before_an_arc_edge_stays_sharp", DShape(), 2, {10, 0}, DShape()},
    {"corner_after_an_arc_edge_stays_sharp", DShape(), 2, {10, 10}, DShape()},
    {"closed_first_vertex_after_an_arc_edge_stays_sharp",
     PolyOf({Vertex({10, 10}), Vertex({0, 10}), Vertex({0, 0}), Vertex({10, 0}),
             Vertex({10, 10}, {10, 5}, 5)}),
     2,
     {10, 10},
     PolyOf({Vertex({10, 10}), Vertex({0, 10}), Vertex({0, 0}), Vertex({10, 0}),
             Vertex({10, 10}, {10, 5}, 5)})},
};

class FilletCorner : public ::testing::TestWithParam<FilletCase> {};

TEST_P(FilletCorner, Result) {
  const auto& c = GetParam();
  Poly poly = c.source;
  poly.FilletCorner(c.radius, c.corner);
  ExpectSamePoly(poly, c.expected);
  // Also run for the corners left sharp, whose existing arcs must still fit their neighbours.
  ExpectArcsOnTheirCircles(poly);
}

INSTANTIATE_TEST_SUITE_P(Math, FilletCorner, ::testing::ValuesIn(kFillet), CaseName<FilletCase>);

}  // namespace
