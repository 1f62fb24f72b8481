// The entities of a .vzq drawing: points, lines, arcs and texts in the plane and in space.
#pragma once

#include <memory>
#include <string>

#include "Lumivane/scene/drawing_attributes.h"
#include "libQorm/math/arc.h"
#include "libQorm/math/arc3.h"
#include "libQorm/math/bounds_box.h"
#include "libQorm/math/line.h"
#include "libQorm/math/line3.h"
#include "libQorm/math/point.h"
#include "libQorm/math/point3.h"

namespace torveklib::cadcam {

// The type codes of the drawing entities (GetType).
enum kvq_type : int {
  kKvqPoint = 0,
  kKvqLine = 1,
  kKvqArc = 2,
  kKvqText = 3,
  kKvqPoint3 = 4,
  kKvqLine3 = 5,
  kKvqArc3 = 6,
  kKvqText3 = 7,
};

// A drawing entity with its drawing attributes (colour, line type, arrow marks, layer). The
// concrete classes also derive from their geometry class; their GetType, GetRect and
// GetBoundsBox override the geometry's functions of the same name as well.
class kvq_entity : public lumivane::DrawingAttributes {
 public:
  kvq_entity() = default;
  kvq_entity(const kvq_entity&) = default;
  kvq_entity& operator=(const kvq_entity&) = default;
  virtual ~kvq_entity() = default;

  // The type code, kKvqPoint ... kKvqText3.
  virtual int GetType() const = 0;
  // The rectangle of a plane entity; all four values 0 for an entity in space.
  virtual qorm::math::Rect GetRect() const = 0;
  // The box of an entity in space; the empty box for a plane entity.
  virtual qorm::math::BoundsBox GetBoundsBox() const = 0;
  // A copy of the whole entity, so that drawings copy their entities.
  virtual std::unique_ptr<kvq_entity> Clone() const = 0;
};

// The text fields shared by kvq_text and kvq_text3. Angles in radians; `spacing` is the gap
// between neighbouring cells (not stored in the file).
struct kvq_text_fields {
  double height = 0;
  double width = 0;
  double spacing = 0;
  double angle = 0;
  double slant = 0;
  std::wstring text;

  // Where the text's cells end along x, measured from the first cell's centre x:
  // n·w + (n − 1)·s − w/2 for n characters; the cells begin at −w/2.
  double RightExtent() const;
};

class kvq_point : public kvq_entity, public qorm::math::Point {
 public:
  using qorm::math::Point::Point;
  int GetType() const override { return kKvqPoint; }
  qorm::math::Rect GetRect() const override { return qorm::math::Point::GetRect(); }
  qorm::math::BoundsBox GetBoundsBox() const override { return {}; }
  std::unique_ptr<kvq_entity> Clone() const override { return std::make_unique<kvq_point>(*this); }
};

class kvq_line : public kvq_entity, public qorm::math::Line {
 public:
  using qorm::math::Line::Line;
  int GetType() const override { return kKvqLine; }
  qorm::math::Rect GetRect() const override { return qorm::math::Line::GetRect(); }
  qorm::math::BoundsBox GetBoundsBox() const override { return {}; }
  std::unique_ptr<kvq_entity> Clone() const override { return std::make_unique<kvq_line>(*this); }
};

// A plane arc; a full circle when the end angle exceeds the start by 2π within 1e-6.
class kvq_arc : public kvq_entity, public qorm::math::Arc {
 public:
  using qorm::math::Arc::Arc;
  int GetType() const override { return kKvqArc; }
  qorm::math::Rect GetRect() const override { return qorm::math::Arc::GetRect(); }
  qorm::math::BoundsBox GetBoundsBox() const override { return {}; }
  std::unique_ptr<kvq_entity> Clone() const override { return std::make_unique<kvq_arc>(*this); }
};

// A plane text at the centre of its first character's cell.
class kvq_text : public kvq_entity, public qorm::math::Point, public kvq_text_fields {
 public:
  using qorm::math::Point::Point;
  int GetType() const override { return kKvqText; }
  // The cells without the angle: left x − w/2, right x + RightExtent, top y + h/2, bottom
  // y − h/2.
  qorm::math::Rect GetRect() const override;
  qorm::math::BoundsBox GetBoundsBox() const override { return {}; }
  std::unique_ptr<kvq_entity> Clone() const override { return std::make_unique<kvq_text>(*this); }
};

class kvq_point3 : public kvq_entity, public qorm::math::Point3 {
 public:
  using qorm::math::Point3::Point3;
  int GetType() const override { return kKvqPoint3; }
  qorm::math::Rect GetRect() const override { return {}; }
  qorm::math::BoundsBox GetBoundsBox() const override { return qorm::math::Point3::GetBoundsBox(); }
  std::unique_ptr<kvq_entity> Clone() const override { return std::make_unique<kvq_point3>(*this); }
};

class kvq_line3 : public kvq_entity, public qorm::math::Line3 {
 public:
  using qorm::math::Line3::Line3;
  int GetType() const override { return kKvqLine3; }
  qorm::math::Rect GetRect() const override { return {}; }
  qorm::math::BoundsBox GetBoundsBox() const override { return qorm::math::Line3::GetBoundsBox(); }
  std::unique_ptr<kvq_entity> Clone() const override { return std::make_unique<kvq_line3>(*this); }
};

// An arc in space; a new one has the normal (0, 0, 1).
class kvq_arc3 : public kvq_entity, public qorm::math::Arc3 {
 public:
  int GetType() const override { return kKvqArc3; }
  qorm::math::Rect GetRect() const override { return {}; }
  qorm::math::BoundsBox GetBoundsBox() const override { return qorm::math::Arc3::GetBoundsBox(); }
  std::unique_ptr<kvq_entity> Clone() const override { return std::make_unique<kvq_arc3>(*this); }
};

// A text in space, lying in the plane z = its position's z.
class kvq_text3 : public kvq_entity, public qorm::math::Point3, public kvq_text_fields {
 public:
  using qorm::math::Point3::Point3;
  int GetType() const override { return kKvqText3; }
  qorm::math::Rect GetRect() const override { return {}; }
  // The box of (x − w/2, y + h/2, z) and (x + RightExtent, y − h/2, z); the angle is not
  // applied.
  qorm::math::BoundsBox GetBoundsBox() const override;
  std::unique_ptr<kvq_entity> Clone() const override { return std::make_unique<kvq_text3>(*this); }
};

}  // namespace torveklib::cadcam
