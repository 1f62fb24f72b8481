/*
 * Checks polygons in space whose vertices are either line or arc vertices, from comparison through
 * editing to conversion into a plane polygon. An arc vertex ends its edge and carries a point the
 * arc passes through, so reversing, cutting or restarting a polygon has to keep that point with
 * the right edge. A closed polygon repeats its first position at the end, and much of the editing
 * is about this seam. The conversion drops z and turns each three-point arc into a centre and a
 * signed radius.
 */
#include "libQorm/math/poly3.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "libQorm/math/tolerance.h"
#include "tests/qorm_math/math_test_util.h"
#include "tests/qorm_math/poly_test_util.h"
#include "tests/qorm_math/space_test_util.h"

namespace {

using qorm::math::Point3;
using qorm::math::Poly3;
using qorm::math::Vertex3;

// Writes the vertex list directly, so the tests of editing and comparison do not depend on the
// methods that add vertices.
Poly3 Poly3Of(std::initializer_list<Vertex3> vertices) {
  Poly3 poly;
  poly.vertices.assign(vertices.begin(), vertices.end());
  return poly;
}

// The tables below copy these points during start-up. Variables at namespace scope in one file are
// initialised in order of definition, so these must stay above the tables.
const Point3 kA(0, 0, 0), kB(1, 0, 0), kC(0, 1, 0), kV(0.5, -0.5, 0.2);

void ExpectSamePoly3(const Poly3& actual, const Poly3& expected, double eps = 1e-12) {
  // Stops before the loop can run the iterator past the end. It leaves only this helper; the
  // calling test goes on.
  ASSERT_EQ(actual.vertices.size(), expected.vertices.size());
  auto it = actual.vertices.begin();
  for (const Vertex3& v : expected.vertices) {
    EXPECT_EQ(it->kind, v.kind);
    ExpectPoint3Near(it->position, v.position, eps);
    // The via of a line vertex has no meaning, so a difference there is not an error.
    if (v.IsArc()) ExpectPoint3Near(it->via, v.via, eps);
    ++it;
  }
}

// --- IsSame ----------------------------------------------------------------------------

struct SameCase {
  const char* name;
  Poly3 a, b;
  bool same;
};

// Closed polygons may start at any vertex but must run the same way round; open ones must match
// from the first vertex on. In closed_with_arc_from_another_start the seam of the second polygon
// is at B: its first vertex is plain and only the closing one carries the arc, so the arc has to
// be read from the end of the seam.
const SameCase kSame[] = {
    {"closed_triangle_from_another_start",
     Poly3Of({Vertex3(kA), Vertex3(kB), Vertex3(kC), Vertex3(kA)}),
     Poly3Of({Vertex3(kB), Vertex3(kC), Vertex3(kA), Vertex3(kB)}), true},
    {"closed_triangle_the_other_way", Poly3Of({Vertex3(kA), Vertex3(kB), Vertex3(kC), Vertex3(kA)}),
     Poly3Of({Vertex3(kA), Vertex3(kC), Vertex3(kB), Vertex3(kA)}), false},
    {"closed_and_open_with_equal_counts",
     Poly3Of({Vertex3(kA), Vertex3(kB), Vertex3(kC), Vertex3(kA)}),
     Poly3Of({Vertex3(kA), Vertex3(kB), Vertex3(kC), Vertex3(Point3(0, 0, 1))}), false},
    {"different_counts", Poly3Of({Vertex3(kA), Vertex3(kB), Vertex3(kC), Vertex3(kA)}),
     Poly3Of({Vertex3(kA), Vertex3(kB), Vertex3(kA)}), false},
    {"closed_with_arc_from_another_start",
     Poly3Of({Vertex3(kA), Vertex3(kB, kV), Vertex3(kC), Vertex3(kA)}),
     Poly3Of({Vertex3(kB), Vertex3(kC), Vertex3(kA), Vertex3(kB, kV)}), true},
    {"arc_through_another_via", Poly3Of({Vertex3(kA), Vertex3(kB, kV), Vertex3(kC), Vertex3(kA)}),
     Poly3Of({Vertex3(kA), Vertex3(kB, Point3(0.5, -0.5, 0.3)), Vertex3(kC), Vertex3(kA)}), false},
    {"arc_against_line", Poly3Of({Vertex3(kA), Vertex3(kB, kV), Vertex3(kC)}),
     Poly3Of({Vertex3(kA), Vertex3(kB), Vertex3(kC)}), false},
    {"open_within_tolerance", Poly3Of({Vertex3(kA), Vertex3(kB), Vertex3(kC)}),
     Poly3Of({Vertex3(kA), Vertex3(Point3(1 + 5e-7, 0, -5e-7)), Vertex3(kC)}), true},
    {"open_from_the_other_end", Poly3Of({Vertex3(kA), Vertex3(kB), Vertex3(kC)}),
     Poly3Of({Vertex3(kC), Vertex3(kB), Vertex3(kA)}), false},
    {"both_empty", Poly3(), Poly3(), true},
};

class Poly3IsSame : public ::testing::TestWithParam<SameCase> {};

TEST_P(Poly3IsSame, SameBothWays) {
  const auto& c = GetParam();
  EXPECT_EQ(c.a.IsSame(c.b), c.same);
  EXPECT_EQ(c.b.IsSame(c.a), c.same);
}

INSTANTIATE_TEST_SUITE_P(Math, Poly3IsSame, ::testing::ValuesIn(kSame), CaseName<SameCase>);

// --- Editing ---------------------------------------------------------------------------

TEST(Poly3Edit, ExtractBetweenAndStartPoint) {
  const Poly3 open = Poly3Of({Vertex3(kA), Vertex3(kB, kV), Vertex3(kC)});
  // Starts with vertices in it, so the failing calls below must clear it.
  Poly3 out = open;
  // On an open polygon the end must come after the start; going from C back to B would need a
  // wrap.
  EXPECT_EQ(open.ExtractBetween(kC, kB, out), 1);
  EXPECT_TRUE(out.vertices.empty());
  EXPECT_EQ(open.ExtractBetween(kB, Point3(5, 5, 5), out), 1);
  EXPECT_TRUE(out.vertices.empty());
  EXPECT_EQ(open.ExtractBetween(kA, kB, out), 0);
  ExpectSamePoly3(out, Poly3Of({Vertex3(kA), Vertex3(kB, kV)}));

  // A closed polygon wraps round its seam; the repeated seam point is dropped.
  Poly3 closed = Poly3Of({Vertex3(kA), Vertex3(kB, kV), Vertex3(kC), Vertex3(kA)});
  // The walk goes from C over the seam at A to B. A is stored twice in the source but appears once
  // in the result, and B keeps its arc.
  EXPECT_EQ(closed.ExtractBetween(kC, kB, out), 0);
  ExpectSamePoly3(out, Poly3Of({Vertex3(kC), Vertex3(kA), Vertex3(kB, kV)}));

  // The old duplicate of A is removed and C is repeated at the new seam.
  EXPECT_EQ(closed.SetStartPoint(kC), 0);
  ExpectSamePoly3(closed, Poly3Of({Vertex3(kC), Vertex3(kA), Vertex3(kB, kV), Vertex3(kC)}));
  // Kept to show that a failed call leaves the polygon as it was, both for an unknown point and,
  // below, for an open polygon.
  const Poly3 before = closed;
  EXPECT_EQ(closed.SetStartPoint(Point3(7, 7, 7)), 1);
  ExpectSamePoly3(closed, before);
  Poly3 still_open = open;
  EXPECT_EQ(still_open.SetStartPoint(kB), 1);
  ExpectSamePoly3(still_open, open);
}

TEST(Poly3Edit, SimplifyCloseAndRound) {
  Poly3 poly = Poly3Of(
      {Vertex3(Point3(0, 0, 0)), Vertex3(Point3(0, 0, 0.005), kV), Vertex3(Point3(0, 0, 1))});
  // The second vertex is only 0.005 from the first and goes together with its arc, so the last
  // vertex is joined by a straight line.
  poly.Simplify(0.01);
  ExpectSamePoly3(poly, Poly3Of({Vertex3(Point3(0, 0, 0)), Vertex3(Point3(0, 0, 1))}));

  // A closed polygon whose last point is dropped is closed again.
  const Point3 near_start(0, 0.005, 0);
  Poly3 closed = Poly3Of({Vertex3(kA), Vertex3(kB), Vertex3(kC), Vertex3(near_start), Vertex3(kA)});
  // The closing A lies 0.005 from the vertex before it and is dropped, then added again to close
  // the polygon. That is why the result equals the input.
  closed.Simplify(0.01);
  ExpectSamePoly3(
      closed, Poly3Of({Vertex3(kA), Vertex3(kB), Vertex3(kC), Vertex3(near_start), Vertex3(kA)}));

  Poly3 open = Poly3Of({Vertex3(kA), Vertex3(kB)});
  open.Close();
  // The second call must not add another copy of the start.
  open.Close();
  ExpectSamePoly3(open, Poly3Of({Vertex3(kA), Vertex3(kB), Vertex3(kA)}));

  // Two-step rounding: 1.23449 → 1.2345 → 1.235. The via of a line vertex is not used.
  Poly3 rounded;
  // Rounding in one step to three decimals would give 1.234 for x. For z the steps are 3.99951 →
  // 3.9995 → 4.0.
  rounded.AddPoint(Point3(1.23449, -2.0004, 3.99951));
  rounded.vertices.back().via = Point3(1.23449, 0, 0);
  rounded.AddArc(Point3(0.0005, 0, 0), Point3(1.23449, 7.0001, -0.0004));
  rounded.RoundCoordinates();
  ExpectPoint3Near(rounded.vertices.front().position, Point3(1.235, -2.0, 4.0), 1e-12);
  // The tolerance 0 demands that the unused via stays bit for bit as it was set.
  ExpectPoint3Near(rounded.vertices.front().via, Point3(1.23449, 0, 0), 0);
  ExpectPoint3Near(rounded.vertices.back().position, Point3(0.001, 0, 0), 1e-12);
  ExpectPoint3Near(rounded.vertices.back().via, Point3(1.235, 7.0, 0), 1e-12);
}

TEST(Poly3Edit, ReverseMovesTheViaWithItsArc) {
  const Poly3 source = Poly3Of({Vertex3(kA), Vertex3(kB, kV), Vertex3(kC)});
  Poly3 reversed = source;
  // The arc from A to B is stored at B. Travelled from B to A it ends at A, so the via has to move
  // to that vertex.
  reversed.Reverse();
  ExpectSamePoly3(reversed, Poly3Of({Vertex3(kC), Vertex3(kB), Vertex3(kA, kV)}));
  reversed.Reverse();
  ExpectSamePoly3(reversed, source);
}

// --- Conversion to the plane -----------------------------------------------------------

TEST(Poly3ToPoly, ArcsTakeTheirCircleAndZIsDropped) {
  // The three points lie on the unit circle about the origin. Passing the top from right to left
  // is counter-clockwise and gives radius 1; the way back is clockwise and gives -1.
  const Point3 p1(1, 0, 2), via(0, 1, 2), p3(-1, 0, 2);
  const Poly forward(Poly3Of({Vertex3(p1), Vertex3(p3, via), Vertex3(Point3(-1, -3, 7))}));
  ExpectSamePoly(forward, PolyOf({Vertex({1, 0}), Vertex({-1, 0}, {0, 0}, 1), Vertex({-1, -3})}));
  EXPECT_EQ(forward.divided, 0);

  const Poly backward(Poly3Of({Vertex3(p3), Vertex3(p1, via)}));
  ExpectSamePoly(backward, PolyOf({Vertex({-1, 0}), Vertex({1, 0}, {0, 0}, -1)}));

  // The first vertex's arc data is never used.
  const Poly first_arc(Poly3Of({Vertex3(p1, via), Vertex3(p3)}));
  ExpectSamePoly(first_arc, PolyOfPoints({{1, 0}, {-1, 0}}));
}

TEST(Poly3ToPoly, ArcThroughCollinearPointsBecomesALineVertex) {
  // No circle can be fitted to either arc: the first has three points on one line, the second has
  // its via at its own end point.
  const Poly poly(Poly3Of({Vertex3(Point3(0, 0, 0)), Vertex3(Point3(2, 2, 2), Point3(1, 1, 1)),
                           Vertex3(Point3(3, 0, 0), Point3(3, 0, 0))}));
  ExpectSamePoly(poly, PolyOfPoints({{0, 0}, {2, 2}, {3, 0}}));
  // Such a polygon divides without trouble.
  Poly divided = poly;
  divided.DivideArcs(0.01);
  ExpectSamePoly(divided, poly);
}

}  // namespace
