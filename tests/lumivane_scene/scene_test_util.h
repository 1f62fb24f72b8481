// Shared helpers of the scene tests: named case tables and orientation comparisons.
#pragma once

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>

#include "Lumivane/scene/orientation.h"
#include "Lumivane/scene/path_point.h"
#include "tests/support/case_table.h"

namespace {

using lumivane::PathPoint;

// A cleared point with the fields a test sets most.
inline PathPoint MakePoint(int type, qorm::math::Point3 position,
                           Eigen::Vector3d angles = Eigen::Vector3d::Zero(), double feed = 0.0,
                           int errorMark = PathPoint::kNoError) {
  PathPoint p;
  p.Clear();
  p.type = type;
  p.position = position;
  p.angles = angles;
  p.feed = feed;
  p.errorMark = errorMark;
  return p;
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
inline void ExpectSameRotation(const Eigen::Vector3d& actualXYZ, const Eigen::Vector3d& expectedXYZ,
                               double eps = 1e-9) {
  EXPECT_TRUE(MatrixXYZ(actualXYZ).isApprox(MatrixXYZ(expectedXYZ), eps) ||
              (MatrixXYZ(actualXYZ) - MatrixXYZ(expectedXYZ)).norm() < eps)
      << "actual " << actualXYZ.transpose() << " expected " << expectedXYZ.transpose();
}

}  // namespace
