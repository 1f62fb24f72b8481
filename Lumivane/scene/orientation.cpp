/*
 * Converts between Euler angles, tool vectors and quaternions by building a rotation from the
 * input and reading the wanted form back from it. The exception is the Z-Y-Z angles of a tool
 * vector, which come straight from trigonometry on its components. X-Y-Z angles of a tool vector
 * go through those Z-Y-Z angles and pass on an empty result. No state is kept between calls.
 */
#include "Lumivane/scene/orientation.h"

#include <algorithm>
#include <cmath>

#include "libQorm/math/tolerance.h"

namespace lumivane {
namespace {

constexpr double kDegree = 0.017453292519943295;  // π/180

Eigen::Quaterniond AxisRotation(double degrees, const Eigen::Vector3d& axis) {
  return Eigen::Quaterniond(Eigen::AngleAxisd(degrees * kDegree, axis));
}

Eigen::Quaterniond Rx(double degrees) {
  return AxisRotation(degrees, Eigen::Vector3d::UnitX());
}
Eigen::Quaterniond Ry(double degrees) {
  return AxisRotation(degrees, Eigen::Vector3d::UnitY());
}
Eigen::Quaterniond Rz(double degrees) {
  return AxisRotation(degrees, Eigen::Vector3d::UnitZ());
}

Eigen::Vector3d AnglesInDegrees(const Eigen::Matrix3d& m, int a0, int a1, int a2) {
  return m.eulerAngles(a0, a1, a2) / kDegree;
}

Eigen::Vector3d ToolVectorOf(const Eigen::Quaterniond& q) {
  Eigen::Vector3d v = q * Eigen::Vector3d::UnitZ();
  const double length = v.norm();
  if (length > 0) v /= length;
  return v;
}

// Rz acts first and leaves the Z axis in place, so rz has no effect on a tool vector taken from
// this product.
Eigen::Quaterniond XYZRotation(const Eigen::Vector3d& xyz) {
  return Rx(xyz.x()) * Ry(xyz.y()) * Rz(xyz.z());
}

}  // namespace

std::optional<Eigen::Vector3d> ToolVectorToEulerZYZ(const Eigen::Vector3d& toolVector) {
  using qorm::math::IsNear;
  using qorm::math::kTolerance;
  const double length = toolVector.norm();
  if (!std::isfinite(length) || length < kTolerance) return std::nullopt;
  const Eigen::Vector3d u = toolVector / length;
  const double i = u.x(), j = u.y(), k = u.z();
  if (std::abs(k) >= 1.0 || IsNear(std::abs(k), 1.0)) {
    return Eigen::Vector3d(0.0, IsNear(k, 1.0) ? 0.0 : 180.0, 0.0);
  }
  const double h = std::sqrt(i * i + j * j);
  double alpha = 0.0;
  if (h >= kTolerance) {
    alpha = std::acos(std::clamp(i / h, -1.0, 1.0)) / kDegree;
    // acos covers only 0 to 180, so the sign of j picks the side: (0, −1, 0) gives 90, then −90.
    if (j < 0 && std::abs(j) >= kTolerance) alpha = -alpha;
  }
  // A level vector keeps 90, which avoids dividing by k near zero. For (0, 1, −1), h equals |k|,
  // so atan gives 45 and the downward flip 135; the result is (90, 135, −90).
  double beta = 90.0;
  if (std::abs(k) >= kTolerance) {
    beta = std::atan(h / std::abs(k)) / kDegree;
    if (k < 0) beta = 180.0 - beta;
  }
  return Eigen::Vector3d(alpha, beta, -alpha);
}

Eigen::Vector3d EulerZYZToEulerXYZ(const Eigen::Vector3d& zyz) {
  const Eigen::Quaterniond q = Rz(zyz.x()) * Ry(zyz.y()) * Rz(zyz.z());
  return AnglesInDegrees(q.toRotationMatrix(), 0, 1, 2);
}

std::optional<Eigen::Vector3d> ToolVectorToEulerXYZ(const Eigen::Vector3d& toolVector) {
  const std::optional<Eigen::Vector3d> zyz = ToolVectorToEulerZYZ(toolVector);
  if (!zyz) return std::nullopt;
  return EulerZYZToEulerXYZ(*zyz);
}

Eigen::Vector3d EulerXYZToEulerZYZ(const Eigen::Vector3d& xyz) {
  return AnglesInDegrees(XYZRotation(xyz).toRotationMatrix(), 2, 1, 2);
}

Eigen::Vector3d EulerXYZToToolVector(const Eigen::Vector3d& xyz) {
  return ToolVectorOf(XYZRotation(xyz));
}

// Rx acts first here, so z turns the tilted axis: (90, 0, 90) gives (1, 0, 0), while XYZRotation
// gives (0, −1, 0).
Eigen::Vector3d RotationZYXToToolVector(const Eigen::Vector3d& xyz) {
  return ToolVectorOf(Rz(xyz.z()) * Ry(xyz.y()) * Rx(xyz.x()));
}

Eigen::Vector3d QuaternionToEulerXYZ(const Eigen::Quaterniond& q) {
  const double length = q.norm();
  // Written as a negation so that a NaN length also returns zero angles.
  if (!(length > 0)) return Eigen::Vector3d::Zero();
  return AnglesInDegrees(q.normalized().toRotationMatrix(), 0, 1, 2);
}

Eigen::Matrix3d EulerXYZToMatrix(const Eigen::Vector3d& xyz) {
  return XYZRotation(xyz).toRotationMatrix();
}

}  // namespace lumivane
