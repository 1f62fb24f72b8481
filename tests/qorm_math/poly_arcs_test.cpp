#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "libQorm/math/chord_walk.h"
#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"
#include "tests/qorm_math/math_test_util.h"
#include "tests/qorm_math/poly_test_util.h"

namespace {

using qorm::math::Arc;
using qorm::math::ArcToPoints;
using qorm::math::ChordWalk;
using qorm::math::kPi;
using qorm::math::kTwoPi;
using qorm::math::PointArray;

Point OnCircle(const Point& centre, double radius, double angle) {
  return Point(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
}

// A polygon of one arc edge from the angle `from` to `to` on the circle about `centre`.
Poly OneArc(const Point& centre, double signed_radius, double from, double to) {
  const double r = std::abs(signed_radius);
  return PolyOf(
      {Vertex(OnCircle(centre, r, from)), Vertex(OnCircle(centre, r, to), centre, signed_radius)});
}

// The largest distance of a chord's midpoint inside the circle, over all chords.
double LargestChordHeight(const Poly& poly, const Point& centre, double radius) {
  double largest = 0;
  for (auto it = std::next(poly.vertices.begin()); it != poly.vertices.end(); ++it) {
    const Point& a = std::prev(it)->position;
    const Point& b = it->position;
    const Point middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    largest = std::max(largest, radius - Point::Distance(centre, middle));
  }
  return largest;
}

// --- DivideArcs ------------------------------------------------------------------------

TEST(DivideArcs, QuarterCircleR10KeepsTheChordHeightWithinTheTolerance) {
  // At 0.01 the largest step is 2·acos(0.999) ≈ 0.0894 rad: a quarter needs 17.56 steps,
  // rounded up to 18 chords (17 would leave a chord height of 0.0107).
  Poly poly = OneArc({0, 0}, 10, 0, kPi / 2);
  poly.DivideArcs(0.01);
  ASSERT_EQ(poly.vertices.size(), 19u);
  EXPECT_EQ(poly.divided, 1);
  EXPECT_EQ(poly.chordTolerance, 0.01);
  EXPECT_LE(LargestChordHeight(poly, {0, 0}, 10), 0.01);
  EXPECT_GT(LargestChordHeight(poly, {0, 0}, 10), 0.009);
  ExpectPointNear(poly.vertices.back().position, {0, 10}, 1e-12);
  for (const Vertex& v : poly.vertices) EXPECT_FALSE(v.IsArc());
}

struct ChordCase {
  std::string name;
  double radius;
  double tolerance;
};

std::vector<ChordCase> ChordCases() {
  std::vector<ChordCase> cases;
  for (const double radius : {0.5, 1.0, 5.0, 10.0, 250.0, 10000.0}) {
    for (const double tolerance : {0.001, 0.01, 0.1, 0.4, 0.9, 3.0, 1000.0}) {
      std::string name = "r";
      name += std::to_string(radius) + "_t" + std::to_string(tolerance);
      std::replace(name.begin(), name.end(), '.', '_');
      cases.push_back({name, radius, tolerance});
    }
  }
  return cases;
}

class DivideArcsChords : public ::testing::TestWithParam<ChordCase> {};

// Both directions of travel over a sweep of more than half a turn: every point on the
// circle, every chord within the tolerance (half the radius when the tolerance exceeds it),
// no more chords than that needs, the previous vertex not repeated and the last point at the
// arc vertex.
TEST_P(DivideArcsChords, WithinToleranceBothDirections) {
  const auto& c = GetParam();
  const Point centre(3, -2);
  const double from = 0.3, to = 0.3 + 4.5;
  const double allowed = c.tolerance > c.radius ? c.radius / 2 : c.tolerance;
  const double max_step = 2 * std::acos((c.radius - allowed) / c.radius);
  const int least_chords = static_cast<int>(std::ceil(4.5 / max_step));
  for (const double sign : {1.0, -1.0}) {
    SCOPED_TRACE(sign > 0 ? "counter-clockwise" : "clockwise");
    Poly poly = sign > 0 ? OneArc(centre, c.radius, from, to) : OneArc(centre, -c.radius, to, from);
    const Point previous = poly.vertices.front().position;
    const Point arc_end = poly.vertices.back().position;
    poly.DivideArcs(c.tolerance);

    ASSERT_EQ(static_cast<int>(poly.vertices.size()), least_chords + 1);
    EXPECT_LE(LargestChordHeight(poly, centre, c.radius), allowed + 1e-12 * c.radius);
    if (least_chords > 1) {
      // One chord fewer would break the tolerance.
      EXPECT_GT(c.radius * (1 - std::cos(4.5 / (2 * (least_chords - 1)))), allowed);
    }
    ExpectPointNear(poly.vertices.front().position, previous, 0);
    EXPECT_FALSE(std::next(poly.vertices.begin())->position.IsEqual(previous));
    ExpectPointNear(poly.vertices.back().position, arc_end, 1e-12 * c.radius);
    for (const Vertex& v : poly.vertices) {
      EXPECT_NEAR(Point::Distance(centre, v.position), c.radius, 1e-12 * c.radius);
    }
    // The points follow the direction of travel.
    double last_angle = from;
    if (sign < 0) last_angle = to;
    for (auto it = std::next(poly.vertices.begin()); it != poly.vertices.end(); ++it) {
      double angle = std::atan2(it->position.y - centre.y, it->position.x - centre.x);
      while (angle < 0.3 - 1e-9) angle += kTwoPi;
      EXPECT_GT(sign * (angle - last_angle), 0);
      last_angle = angle;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Math, DivideArcsChords, ::testing::ValuesIn(ChordCases()),
                         CaseName<ChordCase>);

struct UndividedCase {
  const char* name;
  double tolerance;
  double recorded_tolerance;
};

const UndividedCase kUndivided[] = {
    {"zero_tolerance", 0, 0},
    {"tolerance_below_1e_6", 5e-7, 5e-7},
    {"tiny_negative_tolerance", -5e-7, -5e-7},
    {"negative_tolerance_left_like_zero", -0.5, 0},
};

class DivideArcsUndivided : public ::testing::TestWithParam<UndividedCase> {};

TEST_P(DivideArcsUndivided, ArcsStayAndTheFlagIsSet) {
  const auto& c = GetParam();
  const Poly source = OneArc({0, 0}, 10, 0, kPi / 2);
  Poly poly = source;
  poly.DivideArcs(c.tolerance);
  ExpectSamePoly(poly, source, 0);
  EXPECT_EQ(poly.divided, 1);
  EXPECT_EQ(poly.chordTolerance, c.recorded_tolerance);
}

INSTANTIATE_TEST_SUITE_P(Math, DivideArcsUndivided, ::testing::ValuesIn(kUndivided),
                         CaseName<UndividedCase>);

TEST(DivideArcs, SpecialArcs) {
  // A tolerance above the radius divides with half the radius: s0 = 2π/3, so a quarter is
  // one chord to its end.
  Poly quarter = OneArc({0, 0}, 1, 0, kPi / 2);
  quarter.DivideArcs(2);
  ExpectPositions(quarter, {{1, 0}, {0, 1}}, 1e-15);

  // A vertex at the previous position is a full turn (here in steps of 2π/3).
  Poly full = PolyOf({Vertex({1, 0}), Vertex({1, 0}, {0, 0}, 1)});
  full.DivideArcs(2);
  ExpectPositions(
      full, {{1, 0}, OnCircle({0, 0}, 1, kTwoPi / 3), OnCircle({0, 0}, 1, 2 * kTwoPi / 3), {1, 0}},
      1e-12);

  // The first vertex's arc data is never used: it is copied as it is.
  Poly first_arc = PolyOf({Vertex({10, 0}, {5, 5}, 3), Vertex({0, 10}, {0, 0}, 10)});
  first_arc.DivideArcs(0.01);
  ExpectVertexNear(first_arc.vertices.front(), Vertex({10, 0}, {5, 5}, 3), 0);
  EXPECT_EQ(first_arc.vertices.size(), 19u);
}

TEST(DivideArcs, ZeroRadiusArcBecomesOneChordToItsVertex) {
  for (const double radius : {0.0, 5e-7, -5e-7}) {
    Poly poly = PolyOf({Vertex({0, 0}), Vertex({3, 4}, {1, 1}, radius), Vertex({6, 0})});
    poly.DivideArcs(0.01);
    ExpectSamePoly(poly, PolyOfPoints({{0, 0}, {3, 4}, {6, 0}}), 0);
  }
}

TEST(DivideArcs, AbsurdRadiusToToleranceRatioStopsAtTheChordLimit) {
  // (R − t)/R rounds to 1, so the largest step angle is 0. The steps of 1e-9 rad are so
  // short that the walk already stops 1e-6 before the end.
  PointArray points;
  const int count = ArcToPoints(Arc({0, 0}, 1e12, 0, 1e-3), points, 1e-6);
  EXPECT_LE(count, ChordWalk::kMaxChords + 1);
  EXPECT_GT(count, ChordWalk::kMaxChords / 2);
  ExpectPointNear(points.points.back(), OnCircle({0, 0}, 1e12, 1e-3), 1e-3);
}

// --- ArcToPoints -----------------------------------------------------------------------

struct ArcToPointsCase {
  const char* name;
  Arc arc;
  double tolerance;
  int count;
};

const ArcToPointsCase kArcToPoints[] = {
    {"counter_clockwise_quarter", Arc({1, 2}, 10, 0, kPi / 2), 0.01, 19},
    {"clockwise_quarter", Arc({1, 2}, -10, 0, kPi / 2), 0.01, 19},
    {"clockwise_across_zero", Arc({0, 0}, -5, 5, 1), 0.1, 7},
    {"full_circle", Arc({0, 0}, 4, 0, kTwoPi), 1, 6},
    {"undivided", Arc({0, 0}, 4, 1, 2), 0, 2},
};

class ArcToPointsTable : public ::testing::TestWithParam<ArcToPointsCase> {};

TEST_P(ArcToPointsTable, TravelStartToEndLikeDivideArcs) {
  const auto& c = GetParam();
  PointArray points;
  points.points.assign(3, Point(9, 9));
  ASSERT_EQ(ArcToPoints(c.arc, points, c.tolerance), c.count);
  ASSERT_EQ(points.GetCount(), c.count);
  ExpectPointNear(points.points.front(), c.arc.GetStartPoint(), 0);
  ExpectPointNear(points.points.back(), c.arc.GetEndPoint(), 1e-12);
  // The same points as dividing the polygon of the arc.
  Poly poly = PolyOf(
      {Vertex(c.arc.GetStartPoint()), Vertex(c.arc.GetEndPoint(), c.arc.centre, c.arc.radius)});
  poly.DivideArcs(c.tolerance);
  if (c.tolerance == 0) poly = PolyOfPoints({c.arc.GetStartPoint(), c.arc.GetEndPoint()});
  PointArray divided;
  poly.GetPoints(divided);
  ASSERT_EQ(divided.GetCount(), c.count);
  for (int i = 0; i < c.count; ++i) ExpectPointNear(points.points[i], divided.points[i], 0);
}

INSTANTIATE_TEST_SUITE_P(Math, ArcToPointsTable, ::testing::ValuesIn(kArcToPoints),
                         CaseName<ArcToPointsCase>);

// --- RestoreArcs -----------------------------------------------------------------------

// A closed 100 x 60 rectangle with corners of radius 10, starting in the middle of its
// lower-left corner; counter-clockwise.
Poly RoundedRectangle() {
  const double r = 10;
  const Point centres[4] = {{10, 10}, {90, 10}, {90, 50}, {10, 50}};
  const double s = std::sqrt(0.5) * r;
  Poly poly;
  poly.AddPoint({10 - s, 10 - s});
  poly.AddArc(r, {10, 0}, centres[0]);
  poly.AddPoint({90, 0});
  poly.AddArc(r, {100, 10}, centres[1]);
  poly.AddPoint({100, 50});
  poly.AddArc(r, {90, 60}, centres[2]);
  poly.AddPoint({10, 60});
  poly.AddArc(r, {0, 50}, centres[3]);
  poly.AddPoint({0, 10});
  poly.AddArc(r, {10 - s, 10 - s}, centres[0]);
  return poly;
}

struct RoundTripCase {
  const char* name;
  bool reversed;
  double tolerance;
};

const RoundTripCase kRoundTrip[] = {
    {"counter_clockwise_at_0_01", false, 0.01},
    {"clockwise_at_0_01", true, 0.01},
    {"counter_clockwise_at_0_1", false, 0.1},
};

class RestoreArcsRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RestoreArcsRoundTrip, RoundedRectangleGivesBackItsFourCorners) {
  const auto& c = GetParam();
  Poly source = RoundedRectangle();
  if (c.reversed) source.Reverse();
  Poly poly = source;
  poly.DivideArcs(c.tolerance);
  ASSERT_GT(poly.vertices.size(), 20u);
  poly.RestoreArcs();

  EXPECT_EQ(poly.divided, 0);
  EXPECT_EQ(poly.chordTolerance, 0);
  ASSERT_TRUE(poly.IsClosed());
  // The seam merged: the half corners at the start and the end became one arc, and the
  // polygon now starts where that corner ends.
  ASSERT_EQ(poly.vertices.size(), 9u);
  EXPECT_FALSE(poly.vertices.front().IsArc());
  const Point seam = c.reversed ? Point(0, 10) : Point(10, 0);
  ExpectPointNear(poly.vertices.front().position, seam, 1e-6);

  // Every corner of the source comes back once, in order, within 0.001.
  std::vector<Vertex> source_arcs, arcs;
  for (const Vertex& v : source.vertices) {
    if (v.IsArc()) source_arcs.push_back(v);
  }
  source_arcs.erase(source_arcs.begin());  // the first half corner is merged into the last
  for (const Vertex& v : poly.vertices) {
    if (v.IsArc()) arcs.push_back(v);
  }
  ASSERT_EQ(arcs.size(), 4u);
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    ExpectPointNear(arcs[i].centre, source_arcs[i].centre, 0.001);
    EXPECT_NEAR(arcs[i].radius, source_arcs[i].radius, 0.001);
  }
  ExpectPointNear(poly.vertices.back().position, seam, 1e-6);
  ExpectArcsOnTheirCircles(poly, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Math, RestoreArcsRoundTrip, ::testing::ValuesIn(kRoundTrip),
                         CaseName<RoundTripCase>);

TEST(RestoreArcs, AnArcNeedsFourPointsOfOneCircle) {
  const auto circle = [](double angle) { return OnCircle({0, 0}, 10, kPi / 2 - angle); };
  // Three vertices: nothing to fit, but the division mark is cleared.
  Poly three = PolyOfPoints({circle(0), circle(0.1), circle(0.2)});
  three.divided = 1;
  three.chordTolerance = 0.01;
  three.RestoreArcs();
  ExpectSamePoly(three, PolyOfPoints({circle(0), circle(0.1), circle(0.2)}), 0);
  EXPECT_EQ(three.divided, 0);
  EXPECT_EQ(three.chordTolerance, 0);

  // A straight stretch, then three points of a circle: no arc.
  Poly short_run = PolyOfPoints({{-20, 10}, {-10, 10}, circle(0), circle(0.1), circle(0.2)});
  const Poly before = short_run;
  short_run.RestoreArcs();
  ExpectSamePoly(short_run, before, 0);

  // Four points of the circle: one clockwise arc over them.
  Poly long_run =
      PolyOfPoints({{-20, 10}, {-10, 10}, circle(0), circle(0.1), circle(0.2), circle(0.3)});
  long_run.RestoreArcs();
  ExpectSamePoly(long_run,
                 PolyOf({Vertex({-20, 10}), Vertex({-10, 10}), Vertex(circle(0)),
                         Vertex(circle(0.3), {0, 0}, -10)}),
                 1e-9);
}

}  // namespace
