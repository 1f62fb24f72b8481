/*
 * Tests the conversions between tool vectors, X-Y-Z and Z-Y-Z angles and quaternions, with all
 * angles in degrees. Hand-worked tables cover exact directions and vectors that have none; seeded
 * random rotations then compare each conversion with reference matrices. Results are mostly
 * compared as matrices or tool axes rather than angle by angle, because different angles can
 * describe the same rotation.
 */
#include "Lumivane/scene/orientation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "tests/lumivane_scene/scene_test_util.h"

namespace {

using lumivane::EulerXYZToEulerZYZ;
using lumivane::EulerXYZToToolVector;
using lumivane::EulerZYZToEulerXYZ;
using lumivane::QuaternionToEulerXYZ;
using lumivane::RotationZYXToToolVector;
using lumivane::ToolVectorToEulerXYZ;
using lumivane::ToolVectorToEulerZYZ;

// --- Tool vector to Z-Y-Z angles ---------------------------------------------------------

struct ZyzCase {
  const char* name;
  Eigen::Vector3d vector;
  Eigen::Vector3d zyz;
};

// The first angle is the heading of the vector in the XY plane, the second its tilt from +Z, and
// the third minus the first. For (0, -2, -2) the heading is -90, the tilt 135 and the last angle
// 90. Straight up or down has no heading, and 0 is expected.
const ZyzCase kZyz[] = {
    {"up", {0, 0, 1}, {0, 0, 0}},
    {"down", {0, 0, -1}, {0, 180, 0}},
    {"along_x", {1, 0, 0}, {0, 90, 0}},
    {"along_minus_y", {0, -1, 0}, {-90, 90, 90}},
    {"in_plane_3_4_0", {3, 4, 0}, {53.13010235415598, 90, -53.13010235415598}},
    // Longer than one: the length must not matter.
    {"up_of_length_2_stays_up", {0, 0, 2}, {0, 0, 0}},
    {"down_of_length_3", {0, 0, -3}, {0, 180, 0}},
    {"tilted_0_5_0_1_keeps_its_tilt", {0.5, 0, 1}, {0, 26.56505117707799, 0}},
    {"tilted_down_and_minus_y", {0, -2, -2}, {-90, 135, 90}},
};

class ToolVectorToZyz : public ::testing::TestWithParam<ZyzCase> {};

TEST_P(ToolVectorToZyz, GivesAnglesAndTheirDirection) {
  const auto& c = GetParam();
  const auto zyz = ToolVectorToEulerZYZ(c.vector);
  ASSERT_TRUE(zyz.has_value());
  // The third angle only spins the tool about its own axis and cannot change the matrix column
  // checked next, so this comparison alone pins it.
  ExpectVectorNear(*zyz, c.zyz, 1e-9);
  // The angles point the tool along the normalised vector.
  ExpectVectorNear(MatrixZYZ(*zyz).col(2), c.vector.normalized(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Orientation, ToolVectorToZyz, ::testing::ValuesIn(kZyz),
                         CaseName<ZyzCase>);

struct NoDirectionCase {
  const char* name;
  Eigen::Vector3d vector;
};

// The second row is about 7e-7 long: not zero, yet too short to give a direction. Callers must
// therefore test the optional before using the angles.
const NoDirectionCase kNoDirection[] = {
    {"zero", {0, 0, 0}},
    {"shorter_than_tolerance", {5e-7, 0, 5e-7}},
    {"not_a_number", {std::numeric_limits<double>::quiet_NaN(), 0, 1}},
    {"infinite", {std::numeric_limits<double>::infinity(), 0, 1}},
};

class ToolVectorWithoutDirection : public ::testing::TestWithParam<NoDirectionCase> {};

TEST_P(ToolVectorWithoutDirection, IsReported) {
  EXPECT_FALSE(ToolVectorToEulerZYZ(GetParam().vector).has_value());
  EXPECT_FALSE(ToolVectorToEulerXYZ(GetParam().vector).has_value());
}

INSTANTIATE_TEST_SUITE_P(Orientation, ToolVectorWithoutDirection,
                         ::testing::ValuesIn(kNoDirection), CaseName<NoDirectionCase>);

TEST(Orientation, EulerXYZToToolVectorOfKnownAngles) {
  ExpectVectorNear(EulerXYZToToolVector({0, 0, 0}), {0, 0, 1}, 1e-12);
  // Turning +Z by 90 degrees about X brings it to -Y, and about Y to +X, which fixes the sign of
  // both angles.
  ExpectVectorNear(EulerXYZToToolVector({90, 0, 0}), {0, -1, 0}, 1e-12);
  ExpectVectorNear(EulerXYZToToolVector({0, 90, 0}), {1, 0, 0}, 1e-12);
}

// --- Random rotations against matrices built from sines and cosines ----------------------

class RandomRotations : public ::testing::Test {
 protected:
  // A fixed seed keeps every run the same.
  std::mt19937 random_{20240611};
  std::uniform_real_distribution<double> angle_{-180.0, 180.0};
  std::uniform_real_distribution<double> scale_{0.01, 100.0};

  // Braces evaluate their items from left to right, so x, y and z are drawn in that order. The
  // fixture is made anew for each test, which restarts the sequence from the same seed.
  Eigen::Vector3d Angles() { return {angle_(random_), angle_(random_), angle_(random_)}; }
  static constexpr int kCount = 2000;
};

TEST_F(RandomRotations, XyzAndZyzDescribeTheSameMatrixBothWays) {
  for (int n = 0; n < kCount; ++n) {
    const Eigen::Vector3d a = Angles();
    const Eigen::Vector3d zyz = EulerXYZToEulerZYZ(a);
    ASSERT_TRUE(MatrixZYZ(zyz).isApprox(MatrixXYZ(a), 1e-9)) << a.transpose();
    // The angles may come back different yet equal in effect: (-90, 0, 0) and (90, 180, 180) are
    // the same rotation, and only the second has its first angle within 0 to 180.
    const Eigen::Vector3d back = EulerZYZToEulerXYZ(zyz);
    ASSERT_TRUE(MatrixXYZ(back).isApprox(MatrixXYZ(a), 1e-9)) << a.transpose();
    // Eigen's ranges: the first angle in [0, 180], the others in [-180, 180].
    EXPECT_GE(back.x(), -1e-9);
    EXPECT_LE(back.x(), 180 + 1e-9);
  }
}

TEST_F(RandomRotations, ToolVectorsMatchTheMatrixAxis) {
  for (int n = 0; n < kCount; ++n) {
    const Eigen::Vector3d a = Angles();
    const Eigen::Vector3d tool = EulerXYZToToolVector(a);
    ASSERT_TRUE(tool.isApprox(MatrixXYZ(a).col(2), 1e-9)) << a.transpose();
    // Any length of the vector gives angles that point the tool the same way.
    const auto xyz = ToolVectorToEulerXYZ(tool * scale_(random_));
    ASSERT_TRUE(xyz.has_value());
    // A tool vector carries no spin about its own axis, so the original angles cannot be
    // recovered; only the axis is compared.
    ASSERT_TRUE(MatrixXYZ(*xyz).col(2).isApprox(tool, 1e-9)) << a.transpose();
    // Z-Y-X order: R = Rz(z)·Ry(y)·Rx(x).
    const Eigen::Matrix3d zyx = MatrixZ(a.z()) * MatrixY(a.y()) * MatrixX(a.x());
    // The argument still holds the angles as x, y, z, although the rotations are multiplied in
    // Z-Y-X order.
    ASSERT_TRUE(RotationZYXToToolVector(a).isApprox(zyx.col(2), 1e-9)) << a.transpose();
  }
}

TEST_F(RandomRotations, QuaternionGivesItsMatrixWhateverItsLength) {
  for (int n = 0; n < kCount; ++n) {
    const Eigen::Vector3d a = Angles();
    Eigen::Quaterniond q(MatrixXYZ(a));
    const double s = scale_(random_);
    // Eigen's constructor takes w first. Scaling all four parts keeps the rotation but breaks the
    // unit length that Eigen's own matrix conversion relies on.
    const Eigen::Quaterniond scaled(q.w() * s, q.x() * s, q.y() * s, q.z() * s);
    ASSERT_TRUE(MatrixXYZ(QuaternionToEulerXYZ(scaled)).isApprox(MatrixXYZ(a), 1e-9))
        << a.transpose();
  }
  // A zero quaternion cannot be normalised; the result must be exactly zero angles, not NaN.
  ExpectVectorNear(QuaternionToEulerXYZ(Eigen::Quaterniond(0, 0, 0, 0)), {0, 0, 0}, 0);
}

}  // namespace
