/*
 * Stores filter identifiers as a joined list under one key per preset section, and reads them back
 * to decide what a preset name runs. Changes stay in the IniFile passed in until SaveFilterPresets
 * writes it.
 */
#include "TorvekRobotEditor/core/filter_presets.h"

#include "TorvekRobotEditor/core/action_list_file.h"
#include "TorvekRobotEditor/core/preset_folder.h"
#include "libQorm/filesystem/ini_file.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {

std::filesystem::path FilterPresetPath() {
  const qorm::filesystem::Path path = PresetFile(kFilterPresetFileName);
  // The empty path is passed on as a value that PlanFilterPreset treats like a file that cannot be
  // loaded.
  return path.IsEmpty() ? std::filesystem::path() : path.ToFsPath();
}

std::vector<int> FilterPresetIds(const qorm::filesystem::IniFile& ini, std::wstring_view name) {
  std::vector<int> ids;
  qorm::string::ParseIntList(ids, ini.GetValue(name, kFilterIdKey));
  return ids;
}

std::wstring SetFilterPreset(qorm::filesystem::IniFile& ini, std::wstring_view name,
                             const std::vector<int>& ids) {
  std::wstring stored = CleanPresetName(name);
  // Deleting first drops any other keys of the section too. Lookups use the name uncleaned, so
  // callers should go on with the returned one.
  ini.DeleteSection(stored);
  ini.SetStringValue(stored, kFilterIdKey, qorm::string::JoinIntList(ids));
  return stored;
}

int SaveFilterPresets(const qorm::filesystem::IniFile& ini, const std::filesystem::path& path) {
  // The same INI file in the same folder as the action-list presets.
  return SaveActionPresets(ini, path);
}

FilterPresetPlan PlanFilterPreset(const std::filesystem::path& path, std::wstring_view name) {
  FilterPresetPlan plan;
  qorm::filesystem::IniFile ini;
  if (path.empty() || ini.Load(path) != 0) {
    plan.warning = L"プリセットファイルが存在しません。\nフィルターは実行されませんでした。";
    return plan;
  }
  plan.ids = FilterPresetIds(ini, name);
  // A missing section, a missing key and an empty list all arrive here as no identifiers and share
  // this warning.
  if (plan.ids.empty()) {
    plan.warning = L"プリセット名: " + std::wstring(name) +
                   L"\n\n指定されたプリセットには実行可能なフィルターが設定されていません。\n"
                   L"フィルターは実行されませんでした。";
  }
  return plan;
}

}  // namespace robot_editor
