/*
 * Computes a dialog's opening placement from plain rectangles, without touching a window. A stored
 * placement is adjusted step by step and returned early; otherwise one is built from the current
 * rectangle.
 */
#include "libQorm/mfc/dialogs/dialog_placement.h"

namespace qorm::mfc {
namespace {

int Width(const WindowRect& r) {
  return r.right - r.left;
}
int Height(const WindowRect& r) {
  return r.bottom - r.top;
}

WindowRect MovedTo(const WindowRect& r, int x, int y) {
  return {x, y, x + Width(r), y + Height(r)};
}

bool OnSomeDisplay(int x, int y, std::span<const WindowRect> displays) {
  // With no display list there is nothing to test against, so the stored position is kept.
  if (displays.empty()) return true;
  for (const WindowRect& d : displays) {
    // Right and bottom edges are exclusive, so a point on the border of two adjoining displays
    // belongs to one of them.
    if (x >= d.left && x < d.right && y >= d.top && y < d.bottom) return true;
  }
  return false;
}

}  // namespace

WindowPlacement ResolveDialogPlacement(const std::optional<WindowPlacement>& stored,
                                       const DialogPlacementInput& input) {
  const int cur_w = Width(input.current);
  const int cur_h = Height(input.current);
  const int initial_cx = input.initial_cx == 0 ? cur_w : input.initial_cx;
  const int initial_cy = input.initial_cy == 0 ? cur_h : input.initial_cy;

  WindowPlacement p;
  p.length = sizeof(WindowPlacement);
  if (stored) {
    p = *stored;
    WindowRect& r = p.rcNormalPosition;
    if (input.forced.x != -1 && input.forced.y != -1)
      r = MovedTo(r, input.forced.x, input.forced.y);
    if (p.showCmd == 2) p.showCmd = 1;
    if (!input.resizable) r = {r.left, r.top, r.left + cur_w, r.top + cur_h};
    // Tested after the forced move and the size change, so a forced position off the displays also
    // ends up centred on the parent.
    const int cx = r.left + Width(r) / 2;
    const int cy = r.top + Height(r) / 2;
    if (!OnSomeDisplay(cx, cy, input.displays)) {
      const int pcx = input.parent.left + Width(input.parent) / 2;
      const int pcy = input.parent.top + Height(input.parent) / 2;
      // Adding the full size keeps odd sizes exact: with pcx 500 and cur_w 301, left is 350 and
      // right 651.
      r = {pcx - cur_w / 2, pcy - cur_h / 2, pcx - cur_w / 2 + cur_w, pcy - cur_h / 2 + cur_h};
    }
    return p;
  }
  p.showCmd = 1;
  p.ptMinPosition = {-1, -1};
  p.ptMaxPosition = {-1, -1};
  WindowRect r = input.current;
  if (input.initial_position.x != -1 && input.initial_position.y != -1) {
    r = MovedTo(r, input.initial_position.x, input.initial_position.y);
  }
  // A -1 in either size leaves both unchanged, while 0 and 300 keep the created width and set the
  // height to 300.
  if (input.initial_cx != -1 && input.initial_cy != -1) {
    if (initial_cx != 0) r.right = r.left + initial_cx;
    if (initial_cy != 0) r.bottom = r.top + initial_cy;
  }
  p.rcNormalPosition = r;
  return p;
}

}  // namespace qorm::mfc
