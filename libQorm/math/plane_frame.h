// The frame of a plane in space: its normal, the rotation R(n) and its Euler triple.
#pragma once

#include <Eigen/Geometry>

#include "libQorm/math/point3.h"

namespace qorm::math {

// The unit vector of (p2 − p1) × (p3 − p2); the zero vector when the cross product is zero
// (collinear or coincident points). Never fails.
Eigen::Vector3d PlaneNormal(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                            const Eigen::Vector3d& p3);

// The X-Y-Z Euler triple (e0, e1, e2) of the rotation R(n) that turns +z onto the normal `n`
// (the smallest such rotation, a half turn about y for (0, 0, −1)), with
// R(n) = Rx(e0)·Ry(e1)·Rz(e2), e0 in [0, π] and e1, e2 in [−π, π]. A zero normal gives the
// triple of the quarter turn about y. Never fails.
Eigen::Vector3d PlaneRotationAngles(const Eigen::Vector3d& n);

// The rotation R(n) of a plane, rebuilt from its Euler triple and kept as a matrix so that
// turning many points costs one matrix product each.
class PlaneFrame {
 public:
  // The frame whose z axis is the normal `n` (see PlaneRotationAngles).
  explicit PlaneFrame(const Eigen::Vector3d& n);

  // A point of space in the plane's own frame: R(n)⁻¹·p.
  Eigen::Vector3d ToPlane(const Eigen::Vector3d& p) const { return rotation_.transpose() * p; }
  // A point of the plane's frame back in space: R(n)·p.
  Eigen::Vector3d ToSpace(const Eigen::Vector3d& p) const { return rotation_ * p; }
  // R(n)·(x, y, z) for a plane point (x, y) at the frame height z.
  Eigen::Vector3d ToSpace(double x, double y, double z) const {
    return rotation_.col(0) * x + rotation_.col(1) * y + rotation_.col(2) * z;
  }
  const Eigen::Matrix3d& Rotation() const { return rotation_; }

 private:
  Eigen::Matrix3d rotation_;
};

}  // namespace qorm::math
