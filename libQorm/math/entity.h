// The abstract entity interfaces of the plane (Entity) and of space (Entity3).
#pragma once

namespace qorm::math {

class Point;
class Line;
class Rect;
class Point3;
class Size3;
class BoundsBox;

// A 2D entity. Type codes: 1 point, 2 line, 3 arc. None of the operations can fail.
class Entity {
 public:
  Entity() = default;
  Entity(const Entity&) = default;
  Entity& operator=(const Entity&) = default;

  virtual int GetType() const = 0;
  // The bounding rectangle; left <= right and top (larger y) >= bottom.
  virtual Rect GetRect() const = 0;
  virtual void Move(double dx, double dy) = 0;
  // Reflection about the infinite line through the axis's start and end points.
  virtual void Mirror(const Line& axis) = 0;
  // Scaling about `base`, one factor per axis.
  virtual void Scale(const Point& base, double sx, double sy) = 0;
  // Counter-clockwise rotation about `centre` by `angle` radians.
  virtual void Rotate(const Point& centre, double angle) = 0;
  virtual ~Entity() = default;
};

// A 3D entity. Type codes: 1 point, 2 line, 3 arc. None of the operations can fail.
class Entity3 {
 public:
  Entity3() = default;
  Entity3(const Entity3&) = default;
  Entity3& operator=(const Entity3&) = default;

  virtual int GetType() const = 0;
  // The axis-aligned box of the entity (BoundsBox is in libQorm/math/bounds_box.h).
  virtual BoundsBox GetBoundsBox() const = 0;
  virtual void Move(const Size3& offset) = 0;
  // Rotation about `centre` by the angles about x, y and z in radians (see RotatePoint3).
  virtual void Rotate(const Point3& centre, const Size3& angles) = 0;
  // Scaling about `base`, one factor per axis.
  virtual void Scale(const Point3& base, const Size3& factors) = 0;
  virtual ~Entity3() = default;
};

}  // namespace qorm::math
