/*
 * Finds a plane's unit normal from three points and the rotation that carries +z onto a normal.
 * PlaneFrame takes its angles from PlaneRotationAngles and multiplies them in the same X, Y, Z
 * order, so matrix and triple describe one rotation. Collinear points with a zero cross product
 * skip the division.
 */
#include "libQorm/math/plane_frame.h"

#include <cmath>

#include "libQorm/math/tolerance.h"

namespace qorm::math {

Eigen::Vector3d PlaneNormal(const Eigen::Vector3d& p1, const Eigen::Vector3d& p2,
                            const Eigen::Vector3d& p3) {
  const Eigen::Vector3d cross = (p2 - p1).cross(p3 - p2);
  const double length = cross.norm();
  if (length == 0) return Eigen::Vector3d::Zero();
  return cross / length;
}

Eigen::Vector3d PlaneRotationAngles(const Eigen::Vector3d& n) {
  double alpha = 0;
  double beta = 0;
  double gamma = 0;
  const double nz = n.z();
  if (std::abs(nz) >= 1 || IsNear(std::abs(nz), 1)) {
    beta = IsNear(nz, 1) ? 0 : kPi;
  } else {
    const double f = std::sqrt(n.x() * n.x() + n.y() * n.y());
    if (!IsNearZero(f)) alpha = std::acos(n.x() / f);
    // acos returns 0 to π, so n.y supplies the sign.
    if (n.y() < 0 && !IsNearZero(n.y())) alpha = -alpha;
    if (IsNearZero(nz)) {
      beta = kPi / 2;
    } else {
      beta = std::atan(f / std::abs(nz));
      // A downward normal tilts past the quarter turn: (0.6, 0, −0.8) gives atan(0.75) ≈ 0.644, so
      // beta ≈ 2.498.
      if (nz < 0) beta = kPi - beta;
    }
    // Turning back by alpha cancels the twist about the normal and leaves a pure tilt about a
    // horizontal axis.
    gamma = -alpha;
  }
  const Eigen::Quaterniond rotation = Eigen::AngleAxisd(alpha, Eigen::Vector3d::UnitZ()) *
                                      Eigen::AngleAxisd(beta, Eigen::Vector3d::UnitY()) *
                                      Eigen::AngleAxisd(gamma, Eigen::Vector3d::UnitZ());
  return rotation.toRotationMatrix().eulerAngles(0, 1, 2);
}

PlaneFrame::PlaneFrame(const Eigen::Vector3d& n) {
  const Eigen::Vector3d e = PlaneRotationAngles(n);
  const Eigen::Quaterniond rotation = Eigen::AngleAxisd(e[0], Eigen::Vector3d::UnitX()) *
                                      Eigen::AngleAxisd(e[1], Eigen::Vector3d::UnitY()) *
                                      Eigen::AngleAxisd(e[2], Eigen::Vector3d::UnitZ());
  rotation_ = rotation.toRotationMatrix();
}

}  // namespace qorm::math
