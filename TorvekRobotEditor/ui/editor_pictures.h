// The editor's pictures: the about banner and the side pictures drawn here around the
// program's mark, the mark itself, and which icon each command of the ribbon, the quick-access
// bar and the application menu shows (the one table that says so; the icons come from
// qorm::mfc).
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <span>

#include "libQorm/mfc/skin/pictures.h"

namespace robot_editor {

inline constexpr int IDB_ABOUT_BANNER = 312;
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDB_MAIN = 112;
inline constexpr int IDB_BUTTONS = 113;
inline constexpr int IDB_FANUC_CONVERT = 334;  // side picture of the FANUC conversion dialogs
inline constexpr int IDB_YASKAWA_MERGE = 335;  // side picture of the Yaskawa merge dialog

// The picture of resource `id` at `size`: the banner 312, the icon 128, the application
// button 112, the side pictures 334 and 335; any other id gives an empty transparent
// picture. Never invalid.
wxBitmap LoadEditorBitmap(int id, wxSize size);

// Every command id of the editor's ribbon, quick-access bar and application menu with its
// icon name.
std::span<const qorm::mfc::PictureName> EditorPictureTable();

// The picture of command `id` at `size` x `size` pixels for the current skin; an invalid
// bitmap when the table has none.
wxBitmap CommandPicture(int id, int size);

}  // namespace robot_editor
