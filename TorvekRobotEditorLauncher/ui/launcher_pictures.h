// The launcher's pictures, drawn at run time: the collecting window's background and icon.
#pragma once

#include <wx/bitmap.h>

namespace launcher {

// Bitmap 137: the 500 x 300 background of the collecting window.
wxBitmap MakeCollectorPicture();

// Icon 132 of the collecting window, `size` pixels square.
wxBitmap MakeLauncherIcon(int size);

}  // namespace launcher
