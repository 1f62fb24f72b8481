// The filter presets "Filter.lst": one section per preset name holding "FilterID", the
// ticked filter identifiers joined by ",", as an INI text in the legacy code page. Also the
// preset command's plan: which filters a preset name runs, or the warning why none.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qorm::filesystem {
class IniFile;
}

namespace robot_editor {

inline constexpr wchar_t kFilterPresetFileName[] = L"Filter.lst";
inline constexpr wchar_t kFilterIdKey[] = L"FilterID";

// "Filter.lst" in the user's preset folder; empty when that folder is unknown.
std::filesystem::path FilterPresetPath();

// The identifiers of the preset `name`, in the order written; empty when the section or
// its "FilterID" is missing or empty.
std::vector<int> FilterPresetIds(const qorm::filesystem::IniFile& ini, std::wstring_view name);

// Stores `ids` as the preset `name` (cleaned as CleanPresetName does: trimmed, ';' and ']'
// removed), replacing a section of that name. Returns the name it was stored under.
std::wstring SetFilterPreset(qorm::filesystem::IniFile& ini, std::wstring_view name,
                             const std::vector<int>& ids);

// Saves the presets to `path` (FilterPresetPath()), creating its folder first; the file is
// replaced as a whole. Returns 0, or 1 when the folder or the file cannot be written.
int SaveFilterPresets(const qorm::filesystem::IniFile& ini, const std::filesystem::path& path);

// What the preset command runs.
struct FilterPresetPlan {
  std::vector<int> ids;  // empty: nothing runs, `warning` says why
  std::wstring warning;
};

// The plan for the preset `name` of the file at `path`: the warning "プリセットファイルが存在
// しません。..." when the file cannot be read, the one naming the preset when it has no
// identifier (an absent preset included).
FilterPresetPlan PlanFilterPreset(const std::filesystem::path& path, std::wstring_view name);

// The dialog's texts about presets.
inline constexpr wchar_t kPresetOverwriteQuestion[] =
    L"その名前のプリセットはすでに存在しています。\n上書きしますか？";
inline constexpr wchar_t kPresetDeleteQuestion[] = L"このプリセットを削除します。\nよろしいですか？";

}  // namespace robot_editor
