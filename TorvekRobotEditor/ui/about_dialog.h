// The about box (template 100 "バージョン情報"): banner, icon, product line and version.
#pragma once

#include <string>

#include "TorvekRobotEditor/ui/base_dialog.h"

namespace qorm::util {
struct Version;
}

namespace robot_editor {

inline constexpr int IDC_VERSION_TEXT = 1000;

// The text of static 1000: the application name, a blank and "Version %d.%d%d (Build:%d)".
std::wstring AboutVersionLine(const std::wstring& appName, const qorm::util::Version& version);

// Remembers no placement; static 1000 shows the program's display name and the version of
// its program file.
class CAboutDialog : public baseDialog {
 public:
  explicit CAboutDialog(wxWindow* parent);
};

}  // namespace robot_editor
