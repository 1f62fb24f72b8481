// Scaling of pixel sizes given for 96 DPI to the screen's resolution.
#pragma once

#include <functional>

namespace qorm::mfc {

// The screen's resolution in dots per inch, horizontally and vertically.
struct ScreenDpi {
  int x = 96;
  int y = 96;
};

// `pixels` at 96 DPI scaled to the screen's horizontal DPI: pixels * dpi / 96, rounded to the
// nearest integer (halves away from zero). Each DPI is read once, on first use, and kept.
int ScaleX(int pixels);

// As ScaleX with the vertical DPI.
int ScaleY(int pixels);

// Sets where the DPI comes from (the user interface sets the screen's; without one it is 96)
// and forgets the DPI read so far. A reader that gives a value of 0 or less for an axis
// leaves that axis at 96.
void SetScreenDpiReader(std::function<ScreenDpi()> reader);

}  // namespace qorm::mfc
