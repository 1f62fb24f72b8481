// Where a dialog opens: its stored placement resolved against its size and the displays.
#pragma once

#include <optional>
#include <span>

#include "libQorm/platform/window_placement.h"

namespace qorm::mfc {

// What a dialog knows when it restores its placement.
struct DialogPlacementInput {
  // The dialog's window rectangle after centring it, at its created size.
  WindowRect current;
  // The dialog has a sizing border; without one it keeps its created size.
  bool resizable = false;
  // Top-left corner that a stored placement is moved to when both are not -1.
  WindowPoint forced{-1, -1};
  // Top-left corner used when nothing is stored, when both are not -1.
  WindowPoint initial_position{-1, -1};
  // Size used when nothing is stored, when neither is -1; 0 means the created size.
  int initial_cx = -1;
  int initial_cy = -1;
  // The parent's window rectangle (the desktop's when the dialog has no parent).
  WindowRect parent;
  // The rectangles of the connected displays.
  std::span<const WindowRect> displays;
};

// The placement a dialog takes. With a stored placement: moved to the forced position (size
// kept); a minimised show command (2) becomes normal (1); a dialog without a sizing border
// keeps its current size at the stored top-left corner; a rectangle whose centre lies on no
// display is centred on the parent at the current size (half-extents truncated). Without
// one: show command 1 and the current rectangle, moved to the initial position, then sized
// by the initial size.
WindowPlacement ResolveDialogPlacement(const std::optional<WindowPlacement>& stored,
                                       const DialogPlacementInput& input);

}  // namespace qorm::mfc
