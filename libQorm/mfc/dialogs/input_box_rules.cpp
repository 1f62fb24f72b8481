/*
 * Pure arithmetic and fallback choices behind the input box, free of window calls: the dialog
 * passes in the rectangles and names it has gathered.
 */
#include "libQorm/mfc/dialogs/input_box_rules.h"

namespace qorm::mfc {

std::wstring InputBoxCaption(const std::optional<std::wstring>& caption,
                             const std::optional<std::wstring>& app_name, bool japanese) {
  if (caption) return *caption;
  if (app_name) return *app_name;
  return japanese ? L"入力してください" : L"Input";
}

WindowRect InputBoxRect(const WindowRect& last_box, const WindowRect& owner, int width, int height,
                        bool always_center_on_owner) {
  const bool no_last = last_box.right <= last_box.left || last_box.bottom <= last_box.top;
  const WindowRect& reference = (no_last || always_center_on_owner) ? owner : last_box;
  // For a last box spanning 100 to 500 and a width of 301, cx is 300, left 150 and right 451.
  // Right and bottom are derived from left and top, so an odd size loses no pixel to the halving.
  const int cx = (reference.left + reference.right) / 2;
  const int cy = (reference.top + reference.bottom) / 2;
  WindowRect box;
  box.left = cx - width / 2;
  box.top = cy - height / 2;
  box.right = box.left + width;
  box.bottom = box.top + height;
  return box;
}

}  // namespace qorm::mfc
