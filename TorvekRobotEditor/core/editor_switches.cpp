/*
 * Keeps one list of switch names, built on first use and kept for the process, and gives it to
 * each parser made here.
 */
#include "TorvekRobotEditor/core/editor_switches.h"

namespace robot_editor {

const std::vector<std::wstring>& EditorSwitchNames() {
  static const std::vector<std::wstring> names = {
      kSwitchFtp,       kSwitchGoFilter,     kSwitchFilterName,  kSwitchGoReplace,
      kSwitchReplaceName, kSwitchGoFanucEn2Jp, kSwitchGoFanucJp2En};
  return names;
}

qorm::os::CommandLineInfo MakeEditorCommandLine() {
  return qorm::os::CommandLineInfo(EditorSwitchNames());
}

}  // namespace robot_editor
