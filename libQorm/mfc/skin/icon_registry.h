// Icons a program registers by resource id, for the shared libraries that look ids up.
#pragma once

#include <wx/bitmap.h>

namespace qorm::mfc {

// Registers `icon` under `id` for the process, replacing an earlier one of the same id.
void RegisterIcon(unsigned id, const wxBitmap& icon);

// The icon registered under `id`; an invalid bitmap when none is.
wxBitmap FindRegisteredIcon(unsigned id);

}  // namespace qorm::mfc
