// Space value types: the 3D point (an Eigen 3-vector), the 3D size and RotatePoint3.
#pragma once

#include <Eigen/Geometry>  // cross products and rotations of points need it

#include "libQorm/math/entity.h"
#include "libQorm/math/tuples.h"

namespace qorm::math {

// A triple of doubles: an offset for Move, three angles in radians for Rotate, three
// factors for Scale.
class Size3 : public qorm::XYZ<double> {
 public:
  using qorm::XYZ<double>::XYZ;

  // True when x, y and z each agree within 1e-6.
  virtual bool IsEqual(const Size3& other) const;
};

// A 3D point. It is an Eigen column vector of three doubles (x(), y(), z()), so Eigen's
// vector arithmetic applies directly, and the point entity of space (type code 1).
class Point3 : public Entity3, public Eigen::Vector3d {
 public:
  Point3() : Eigen::Vector3d(0.0, 0.0, 0.0) {}
  Point3(double x_value, double y_value, double z_value)
      : Eigen::Vector3d(x_value, y_value, z_value) {}
  // Copies the three coefficients of any Eigen 3-vector expression of doubles.
  template <typename Derived>
  Point3(const Eigen::MatrixBase<Derived>& other) : Eigen::Vector3d(other) {}  // NOLINT
  Point3(const Point3&) = default;
  Point3& operator=(const Point3&) = default;
  template <typename Derived>
  Point3& operator=(const Eigen::MatrixBase<Derived>& other) {
    Eigen::Vector3d::operator=(other);
    return *this;
  }

  // Euclidean distance; exactly 0 for points equal within 1e-6 in each coordinate.
  static double Distance(const Eigen::Vector3d& a, const Eigen::Vector3d& b);

  int GetType() const override { return 1; }
  // The box with both corners at this point (needs libQorm/math/bounds_box.h to call).
  BoundsBox GetBoundsBox() const override;
  void Move(const Size3& offset) override;
  // The point becomes RotatePoint3(centre, point, angles).
  void Rotate(const Point3& centre, const Size3& angles) override;
  void Scale(const Point3& base, const Size3& factors) override;
};

// True when x, y and z of the two vectors each agree within 1e-6; the 3D point equality.
bool IsEqualXYZ(const Eigen::Vector3d& a, const Eigen::Vector3d& b);

// Rotates `p` about `centre` by the angles (ax, ay, az) in radians, about fixed axes: first
// about y by ay, then about x by ax, then about z by az, i.e. c + Rz·Rx·Ry·(p − c). Writes
// the rotated point to `result` (which may be `p` itself) and returns it. Never fails.
Point3& RotatePoint3(Point3& result, const Point3& centre, const Point3& p, const Size3& angles);

}  // namespace qorm::math
