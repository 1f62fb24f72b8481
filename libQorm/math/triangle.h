// The triangle that polygon triangulation returns (Triangle).
#pragma once

#include "libQorm/math/point.h"

namespace qorm::math {

// Three corners a, b and c of a triangle.
class Triangle {
 public:
  Point a;
  Point b;
  Point c;

  Triangle() = default;
  Triangle(const Point& corner_a, const Point& corner_b, const Point& corner_c)
      : a(corner_a), b(corner_b), c(corner_c) {}
  Triangle(const Triangle&) = default;
  Triangle& operator=(const Triangle&) = default;
  virtual ~Triangle() = default;
};

}  // namespace qorm::math
