/*
 * Gives the list elements of a shape layer a common base pointer and uses it to fold the entities'
 * boxes into the layer's bounds. Text outlines take a separate route: the shared stroke font is
 * filled on demand, then the text's placement goes to the stroke builder. Nothing here updates the
 * bounds when the list changes, so CalcBoundsBox has to run again after each edit.
 */
#include "Lumivane/scene/shape_object.h"

#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/util/stroke_font.h"

namespace lumivane {
namespace {

// Font units per cell of the shipped stroke font.
constexpr int kStrokeFontSize = 96;
constexpr double kDegToRad = qorm::math::kPi / 180.0;

}  // namespace

ShapeBase* ShapeHolder::GetShapeType(ShapeValue& value) {
  // std::visit throws on a valueless variant, so that state becomes null first.
  if (value.valueless_by_exception()) return nullptr;
  return std::visit([](auto& shape) -> ShapeBase* { return &shape; }, value);
}

const ShapeBase* ShapeHolder::GetShapeType(const ShapeValue& value) {
  if (value.valueless_by_exception()) return nullptr;
  return std::visit([](const auto& shape) -> const ShapeBase* { return &shape; }, value);
}

void ShapeObject::Reset() {
  name = L"Unknown";
  bounds.Reset();
  uuID.clear();
  entities.clear();
}

void ShapeObject::CalcBoundsBox() {
  bounds.Reset();
  for (const ShapeValue& value : entities) {
    if (const ShapeBase* shape = ShapeHolder::GetShapeType(value)) {
      bounds.AddBox(shape->GetBoundsBox());
    }
  }
}

int LoadStrokeFont(const ShapeText& text, qorm::math::PolyArray& out) {
  qorm::util::StrokeFont& font = qorm::util::StrokeFontHelper::GetFont();
  if (font.IsEmpty() &&
      font.Load(qorm::util::StrokeFontHelper::GetFontFile(), kStrokeFontSize) != 0) {
    return 0;
  }
  // The text keeps its angles in degrees and the builder takes radians: 90 becomes about 1.5708.
  qorm::util::StrokeTextToPolys(
      text.text, out, qorm::math::Point(text.position.x(), text.position.y()), text.height,
      text.width, text.spacing, text.angle * kDegToRad, text.slant * kDegToRad);
  return static_cast<int>(out.polys.size());
}

}  // namespace lumivane
