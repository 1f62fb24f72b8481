// The header pictures of the solid creation dialogs, drawn: each solid as a line picture seen
// from the front right above, with the dimension marks of the dialog's size fields.
#pragma once

#include <wx/bitmap.h>

namespace lumivane {

// The size every picture is drawn at (the dialogs show it at this size, scaled to the screen).
inline constexpr int kSolidPictureWidth = 280;
inline constexpr int kSolidPictureHeight = 160;

// Pictures 357 to 360 (box, cylinder, sphere and cone with every size: the extended dialogs)
// and 361 to 364 (the same solids with the simple dialogs' sizes); an empty bitmap for any
// other id.
wxBitmap DrawSolidPicture(int id);

}  // namespace lumivane
