// Plane value types: the 2D point with its helpers, the 2D size and the rectangle.
#pragma once

#include "libQorm/math/entity.h"
#include "libQorm/math/tuples.h"

namespace qorm::math {

// A 2D size (or any pair of doubles) with exact and tolerant equality.
class Size2 : public qorm::XY<double> {
 public:
  using qorm::XY<double>::XY;

  // True when x and y each agree within 1e-6.
  virtual bool IsEqual(const Size2& other) const;
};

// A rectangle; top is the larger y and bottom the smaller y.
class Rect {
 public:
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  Rect() = default;
  Rect(double left_value, double top_value, double right_value, double bottom_value)
      : left(left_value), top(top_value), right(right_value), bottom(bottom_value) {}
  Rect(const Rect&) = default;
  Rect& operator=(const Rect&) = default;
  virtual ~Rect() = default;
};

// A 2D point; also the point entity (type code 1).
class Point : public Entity {
 public:
  double x = 0;
  double y = 0;

  Point() = default;
  Point(double x_value, double y_value) : x(x_value), y(y_value) {}
  Point(const Point&) = default;
  Point& operator=(const Point&) = default;

  // True when x and y each differ by less than 1e-6; the point equality of all geometry.
  bool IsEqual(const Point& other) const;

  // Euclidean distance; exactly 0 for points equal within 1e-6.
  static double Distance(const Point& a, const Point& b);
  // Direction angle of the vector from `from` to `to`, in [0, 2π), or just below 0 for a
  // direction within 1e-6 below the +x axis; 0 for equal points.
  static double Angle(const Point& from, const Point& to);

  int GetType() const override { return 1; }
  // The degenerate rectangle left = right = x, top = bottom = y.
  Rect GetRect() const override;
  void Move(double dx, double dy) override;
  void Mirror(const Line& axis) override;
  void Scale(const Point& base, double sx, double sy) override;
  void Rotate(const Point& centre, double angle) override;
};

// `p` rotated counter-clockwise about `centre` by `angle` radians.
Point RotatePoint(const Point& centre, double angle, const Point& p);

// The reflection of `p` across the infinite line through the axis's start and end points.
// For an axis whose points coincide the reflection is taken about the vertical through them.
Point MirrorPoint(const Line& axis, const Point& p);

// Distance between two window positions in pixels, truncated toward zero.
int PixelDistance(const qorm::XY<int>& a, const qorm::XY<int>& b);

}  // namespace qorm::math
