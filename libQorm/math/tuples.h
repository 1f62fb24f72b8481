// Number pairs and triples (qorm::XY, qorm::XYZ, qorm::ABC): the value bases of sizes and lines.
#pragma once

namespace qorm {

// A pair of numbers, such as a window position (XY<int>) or a 2D size (XY<double>).
template <typename T>
class XY {
 public:
  T x{};
  T y{};

  XY() = default;
  XY(T x_value, T y_value) : x(x_value), y(y_value) {}
  XY(const XY&) = default;
  XY& operator=(const XY&) = default;
  virtual ~XY() = default;

  // True when both components are equal with ==; no tolerance.
  virtual bool EqualsExactly(const XY& other) const { return x == other.x && y == other.y; }
};

// A triple of numbers x, y, z: the base of 3D sizes, offsets, angle triples and factors.
template <typename T>
class XYZ {
 public:
  T x{};
  T y{};
  T z{};

  XYZ() = default;
  XYZ(T x_value, T y_value, T z_value) : x(x_value), y(y_value), z(z_value) {}
  XYZ(const XYZ&) = default;
  XYZ& operator=(const XYZ&) = default;
  virtual ~XYZ() = default;

  // True when all three components are equal with ==; no tolerance.
  virtual bool EqualsExactly(const XYZ& other) const {
    return x == other.x && y == other.y && z == other.z;
  }
};

// A triple of coefficients a, b, c, such as those of the line a·x + b·y + c = 0.
template <typename T>
class ABC {
 public:
  T a{};
  T b{};
  T c{};

  ABC() = default;
  ABC(T a_value, T b_value, T c_value) : a(a_value), b(b_value), c(c_value) {}
  ABC(const ABC&) = default;
  ABC& operator=(const ABC&) = default;
  virtual ~ABC() = default;

  // True when all three coefficients are equal with ==; no tolerance.
  virtual bool EqualsExactly(const ABC& other) const {
    return a == other.a && b == other.b && c == other.c;
  }
};

}  // namespace qorm
