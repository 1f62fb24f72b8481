// Shape layers of the viewer (ShapeObject): named lists of shape entities held by value.
#pragma once

#include <filesystem>
#include <list>
#include <string>
#include <variant>

#include "Lumivane/scene/shape_entity.h"
#include "libQorm/math/bounds_box.h"

namespace qorm::math {
class PolyArray;
}

namespace lumivane {

// One entity of a layer, held by value.
using ShapeValue = std::variant<ShapePoint, ShapeLine, ShapeArc, ShapeText>;

// Typed access to the entity held by a list element.
class ShapeHolder {
 public:
  // The held entity as its base; null only for a value left empty by a failed assignment.
  static ShapeBase* GetShapeType(ShapeValue& value);
  static const ShapeBase* GetShapeType(const ShapeValue& value);
};

// A shape layer of the document: a named list of entities read from one file. The layer owns
// its entities; copying a layer copies every entity.
class ShapeObject {
 public:
  // "Unknown" after Reset; the readers set it to the layer number as text.
  std::wstring name;
  // The file the layer was read from.
  std::filesystem::path file;
  std::list<ShapeValue> entities;
  // Valid only after CalcBoundsBox.
  BoundsBox bounds;
  // The layer's identity in the document, the object tree and the script API.
  std::wstring uuID;

  ShapeObject() { Reset(); }
  ShapeObject(const ShapeObject&) = default;
  ShapeObject& operator=(const ShapeObject&) = default;
  ShapeObject(ShapeObject&&) noexcept = default;
  ShapeObject& operator=(ShapeObject&&) noexcept = default;
  virtual ~ShapeObject() = default;

  // Name "Unknown", the empty box, no uuID and no entities; the file stays.
  void Reset();
  // The empty box widened by every entity's box in list order.
  void CalcBoundsBox();
  // Writes the layer as a .vzq drawing with the default header, every entity as a record
  // in space (the layer name is not stored). Returns 0, or 1 when the file cannot be
  // written; a previous file is then left as it was (formats/shape_files.cpp).
  int WriteVzqFile(const std::filesystem::path& path) const;
};

// The outline of a text in the shared stroke font: open polylines in the XY plane, to be
// drawn at the text's z. The font ("Glyvex.dat" in the programs' data folder, 96 units per
// cell) is loaded on first use, and again on later calls while it holds no glyph. Returns
// the number of polylines in `out`, or 0 with `out` untouched when the font cannot be loaded.
int LoadStrokeFont(const ShapeText& text, qorm::math::PolyArray& out);

}  // namespace lumivane
