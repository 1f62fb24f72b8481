/*
 * Gives space points their distance, box, move, rotation and scaling through Eigen vector
 * arithmetic. The tolerant IsEqualXYZ decides when a distance collapses to zero, and Rotate passes
 * its own point to RotatePoint3 as both input and result.
 */
#include "libQorm/math/point3.h"

#include "libQorm/math/bounds_box.h"
#include "libQorm/math/tolerance.h"

namespace qorm::math {

bool Size3::IsEqual(const Size3& other) const {
  return IsNear(x, other.x) && IsNear(y, other.y) && IsNear(z, other.z);
}

double Point3::Distance(const Eigen::Vector3d& a, const Eigen::Vector3d& b) {
  if (IsEqualXYZ(a, b)) return 0.0;
  return (b - a).norm();
}

BoundsBox Point3::GetBoundsBox() const {
  BoundsBox box;
  box.AddPoint(*this);
  return box;
}

void Point3::Move(const Size3& offset) {
  *this += Eigen::Vector3d(offset.x, offset.y, offset.z);
}

void Point3::Rotate(const Point3& centre, const Size3& angles) {
  RotatePoint3(*this, centre, *this, angles);
}

// Each axis scales on its own about the base: with base (1, 0, 0) and factors (2, 1, 1), the point
// (3, 4, 5) becomes (5, 4, 5).
void Point3::Scale(const Point3& base, const Size3& factors) {
  const Eigen::Vector3d f(factors.x, factors.y, factors.z);
  *this = (*this - base).cwiseProduct(f) + base;
}

bool IsEqualXYZ(const Eigen::Vector3d& a, const Eigen::Vector3d& b) {
  return IsNear(a.x(), b.x()) && IsNear(a.y(), b.y()) && IsNear(a.z(), b.z());
}

Point3& RotatePoint3(Point3& result, const Point3& centre, const Point3& p, const Size3& angles) {
  // In this product the rightmost factor acts first, so reordering the factors changes the
  // rotation.
  const Eigen::Quaterniond rotation = Eigen::AngleAxisd(angles.z, Eigen::Vector3d::UnitZ()) *
                                      Eigen::AngleAxisd(angles.x, Eigen::Vector3d::UnitX()) *
                                      Eigen::AngleAxisd(angles.y, Eigen::Vector3d::UnitY());
  result = rotation * (p - centre) + centre;
  return result;
}

}  // namespace qorm::math
