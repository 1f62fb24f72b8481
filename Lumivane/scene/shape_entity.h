// Shape entities of the viewer's shape layers: points, lines, arcs and texts in space.
#pragma once

#include <string>

#include "Lumivane/scene/drawing_attributes.h"
#include "libQorm/math/arc3.h"
#include "libQorm/math/bounds_box.h"
#include "libQorm/math/line3.h"
#include "libQorm/math/point3.h"

namespace lumivane {

using qorm::math::BoundsBox;
using qorm::math::Point3;
using qorm::math::Size3;

// The kinds of shape entities (GetKind).
inline constexpr int kShapePoint = 1;
inline constexpr int kShapeLine = 2;
inline constexpr int kShapeArc = 4;
inline constexpr int kShapeText = 8;

// The abstract shape entity with the drawing attributes of the drawing format and the pick
// id (OpenGL selection name) that the document gives it for the 3D view. The 3D view draws
// line types 2-5 with the stipple patterns 0xC3C3, 0xAAAA, 0x27FF and 0x24FF at a repeat
// factor of 3. None of the operations can fail.
class ShapeBase : public DrawingAttributes {
 public:
  int pickId = 0;

  ShapeBase() = default;
  ShapeBase(const ShapeBase&) = default;
  ShapeBase& operator=(const ShapeBase&) = default;
  virtual ~ShapeBase() = default;

  // kShapePoint, kShapeLine, kShapeArc or kShapeText.
  virtual int GetKind() const = 0;
  virtual BoundsBox GetBoundsBox() const = 0;
  virtual Point3 GetStartPoint() const = 0;
  virtual Point3 GetMidPoint() const = 0;
  virtual Point3 GetEndPoint() const = 0;
  virtual void Move(const Size3& offset) = 0;
  // Rotation about `centre` by angles about the X, Y and Z axes in degrees (the order of
  // qorm::math::RotatePoint3). The three angles stand apart, unlike the geometry's
  // Rotate(centre, Size3) in radians, which the entity classes hide.
  virtual void Rotate(const Point3& centre, double ax, double ay, double az) = 0;
  // Scaling about `centre`, one factor per axis.
  virtual void Scale(const Point3& centre, const Size3& factors) = 0;
};

// A point; its start, mid and end points are the point itself.
class ShapePoint : public ShapeBase, public Point3 {
 public:
  using Point3::Point3;

  int GetKind() const override { return kShapePoint; }
  BoundsBox GetBoundsBox() const override { return Point3::GetBoundsBox(); }
  Point3 GetStartPoint() const override { return *this; }
  Point3 GetMidPoint() const override { return *this; }
  Point3 GetEndPoint() const override { return *this; }
  void Move(const Size3& offset) override { Point3::Move(offset); }
  void Rotate(const Point3& centre, double ax, double ay, double az) override;
  void Scale(const Point3& centre, const Size3& factors) override {
    Point3::Scale(centre, factors);
  }
};

// A segment; a new one has both points at the origin. The mid point is the mean of the two.
class ShapeLine : public ShapeBase, public qorm::math::Line3 {
 public:
  using qorm::math::Line3::Line3;

  int GetKind() const override { return kShapeLine; }
  BoundsBox GetBoundsBox() const override { return Line3::GetBoundsBox(); }
  Point3 GetStartPoint() const override { return start; }
  Point3 GetMidPoint() const override { return Point3((start + end) / 2); }
  Point3 GetEndPoint() const override { return end; }
  void Move(const Size3& offset) override { Line3::Move(offset); }
  void Rotate(const Point3& centre, double ax, double ay, double az) override;
  void Scale(const Point3& centre, const Size3& factors) override { Line3::Scale(centre, factors); }
};

// An arc in space; a new one has its centre at the origin, radius and angles 0 and the normal
// (0, 0, 1). The start point is the point at the start angle for a radius of at least 1e-6,
// else the point at the end angle; the end point is the other one; the mid point lies at the
// mean of the two angles.
class ShapeArc : public ShapeBase, public qorm::math::Arc3 {
 public:
  ShapeArc() { endAngle = 0; }

  int GetKind() const override { return kShapeArc; }
  BoundsBox GetBoundsBox() const override { return Arc3::GetBoundsBox(); }
  Point3 GetStartPoint() const override;
  Point3 GetMidPoint() const override;
  Point3 GetEndPoint() const override;
  void Move(const Size3& offset) override { Arc3::Move(offset); }
  void Rotate(const Point3& centre, double ax, double ay, double az) override;
  void Scale(const Point3& centre, const Size3& factors) override { Arc3::Scale(centre, factors); }
};

// A single-line text. `position` is the centre of the first character's cell, and the text
// lies in the plane z = position z. Angles in degrees: `angle` is the direction of the text
// line counter-clockwise from +X, `slant` the italic slant. Its three points are the position.
class ShapeText : public ShapeBase {
 public:
  Point3 position;
  double height = 0;
  double width = 0;
  double spacing = 0;
  double angle = 0;
  double slant = 0;
  std::wstring text;

  int GetKind() const override { return kShapeText; }
  // The box of the text's cells turned by the angle about the position: along the text from
  // −w/2 to (n − 1)·s + n·w − w/2 for n characters, across it from −h/2 to h/2.
  BoundsBox GetBoundsBox() const override;
  Point3 GetStartPoint() const override { return position; }
  Point3 GetMidPoint() const override { return position; }
  Point3 GetEndPoint() const override { return position; }
  void Move(const Size3& offset) override { position.Move(offset); }
  // Rotates the position; the Z angle is added to the text's angle, while the X and Y angles
  // leave the text flat in its plane.
  void Rotate(const Point3& centre, double ax, double ay, double az) override;
  // Scales the position; height, width and spacing take the mean of the X and Y factors.
  void Scale(const Point3& centre, const Size3& factors) override;
};

}  // namespace lumivane
