/*
 * Computes the extents of drawing texts from their character cells, in the plane and in space.
 */
#include "Lumivane/scene/kvq_entity.h"

namespace torveklib::cadcam {

double kvq_text_fields::RightExtent() const {
  // As a double, n − 1 is −1 for an empty text instead of wrapping.
  const double n = static_cast<double>(text.size());
  return n * width + (n - 1) * spacing - width / 2;
}

qorm::math::Rect kvq_text::GetRect() const {
  return {x - width / 2, y + height / 2, x + RightExtent(), y - height / 2};
}

qorm::math::BoundsBox kvq_text3::GetBoundsBox() const {
  qorm::math::BoundsBox box;
  box.AddPoint(Eigen::Vector3d(x() - width / 2, y() + height / 2, z()));
  box.AddPoint(Eigen::Vector3d(x() + RightExtent(), y() - height / 2, z()));
  return box;
}

}  // namespace torveklib::cadcam
