// The library's icons, from the pack's picture source: the message icons, the difference
// viewer's window icon and its jump arrows.
#pragma once

#include <wx/bitmap.h>

namespace qord {

// The library's icon `id` (1001 neutral and 1005 information, 1006 error, 1010 warning) at
// `size` pixels; an invalid bitmap for any other id.
wxBitmap LibraryIcon(unsigned id, int size);

// The difference viewer's pictures at `size` pixels: its window icon 1021 (two pages side by
// side) and the arrows of its jump buttons, 1017 last, 1018 first, 1019 next, 1020 previous;
// an invalid bitmap for any other id.
inline constexpr unsigned kDiffViewerIcon = 1021;
inline constexpr unsigned kArrowLast = 1017;
inline constexpr unsigned kArrowFirst = 1018;
inline constexpr unsigned kArrowNext = 1019;
inline constexpr unsigned kArrowPrevious = 1020;
wxBitmap DiffViewerPicture(unsigned id, int size);

// Icon `id` among the library's icons, else among those the program registered by id
// (qorm::mfc::RegisterIcon); an invalid bitmap when neither has it.
wxBitmap FindIcon(unsigned id, int size);

}  // namespace qord
