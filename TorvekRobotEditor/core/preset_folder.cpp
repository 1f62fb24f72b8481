/*
 * Joins the user's application data folder, two fixed folder names and a file name; an empty base
 * ends the joining early and comes back as an empty path.
 */
#include "TorvekRobotEditor/core/preset_folder.h"

namespace robot_editor {

qorm::filesystem::Path PresetFolder() {
  qorm::filesystem::Path base =
      qorm::filesystem::Path::GetSpecialFolder(qorm::filesystem::kAppData);
  if (base.IsEmpty()) return {};
  return base.Combine(L"Torvek").Combine(L"TorvekRobotEditor");
}

qorm::filesystem::Path PresetFile(std::wstring_view name) {
  qorm::filesystem::Path folder = PresetFolder();
  if (folder.IsEmpty()) return {};
  return folder.Combine(name);
}

}  // namespace robot_editor
