// The editor's pictures, drawn anew: the about banner, the program icon, the application
// button image and the ribbon's button images.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

namespace robot_editor {

inline constexpr int IDB_ABOUT_BANNER = 312;
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDB_MAIN = 112;
inline constexpr int IDB_BUTTONS = 113;
inline constexpr int IDB_FANUC_CONVERT = 334;  // side picture of the FANUC conversion dialogs
inline constexpr int IDB_YASKAWA_MERGE = 335;  // side picture of the Yaskawa merge dialog

// The picture of resource `id` at `size`: the banner 312, the icon 128, the application
// button 112, the side pictures 334 and 335; any other id gives a plain tile in a colour of
// its own. Never invalid.
wxBitmap LoadEditorBitmap(int id, wxSize size);

// Image `index` of the button strip 113 (5 undo, 6 redo; others a tile) at `size` pixels.
wxBitmap ButtonStripImage(int index, int size);

}  // namespace robot_editor
