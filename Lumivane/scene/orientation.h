// Orientation arithmetic of path points: X-Y-Z and Z-Y-Z Euler angles, tool vectors, quaternions.
#pragma once

#include <Eigen/Geometry>
#include <optional>

namespace lumivane {

// All angles are in degrees. X-Y-Z angles (rx, ry, rz) stand for R = Rx(rx)·Ry(ry)·Rz(rz),
// Z-Y-Z angles (α, β, γ) for R = Rz(α)·Ry(β)·Rz(γ); each factor is a right-handed rotation
// about a fixed axis. The tool vector of a rotation is R·(0, 0, 1). Angle triples that come
// back from a matrix follow Eigen's `eulerAngles`: the first angle in [0, 180], the other two
// in [−180, 180], so a round trip gives the same rotation, not always the same numbers.

// Z-Y-Z angles of a tool vector; its length does not matter. The spin about the tool axis is
// not defined by a vector, so γ = −α. A straight up or down vector gives (0, 0, 0) or
// (0, 180, 0). Returns nothing when the vector has no direction (length below 1e-6, or not
// finite).
std::optional<Eigen::Vector3d> ToolVectorToEulerZYZ(const Eigen::Vector3d& toolVector);

// X-Y-Z angles of the rotation given by Z-Y-Z angles. Never fails.
Eigen::Vector3d EulerZYZToEulerXYZ(const Eigen::Vector3d& zyz);

// X-Y-Z angles of a tool vector: ToolVectorToEulerZYZ, then EulerZYZToEulerXYZ. Returns
// nothing when the vector has no direction.
std::optional<Eigen::Vector3d> ToolVectorToEulerXYZ(const Eigen::Vector3d& toolVector);

// Z-Y-Z angles of the rotation given by X-Y-Z angles. Never fails.
Eigen::Vector3d EulerXYZToEulerZYZ(const Eigen::Vector3d& xyz);

// The unit tool vector of X-Y-Z angles. Never fails.
Eigen::Vector3d EulerXYZToToolVector(const Eigen::Vector3d& xyz);

// The unit tool vector of R = Rz(z)·Ry(y)·Rx(x) for the angles (x, y, z). Never fails.
Eigen::Vector3d RotationZYXToToolVector(const Eigen::Vector3d& xyz);

// X-Y-Z angles of a rotation quaternion. A quaternion that is not of unit length (rounded
// values from a program) is normalised first; a zero quaternion gives (0, 0, 0).
Eigen::Vector3d QuaternionToEulerXYZ(const Eigen::Quaterniond& q);

// The rotation of X-Y-Z angles as a matrix (used to compare orientations).
Eigen::Matrix3d EulerXYZToMatrix(const Eigen::Vector3d& xyz);

}  // namespace lumivane
