// Arrays of plane and space points (PointArray, Point3Array) that geometry operations fill.
#pragma once

#include <vector>

#include "libQorm/math/point.h"
#include "libQorm/math/point3.h"

namespace qorm::math {

// A list of plane points, such as the vertex positions of a polygon or intersection points.
class PointArray {
 public:
  std::vector<Point> points;

  PointArray() = default;
  PointArray(const PointArray&) = default;
  PointArray& operator=(const PointArray&) = default;
  PointArray(PointArray&&) = default;
  PointArray& operator=(PointArray&&) = default;
  virtual ~PointArray() = default;

  int GetCount() const { return static_cast<int>(points.size()); }
};

// A list of space points, such as the chord points of an arc in space.
class Point3Array {
 public:
  std::vector<Point3> points;

  Point3Array() = default;
  Point3Array(const Point3Array&) = default;
  Point3Array& operator=(const Point3Array&) = default;
  Point3Array(Point3Array&&) = default;
  Point3Array& operator=(Point3Array&&) = default;
  virtual ~Point3Array() = default;

  int GetCount() const { return static_cast<int>(points.size()); }
};

}  // namespace qorm::math
