// The library's visual skin: the skin value the program told it, the skinned mark that new
// dialogs copy, and the dark colour table its dialogs read.
#pragma once

#include "libQord/qord_export.h"
#include "libQorm/mfc/skin/theme.h"

namespace qord {

// Tells the library which visual skin the program uses: stores the value, sets the skinned
// mark, and with value 3 (Windows 10 dark) fills the dark colour table. Any other value
// keeps what the table holds; the dialogs then draw light all the same, because only value
// 3 draws dark. Programs call it once at start-up. Never fails.
QORD_API void SetVisualSkin(qorm::VISUALSKIN skin);

// The stored skin value; 0 until SetVisualSkin is called.
int GetVisualSkin();

// The skinned flag every dialog of the library starts with (on from the start).
bool GetSkinnedMark();

// The colour table's value for `id`: ids 101, 102, 201-203, 301, 303, 304, 311-314,
// 321-324, 331-333, 341-343, 371, 381 and 901 give their stored value (0 before the dark
// skin was first set; 371 and 381 hold the number 100, not a colour); every other id, 302
// and 334 included although the table stores them, gives 0.
qorm::mfc::ColorRef GetSkinColor(int id);

// True when a dialog whose skinned flag is `skinned` draws dark: the flag is on and the
// skin value is 3.
bool UseDarkSkin(bool skinned);

}  // namespace qord
