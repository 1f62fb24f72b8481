// The catalogue's pictures: which icon each command of the ribbon, the quick-access bar and
// the application menu shows (the one table that says so; the icons come from qorm::mfc), the
// application button (112), the about box's band (311), the program icon (128) and the
// download window's icon (335).
#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#include <span>

#include "libQorm/filesystem/path.h"
#include "libQorm/mfc/skin/pictures.h"

namespace vestrel {

// Every command id of the catalogue's ribbon, quick-access bar and application menu with its
// icon name.
std::span<const qorm::mfc::PictureName> VestrelPictureTable();
// The picture of command `id` at `size` pixels square for the current skin; an invalid bitmap
// when the table has none.
wxBitmap CommandPicture(int id, int size);
// The Office skins' application button.
wxBitmap DrawAppButtonBitmap();
// The band at the top of the about box.
wxBitmap DrawAboutBand(int width, int height);
// A component's thumbnail file as a picture, its transparent pixels (value 0) painted in
// `back`; an invalid image when the file cannot be read.
wxImage LoadThumbnail(const qorm::filesystem::Path& path, const wxColour& back);
// The program icon (32 x 32) and its small form (16 x 16).
wxIcon DrawAppIcon(int size = 32);
// The icon of the update's download window: a downward arrow into a tray.
inline constexpr unsigned kDownloadIconId = 335;
wxBitmap DrawDownloadIcon(int size = 32);

}  // namespace vestrel
