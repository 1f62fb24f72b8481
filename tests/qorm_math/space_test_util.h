// Shared helpers of the space geometry tests: point comparisons in 3D.
#pragma once

#include <gtest/gtest.h>

#include <Eigen/Core>

namespace {

inline void ExpectPoint3Near(const Eigen::Vector3d& actual, const Eigen::Vector3d& expected,
                             double eps = 1e-9) {
  EXPECT_NEAR(actual.x(), expected.x(), eps);
  EXPECT_NEAR(actual.y(), expected.y(), eps);
  EXPECT_NEAR(actual.z(), expected.z(), eps);
}

}  // namespace
