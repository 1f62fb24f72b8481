// Shared helpers of the math tests: named case tables and point comparisons.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "libQorm/math/arc.h"
#include "libQorm/math/point.h"
#include "tests/support/case_table.h"

// An unnamed namespace: each test file gets its own copy, next to its own case structs.
namespace {

constexpr double kEps = 1e-12;

inline void ExpectPointNear(const qorm::math::Point& actual, const qorm::math::Point& expected,
                            double eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

// An arc with its fields exactly as given, without normalising.
inline qorm::math::Arc RawArc(qorm::math::Point centre, double radius, double start, double end) {
  qorm::math::Arc arc;
  arc.centre = centre;
  arc.radius = radius;
  arc.startAngle = start;
  arc.endAngle = end;
  return arc;
}

}  // namespace
