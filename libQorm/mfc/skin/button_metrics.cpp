/*
 * Pure integer arithmetic for the button's spacing, arrow position, click area and menu position.
 * The centre from ButtonArrowCenterX is meant for ButtonClickOpensMenu, and both need the same
 * arrow area width.
 */
#include "libQorm/mfc/skin/button_metrics.h"

#include <cstdlib>

namespace qorm::mfc {
namespace {

int EighthClamped(int size, int floor_value) {
  if (size >= 128) return 16;
  // With a floor of 6, size 40 gives 5 and is raised to 6, while size 100 gives 12.
  const int v = size / 8;
  return v < floor_value + 1 ? floor_value : v;
}

}  // namespace

int ButtonEdgeMargin(int icon_height) {
  return EighthClamped(icon_height, 6);
}

int ButtonIconGap(int icon_width) {
  return EighthClamped(icon_width, 4);
}

int ButtonArrowCenterX(int width, bool has_text, int arrow_area_width) {
  return has_text ? width - arrow_area_width / 2 : width / 2;
}

bool ButtonClickOpensMenu(bool has_menu, bool split, bool has_text, int click_x, int arrow_center_x,
                          int arrow_area_width) {
  if (!has_menu) return false;
  // With the centre at 86 and an area of 28, clicks from 72 to 100 count as on the arrow.
  const bool outside_arrow = std::abs(click_x - arrow_center_x) > arrow_area_width / 2;
  return !(split && has_text && outside_arrow);
}

ButtonPoint ButtonMenuAnchor(int left, int top, int width, int height, int arrow_kind,
                             bool right_align) {
  const int right = left + width;
  if (arrow_kind == kArrowRight) return {right_align ? left : right, top};
  return {right_align ? right : left, top + height};
}

}  // namespace qorm::mfc
