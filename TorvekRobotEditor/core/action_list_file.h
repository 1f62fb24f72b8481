// The action-list files: the presets "Action.lst" (one section per preset name) and an
// exported list (".lst", the one section "$$$ExportedAction$$$"), as INI texts in the legacy
// code page.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "TorvekRobotEditor/core/action_list.h"

namespace qorm::filesystem {
class IniFile;
}

namespace robot_editor {

inline constexpr wchar_t kActionPresetFileName[] = L"Action.lst";
inline constexpr wchar_t kExportedActionSection[] = L"$$$ExportedAction$$$";

// "Action.lst" in the user's preset folder; empty when that folder is unknown.
std::filesystem::path ActionPresetPath();

// The name a preset is stored under: trimmed, with every ';' and ']' removed (either would
// cut the name when the file is read back).
std::wstring CleanPresetName(std::wstring_view name);

// Writes `rows` into `section` of `ini`, deleting the section first so no key of an older,
// longer list stays: "ActionListCount", then per row i (from 1) "FindText<i>",
// "FindCondition<i>", "MatchCase<i>", "WholeWord<i>", "Regex<i>", "Comment<i>",
// "ActionCount<i>" and per action j "Actions<i>_<j>", "Text<i>_<j>". Texts have every ';'
// written as "\x3b".
void WriteActionList(qorm::filesystem::IniFile& ini, std::wstring_view section,
                     const std::vector<ActionRow>& rows);

// The rows of the preset `name` (a section of the loaded "Action.lst"); empty when there is
// no such section. Counts are cut to the number of lines of the section (a negative count
// reads as 0); "\x3b" in texts reads as ';'. Rows are otherwise taken as they are: the
// engine ignores unknown conditions and kinds.
std::vector<ActionRow> LoadActionListPreset(const qorm::filesystem::IniFile& ini,
                                            std::wstring_view name);

// Saves the presets to `path` (ActionPresetPath()), creating its folder first; the file is
// replaced as a whole. Returns 0, or 1 when the folder or the file cannot be written.
int SaveActionPresets(const qorm::filesystem::IniFile& ini, const std::filesystem::path& path);

// Writes `rows` as an exported list to `path` (replaced as a whole, so a failure leaves the
// previous file). Returns 0, or 1 when the file cannot be written.
int ExportActionList(const std::filesystem::path& path, const std::vector<ActionRow>& rows);

// The rows of the exported list at `path`; empty when the file cannot be read, has no
// exported section or its "ActionListCount" is missing or 0.
std::vector<ActionRow> ImportActionList(const std::filesystem::path& path);

}  // namespace robot_editor
