// The launcher's pictures: the collecting window's background, drawn at run time around the
// launcher's mark, and its icon, the mark itself.
#pragma once

#include <wx/bitmap.h>

namespace launcher {

// Bitmap 137: the 500 x 300 background of the collecting window.
wxBitmap MakeCollectorPicture();

// Icon 132 of the collecting window, `size` pixels square.
wxBitmap MakeLauncherIcon(int size);

}  // namespace launcher
