/*
 * Passes what wx knows about the displays to the placement and scaling code, which works with
 * plain rectangles and DPI numbers. The explorer look functions change nothing and report 1.
 */
#include "libQorm/mfc/window/display.h"

#include <wx/display.h>

#include "libQorm/platform/screen_scale.h"

namespace qorm::mfc {

void UseScreenDpi() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  SetScreenDpiReader([] {
    const double scale = wxDisplay::GetCount() > 0 ? wxDisplay(0u).GetScaleFactor() : 1.0;
    // Adding 0.5 rounds to the nearest whole number: a scale of 1.25 gives 120 DPI, and with no
    // display the scale of 1.0 gives 96.
    const int dpi = static_cast<int>(96 * scale + 0.5);
    return ScreenDpi{dpi, dpi};
  });
}

std::vector<WindowRect> GetDisplayRects() {
  std::vector<WindowRect> rects;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
    const wxRect g = wxDisplay(i).GetGeometry();
    rects.push_back({g.x, g.y, g.x + g.width, g.y + g.height});
  }
  return rects;
}

bool ReadWindowPlacement(std::wstring_view key, WindowPlacement& placement) {
  const std::vector<WindowRect> displays = GetDisplayRects();
  // The third argument selects the overload that takes the displays, so this is not recursion.
  return qorm::mfc::ReadWindowPlacement(key, placement, displays);
}

int SetExplorerListTheme(wxWindow* window) {
  return os::SetExplorerTheme(window, L"ListView");
}

}  // namespace qorm::mfc

namespace qorm::os {

int SetExplorerTheme(wxWindow* /*window*/, std::wstring_view /*theme_class*/) {
  return 1;
}

}  // namespace qorm::os
