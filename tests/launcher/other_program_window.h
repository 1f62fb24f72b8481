// Finds a window of another program on the display by its title and clicks into it. Kept in a
// source of its own: the X headers' macros clash with names of gtest and wx.
#pragma once

#include <string>

namespace launcher::test {

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// The screen rectangle of a mapped top-level window whose title (_NET_WM_NAME, UTF-8) is
// `title`; empty when there is none.
WindowRect FindMappedWindowTitled(const std::string& title);

// Moves the pointer to (x, y) of the screen and clicks the left button there, through the
// X server's test extension as the toolkit's input simulation does. False without a display.
bool ClickScreenAt(int x, int y);

}  // namespace launcher::test
