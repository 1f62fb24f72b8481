// The library's icons, drawn in code: letter i on a grey, blue, orange or red disc.
#pragma once

#include <wx/bitmap.h>

namespace qord {

// The library's icon `id` (1001 grey, 1005 blue, 1006 red, 1010 orange) at `size` pixels;
// an invalid bitmap for any other id.
wxBitmap LibraryIcon(unsigned id, int size);

// Icon `id` among the library's icons, else among those the program registered by id
// (qorm::mfc::RegisterIcon); an invalid bitmap when neither has it.
wxBitmap FindIcon(unsigned id, int size);

}  // namespace qord
