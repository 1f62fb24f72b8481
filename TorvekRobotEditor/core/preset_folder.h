// The folder of the editor's per-user preset files ("Action.lst", "Filter.lst",
// "ftppreset.ini"): $XDG_CONFIG_HOME/Torvek/TorvekRobotEditor. The launcher reads the same
// folder; nothing is kept beside the program.
#pragma once

#include <string_view>

#include "libQorm/filesystem/path.h"

namespace robot_editor {

// The preset folder, without trailing '/'. Empty when the user's settings folder cannot be
// determined. The folder is not created here.
qorm::filesystem::Path PresetFolder();

// The file `name` in the preset folder; empty when the folder is.
qorm::filesystem::Path PresetFile(std::wstring_view name);

}  // namespace robot_editor
