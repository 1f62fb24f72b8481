// The setup dialog (template 368 "設定"): the advanced settings in the settings editor and
// the launcher's own setup.
#pragma once

#include <filesystem>

#include "TorvekRobotEditor/ui/base_dialog.h"

namespace robot_editor {

inline constexpr int IDC_LAUNCHER_SETUP = 1050;
inline constexpr int IDC_ADVANCED_SETUP = 1051;

// The launcher's program beside the editor's own executable.
std::filesystem::path LauncherProgramPath();

// Remembers no placement. 1050 starts the launcher with "--SETUP" (an argument vector, not
// waited for; a failed start warns). 1051 runs the settings editor over the "System" rows
// and, after a change, takes them with their limits and shows the restart caution.
class CSetupDialog : public baseDialog {
 public:
  explicit CSetupDialog(wxWindow* parent);

  void OnLauncherSetup();
  void OnAdvancedSetup();
};

}  // namespace robot_editor
