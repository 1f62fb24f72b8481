// The window-free rules of the file and folder pickers: filters, titles, extensions, layout.
#pragma once

#include <string>
#include <string_view>

#include "libQorm/platform/window_placement.h"

namespace qorm::mfc {

// The filter a file dialog offers when none is set: "すべてのファイル (*.*)|*.*||" under a
// Japanese interface, "All Files (*.*)|*.*||" otherwise.
std::wstring DefaultFileFilter(bool japanese);

// One pattern of a filter made to match on Linux as it does on Windows: "*.*" becomes "*"
// (it must also match names without a point), and a pattern with letters is followed by a
// variant that ignores their case ("*.stl" gives "*.stl;*.[sS][tT][lL]"). The pattern as
// written stays first, so the dialog still takes its extension for a typed name.
std::wstring LinuxFilePattern(std::wstring_view pattern);

// Converts a filter in the framework's form (label|patterns|label|patterns...||, patterns
// separated by ';') into the wildcard text of wxFileDialog (label|patterns|...). Each pattern
// goes through LinuxFilePattern; blanks around patterns are dropped, a repeated pattern is
// kept once. The list ends at the first empty label ("||"); a label without patterns is
// dropped. An empty or blank filter gives the default filter of the language. Never fails.
std::wstring FileFilterToWildcard(std::wstring_view filter, bool japanese);

// `path` with "." and `extension` appended when its file name (after the last '/') holds no
// '.'; unchanged when it does or when `extension` is empty. A leading '.' of the extension
// is ignored.
std::wstring WithDefaultExtension(std::wstring_view path, std::wstring_view extension);

// The folder browser's title when none is given: "フォルダを選択して下さい" under a Japanese
// interface, "Select Folder" otherwise.
std::wstring DefaultFolderTitle(bool japanese);

// Where the folder edit and its browse button lie.
struct FolderEditLayout {
  WindowRect edit;
  WindowRect button;
};

// Shares the edit's rectangle (parent coordinates, right and bottom one past the last pixel)
// with a button `button_width` wide: the button flush with the right edge, one pixel higher
// and one pixel lower than the edit; the edit narrowed by the button's width, never below
// zero width.
FolderEditLayout LayoutFolderEdit(const WindowRect& edit, int button_width);

// Where the file edit's dialog opens: the folder part of the path in the edit (else
// `default_folder`) and the file-name part of it.
struct FileEditStart {
  std::wstring folder;
  std::wstring file_name;
};
FileEditStart FileEditDialogStart(std::wstring_view text, std::wstring_view default_folder);

// The history edit's trim: the number of its first characters an append drops, the first
// `drop_count` - 1 once the text holds `max_length` characters or more, else none. The text may
// so exceed the maximum by the last insertion until the next append.
int HistoryDropCount(int length, int max_length = 2048, int drop_count = 512);

}  // namespace qorm::mfc
