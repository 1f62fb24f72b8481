/*
 * Checks how a closed polygon that crosses itself is cut into simple pieces, and how an outline
 * with holes is cut into triangles. The splitting tests compare piece counts, vertices and signed
 * areas. The triangulation table runs through one parameterized test, which adds up the triangle
 * areas and compares the sum with the outline less its holes. Outlines or holes that cross, lie
 * outside or have too few points must give no triangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "libQorm/math/poly.h"
#include "libQorm/math/triangle.h"
#include "tests/qorm_math/math_test_util.h"
#include "tests/qorm_math/poly_ops_test_util.h"
#include "tests/qorm_math/poly_test_util.h"

namespace {

using qorm::math::Triangle;

TEST(PolySplit, BowTieSplitsIntoTwoLobesKeepingOrientation) {
  Poly bow_tie = PolyOfPoints({{0, 0}, {4, 4}, {4, 0}, {0, 2}, {0, 0}});
  bow_tie.chordTolerance = 0.02;
  // The whole outline has the signed area -4, because its lobe at the origin runs
  // counter-clockwise (+4/3) and the other clockwise (-16/3). The pieces must all take the sign of
  // the whole, so their sum is -20/3 and not -4.
  ASSERT_LT(SignedArea(bow_tie), 0);
  PolyArray pieces;
  ASSERT_EQ(bow_tie.SplitSelfIntersections(pieces), 2);
  ExpectDividedResults(pieces, 0.02);
  double area = 0;
  for (const Poly& piece : pieces.polys) {
    EXPECT_LT(SignedArea(piece), 0);
    EXPECT_TRUE(piece.HasVertexAt(Point(4.0 / 3, 4.0 / 3)) ||
                piece.HasVertexAt(Point(1.333333, 1.333333)));
    area += SignedArea(piece);
  }
  // The lobes have the areas 4/3 and 16/3 (coordinates kept to 6 decimals).
  EXPECT_NEAR(area, -(4.0 / 3 + 16.0 / 3), 1e-5);
}

TEST(PolySplit, CoordinatesAreTruncatedToSixDecimals) {
  const Poly bow_tie = PolyOfPoints({{0, 0}, {4, 4}, {4, 0}, {1.0000004, 2}, {0, 2}, {0, 0}});
  PolyArray pieces;
  ASSERT_EQ(bow_tie.SplitSelfIntersections(pieces), 2);
  bool found = false;
  for (const Poly& piece : pieces.polys) found = found || piece.HasVertexAt(Point(1.0, 2));
  EXPECT_TRUE(found);
  for (const Poly& piece : pieces.polys) {
    // The vertex search allows about 1e-6, so it would also accept an untouched 1.0000004. Only
    // this exact comparison shows that the coordinate was really cut to 1.0.
    for (const Vertex& v : piece.vertices) EXPECT_NE(v.position.x, 1.0000004);
  }
}

TEST(PolySplit, SimpleAndOpenPolygonsAreNotSplit) {
  PolyArray pieces;
  // A leftover entry shows that the output is emptied even when nothing is split.
  pieces.polys = {Rectangle(0, 0, 1, 1)};
  EXPECT_EQ(Rectangle(0, 0, 2, 2).SplitSelfIntersections(pieces), 0);
  EXPECT_TRUE(pieces.polys.empty());
  EXPECT_EQ(PolyOfPoints({{0, 0}, {4, 4}, {4, 0}, {0, 2}}).SplitSelfIntersections(pieces), 0);

  PolyArray array;
  array.polys = {Rectangle(0, 0, 2, 2), PolyOfPoints({{0, 0}, {4, 4}, {4, 0}, {0, 2}, {0, 0}}),
                 Rectangle(5, 5, 6, 6)};
  // The pieces take the place of the crossing polygon: its two lobes become entries 1 and 2, and
  // the last rectangle moves from index 2 to 3.
  array.SplitSelfIntersecting();
  ASSERT_EQ(array.polys.size(), 4u);
  ExpectSamePoly(array.polys[0], Rectangle(0, 0, 2, 2));
  ExpectSamePoly(array.polys[3], Rectangle(5, 5, 6, 6));
}

double TriangleArea(const Triangle& t) {
  // Half the cross product of the edges a-b and a-c: positive when a, b, c run counter-clockwise.
  return ((t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.b.y - t.a.y) * (t.c.x - t.a.x)) / 2;
}

struct TriangulationCase {
  const char* name;
  Poly outline;
  std::vector<Poly> holes;
  // The square with one square hole has 8 corners in all, which gives 8 + 2 * 1 - 2 = 8 triangles.
  int triangles;  // -1: any count
  double area;    // 0: no triangles
};

// A square outline of 10^2 whose holes each take 1 x 1.
const TriangulationCase kTriangulations[] = {
    {"square", Rectangle(0, 0, 10, 10), {}, 2, 100},
    {"square_clockwise", Rectangle(0, 0, 10, 10, false), {}, 2, 100},
    {"square_with_square_hole", Rectangle(0, 0, 10, 10), {Rectangle(4, 4, 5, 5)}, 8, 99},
    {"two_holes_either_way",
     Rectangle(0, 0, 10, 10),
     {Rectangle(2, 2, 3, 3, false), Rectangle(6, 6, 7, 7), Poly()},
     -1,
     98},
    {"repeated_points",
     PolyOfPoints({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10}, {0, 0}}),
     {},
     2,
     100},
    // The closing position is left out only when it repeats the first one.
    {"open_outline_keeps_its_last_point",
     PolyOfPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
     {},
     2,
     100},
    // An arc vertex counts by its position alone: the D gives its 10 x 10 base square.
    {"arc_vertex_by_position", DShape(), {}, 2, 100},
    {"crossing_holes",
     Rectangle(0, 0, 10, 10),
     {Rectangle(2, 2, 6, 6), Rectangle(4, 4, 8, 8)},
     0,
     0},
    {"self_crossing_outline", PolyOfPoints({{0, 0}, {4, 4}, {4, 0}, {0, 2}, {0, 0}}), {}, 0, 0},
    {"hole_outside", Rectangle(0, 0, 10, 10), {Rectangle(20, 20, 21, 21)}, 0, 0},
    {"two_points", PolyOfPoints({{0, 0}, {1, 1}, {0, 0}}), {}, 0, 0},
    {"empty", Poly(), {}, 0, 0},
};

class PolyTriangulate : public ::testing::TestWithParam<TriangulationCase> {};

TEST_P(PolyTriangulate, CountsAreasAndOrientation) {
  const auto& c = GetParam();
  PolyArray holes;
  holes.polys = c.holes;
  // Starts with three stale triangles; the count matches the list size only if they are removed,
  // also in the cases that give none.
  std::list<Triangle> out(3);
  const int count = c.outline.Triangulate(holes, out);
  EXPECT_EQ(count, static_cast<int>(out.size()));
  if (c.triangles >= 0) {
    EXPECT_EQ(count, c.triangles);
  }
  double area = 0;
  for (const Triangle& t : out) {
    EXPECT_GT(TriangleArea(t), 0);  // counter-clockwise
    area += TriangleArea(t);
  }
  EXPECT_NEAR(area, c.area, 1e-9 * std::max(1.0, c.area));
}

INSTANTIATE_TEST_SUITE_P(Math, PolyTriangulate, ::testing::ValuesIn(kTriangulations),
                         CaseName<TriangulationCase>);

}  // namespace
