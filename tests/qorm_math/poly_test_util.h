// Shared helpers of the polygon tests: building polygons and comparing their vertices.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <vector>

#include "libQorm/math/poly.h"
#include "tests/qorm_math/math_test_util.h"

namespace {

using qorm::math::Point;
using qorm::math::Poly;
using qorm::math::Vertex;

inline Poly PolyOf(std::initializer_list<Vertex> vertices) {
  Poly poly;
  poly.vertices.assign(vertices.begin(), vertices.end());
  return poly;
}

// A polygon of line vertices.
inline Poly PolyOfPoints(std::initializer_list<Point> points) {
  Poly poly;
  for (const Point& p : points) poly.AddPoint(p);
  return poly;
}

// A closed "D": a counter-clockwise half circle of radius 5 about (10,5), bulging to the
// right, closed by three segments.
inline Poly DShape() {
  return PolyOf({Vertex({0, 0}), Vertex({10, 0}), Vertex({10, 10}, {10, 5}, 5), Vertex({0, 10}),
                 Vertex({0, 0})});
}

inline const Vertex& VertexAt(const Poly& poly, int index) {
  return *std::next(poly.vertices.begin(), index);
}

inline void ExpectPositions(const Poly& poly, const std::vector<Point>& expected,
                            double eps = 1e-9) {
  ASSERT_EQ(poly.vertices.size(), expected.size());
  auto it = poly.vertices.begin();
  for (const Point& p : expected) ExpectPointNear((it++)->position, p, eps);
}

inline void ExpectVertexNear(const Vertex& actual, const Vertex& expected, double eps = 1e-9) {
  EXPECT_EQ(actual.kind, expected.kind);
  ExpectPointNear(actual.position, expected.position, eps);
  if (!expected.IsArc()) return;
  ExpectPointNear(actual.centre, expected.centre, eps);
  EXPECT_NEAR(actual.radius, expected.radius, eps);
}

inline void ExpectSamePoly(const Poly& actual, const Poly& expected, double eps = 1e-9) {
  ASSERT_EQ(actual.vertices.size(), expected.vertices.size());
  auto it = actual.vertices.begin();
  for (const Vertex& v : expected.vertices) ExpectVertexNear(*it++, v, eps);
}

// Every arc edge starts and ends on its circle (the vertex data stays consistent).
inline void ExpectArcsOnTheirCircles(const Poly& poly, double eps = 1e-9) {
  for (auto it = std::next(poly.vertices.begin()); it != poly.vertices.end(); ++it) {
    if (!it->IsArc()) continue;
    const double r = std::abs(it->radius);
    EXPECT_NEAR(Point::Distance(it->centre, it->position), r, eps);
    EXPECT_NEAR(Point::Distance(it->centre, std::prev(it)->position), r, eps);
  }
}

}  // namespace
