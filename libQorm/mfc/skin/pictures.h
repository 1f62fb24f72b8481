// The pack's one source of command and dialog pictures. A picture is named by a freedesktop
// icon name ("document-open", "edit-find-replace", ...) or by one of the pack's own names
// ("qorm-path", "qorm-box", ...). The pack's own names are small SVG drawings compiled into
// the library; every other name comes from the desktop's icon theme, so the pack follows the
// user's theme (Adwaita is the fallback every machine has). Pictures are single-coloured in
// the text colour of the current skin: dark on the light skins, light on the dark skin.
#pragma once

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>

#include <span>
#include <string_view>

namespace qorm::mfc {

// One row of a program's picture table: a command or picture id and its icon name.
struct PictureName {
  int id;
  const char* icon;
};

// The icon name of `id` in `table`; null when the table has no row for it.
const char* FindPictureName(std::span<const PictureName> table, int id);

// True when `icon` is one of the pack's own drawings.
bool IsOwnPicture(std::string_view icon);

// The picture named `icon` at `size` pixels (the bundle scales for other sizes), drawn for
// the current skin; an invalid bundle when neither the pack nor the icon theme has it.
wxBitmapBundle LoadPictureBundle(std::string_view icon, int size);

// The picture named `icon` at `size` x `size` pixels for the current skin; an invalid bitmap
// when there is none.
wxBitmap LoadPicture(std::string_view icon, int size);

// The picture of `id` in `table` at `size` pixels; an invalid bitmap when the table has no
// row for `id` or its name has no picture.
wxBitmap LoadPicture(std::span<const PictureName> table, int id, int size);

// `picture` as a disabled command shows it: the same drawing at two fifths of its opacity, so
// that it reads as unavailable on either skin (a grey copy of a single-coloured drawing
// would look just like the enabled one).
wxBitmap DisabledPicture(const wxBitmap& picture);

}  // namespace qorm::mfc
