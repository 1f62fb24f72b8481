// Shared helpers of the space geometry tests: arcs in space and point comparisons in 3D.
#pragma once

#include <gtest/gtest.h>

#include <Eigen/Core>

#include "libQorm/math/arc3.h"

namespace {

// An arc in space with its fields as given and the normal made a unit vector.
inline qorm::math::Arc3 ArcWith(const qorm::math::Point3& centre, double radius, double start,
                                double end, const Eigen::Vector3d& normal) {
  qorm::math::Arc3 arc;
  arc.centre = centre;
  arc.radius = radius;
  arc.startAngle = start;
  arc.endAngle = end;
  arc.normal = normal.normalized();
  return arc;
}

inline void ExpectPoint3Near(const Eigen::Vector3d& actual, const Eigen::Vector3d& expected,
                             double eps = 1e-9) {
  EXPECT_NEAR(actual.x(), expected.x(), eps);
  EXPECT_NEAR(actual.y(), expected.y(), eps);
  EXPECT_NEAR(actual.z(), expected.z(), eps);
}

}  // namespace
