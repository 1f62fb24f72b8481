// Shared helpers of the scene tests: named case tables and orientation comparisons.
#pragma once

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>
#include <ostream>
#include <string>

#include "Lumivane/scene/orientation.h"

namespace {

// Prints a table case by its name, so test names and failures read well.
template <typename Case>
requires requires(const Case& c) {
  std::string(c.name);
}
std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for tables of cases with a `name`.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

inline void ExpectVectorNear(const Eigen::Vector3d& actual, const Eigen::Vector3d& expected,
                             double eps) {
  EXPECT_NEAR(actual.x(), expected.x(), eps) << "actual " << actual.transpose();
  EXPECT_NEAR(actual.y(), expected.y(), eps) << "actual " << actual.transpose();
  EXPECT_NEAR(actual.z(), expected.z(), eps) << "actual " << actual.transpose();
}

// Elementary rotations written out with sines and cosines, independent of the quaternion
// arithmetic under test. Angles in degrees.
inline Eigen::Matrix3d MatrixX(double degrees) {
  const double t = degrees * M_PI / 180.0, c = std::cos(t), s = std::sin(t);
  Eigen::Matrix3d m;
  m << 1, 0, 0, 0, c, -s, 0, s, c;
  return m;
}
inline Eigen::Matrix3d MatrixY(double degrees) {
  const double t = degrees * M_PI / 180.0, c = std::cos(t), s = std::sin(t);
  Eigen::Matrix3d m;
  m << c, 0, s, 0, 1, 0, -s, 0, c;
  return m;
}
inline Eigen::Matrix3d MatrixZ(double degrees) {
  const double t = degrees * M_PI / 180.0, c = std::cos(t), s = std::sin(t);
  Eigen::Matrix3d m;
  m << c, -s, 0, s, c, 0, 0, 0, 1;
  return m;
}
inline Eigen::Matrix3d MatrixXYZ(const Eigen::Vector3d& a) {
  return MatrixX(a.x()) * MatrixY(a.y()) * MatrixZ(a.z());
}
inline Eigen::Matrix3d MatrixZYZ(const Eigen::Vector3d& a) {
  return MatrixZ(a.x()) * MatrixY(a.y()) * MatrixZ(a.z());
}

// Two X-Y-Z angle triples describe the same rotation (tool direction and spin alike).
inline void ExpectSameRotation(const Eigen::Vector3d& actualXYZ,
                               const Eigen::Vector3d& expectedXYZ, double eps = 1e-9) {
  EXPECT_TRUE(MatrixXYZ(actualXYZ).isApprox(MatrixXYZ(expectedXYZ), eps) ||
              (MatrixXYZ(actualXYZ) - MatrixXYZ(expectedXYZ)).norm() < eps)
      << "actual " << actualXYZ.transpose() << " expected " << expectedXYZ.transpose();
}

}  // namespace
