// Conversions between wx rectangles and the Win32-style rectangles of the window-free rules.
#pragma once

#include <wx/gdicmn.h>

#include "libQorm/platform/window_placement.h"

namespace qorm::mfc {

// The rectangle with right and bottom one past the last pixel.
inline WindowRect ToWindowRect(const wxRect& r) {
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

inline wxRect ToWxRect(const WindowRect& r) {
  return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace qorm::mfc
