// The connected displays as the placement rules and the DPI scaling see them.
#pragma once

#include <string_view>
#include <vector>

#include "libQorm/platform/window_placement.h"

class wxWindow;

namespace qorm::mfc {

// Makes ScaleX / ScaleY read the screen's DPI (96 times the display's scale factor) on first
// use. Runs once per process; later calls do nothing. Needs the wx application to exist.
void UseScreenDpi();

// The rectangles of the connected displays, the primary first; empty when wx knows none.
std::vector<WindowRect> GetDisplayRects();

// ReadWindowPlacement against the connected displays: a stored rectangle that meets none of
// them comes back at the origin with its size. False when nothing complete is stored.
bool ReadWindowPlacement(std::wstring_view key, WindowPlacement& placement);

// Gives a list view the system's list look. GTK list views already have it, so nothing is
// changed; returns 1 (the look is not set), as where the theme library is missing.
int SetExplorerListTheme(wxWindow* window);

}  // namespace qorm::mfc

namespace qorm::os {

// Gives `window` the system's explorer look for `theme_class` ("ListView", "TreeView"). GTK
// views already have it, so nothing is changed; returns 1 (the look is not set), as where
// the theme library is missing.
int SetExplorerTheme(wxWindow* window, std::wstring_view theme_class);

}  // namespace qorm::os
