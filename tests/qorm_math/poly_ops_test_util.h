// Shared helpers of the polygon operation tests: rectangles, areas and result checks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "libQorm/math/poly.h"
#include "tests/qorm_math/poly_test_util.h"

namespace {

using qorm::math::PolyArray;

// The closed axis-parallel rectangle, counter-clockwise or clockwise.
inline Poly Rectangle(double x0, double y0, double x1, double y1, bool counter_clockwise = true) {
  Poly poly = PolyOfPoints({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
  if (!counter_clockwise) poly.Reverse();
  return poly;
}

// The signed area (positive counter-clockwise) enclosed by the vertex positions.
inline double SignedArea(const Poly& poly) {
  double twice = 0;
  for (auto a = poly.vertices.begin(), b = std::next(a); b != poly.vertices.end(); a = b++) {
    twice += a->position.x * b->position.y - b->position.x * a->position.y;
  }
  return twice / 2;
}

// The area covered by a result: the outer rings' areas less their holes' areas.
inline double NetArea(const PolyArray& polys) {
  double area = 0;
  for (const Poly& poly : polys.polys) area += SignedArea(poly);
  return std::abs(area);
}

// Every result polygon is closed, marked divided and carries `tolerance`.
inline void ExpectDividedResults(const PolyArray& polys, double tolerance) {
  for (const Poly& poly : polys.polys) {
    EXPECT_TRUE(poly.IsClosed());
    EXPECT_EQ(poly.divided, 1);
    EXPECT_EQ(poly.chordTolerance, tolerance);
  }
}

}  // namespace
