// The catalogue's pictures, drawn here: button images, the application button (112), the
// quick-access strip (113), the about box's band (311), the program icon (128) and the
// download window's icon (335).
#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#include "libQorm/filesystem/path.h"

namespace vestrel {

// A button image of `size` pixels square for command `id`.
wxBitmap DrawButtonImage(int id, int size);
// Image `index` of the 16 x 16 strip 113.
wxBitmap DrawStripImage(int index);
// The Office skins' application button.
wxBitmap DrawAppButtonBitmap();
// The band at the top of the about box.
wxBitmap DrawAboutBand(int width, int height);
// A component's thumbnail file as a picture, its transparent pixels (value 0) painted in
// `back`; an invalid image when the file cannot be read.
wxImage LoadThumbnail(const qorm::filesystem::Path& path, const wxColour& back);
// The program icon (32 x 32) and its small form (16 x 16).
wxIcon DrawAppIcon(int size = 32);
// The icon of the update's download window: the catalogue's mark over a downward arrow.
inline constexpr unsigned kDownloadIconId = 335;
wxBitmap DrawDownloadIcon(int size = 32);

}  // namespace vestrel
