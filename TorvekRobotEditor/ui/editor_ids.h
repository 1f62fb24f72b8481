// Command ids of the editor (the values its ribbon, menus and command line send) and the ids
// of its windows.
#pragma once

namespace robot_editor {

// The values from 57600 up are MFC's standard command ids, while those from 32773 are the editor's
// own. None of them equals a wxWidgets stock id such as wxID_UNDO, so handlers must be bound to
// these values explicitly.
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

// Edit, view and tool commands.
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_PASTE = 57637;
// Start-up registers this command through RegisterActionListCommands.
inline constexpr int ID_EDIT_REPLACETABLE = 32783;
inline constexpr int ID_VIEW_FONT = 32808;
inline constexpr int ID_VIEW_WINDOWMENU = 32786;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;
// A small number that names a window, not a command in the ranges around it.
inline constexpr int ID_WINDOW_LIST = 131;
inline constexpr int ID_TOOL_ROBOTUTILITY = 32814;
inline constexpr int ID_TOOL_FILTER = 32797;
inline constexpr int ID_TOOL_BATFILTER = 32825;
inline constexpr int ID_TOOL_EXTASSOC = 32857;
// The two FANUC conversions and the Yaskawa merge are registered together by
// RegisterRobotToolCommands.
inline constexpr int ID_TOOL_FANUC_JPCONVERT = 32806;
inline constexpr int ID_TOOL_FANUC_JPBATCONVERT = 32810;
inline constexpr int ID_TOOL_YASKAWA_MERGE = 32807;
inline constexpr int ID_TOOL_LUMIVANE = 32813;
// In FTP mode start-up queues this id as a menu event to the main frame, so it must stay reachable
// as a menu command.
inline constexpr int ID_TOOL_FTPCLIENT = 32822;

// File and application commands.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
// Lies outside the 57600 block that holds its neighbours.
inline constexpr int ID_FILE_SAVE_ALL = 32826;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_OPTION_SETUP = 32780;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;

// Status-bar panes: message, encoding, size, caret.
inline constexpr int ID_PANE_MESSAGE = 120;
inline constexpr int ID_PANE_ENCODING = 121;
// The pane ids are not consecutive, so a pane's position cannot be computed from its id: 310 minus
// 120 is 190, yet this is the third pane.
inline constexpr int ID_PANE_SIZE = 310;
inline constexpr int ID_PANE_CARET = 315;

}  // namespace robot_editor
