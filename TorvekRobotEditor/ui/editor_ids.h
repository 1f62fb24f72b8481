// Command ids of the editor's view (the values its menus, ribbon and command line send).
#pragma once

namespace robot_editor {

inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_REDO = 57644;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
inline constexpr int ID_EDIT_FIND_NEXT = 32788;
inline constexpr int ID_EDIT_FIND_PREV = 32789;
inline constexpr int ID_FONT_SMALLER = 32773;
inline constexpr int ID_FONT_LARGER = 32774;
inline constexpr int ID_VIEW_LINENO = 32787;
inline constexpr int ID_EDIT_FIND = 57636;
inline constexpr int ID_EDIT_REPLACE = 57641;
inline constexpr int ID_FILE_ENCODING = 32782;
inline constexpr int IDC_RICHEDIT = 1001;

}  // namespace robot_editor
