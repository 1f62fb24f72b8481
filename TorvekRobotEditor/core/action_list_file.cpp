/*
 * Turns action rows into numbered keys of an INI section and back again. WriteActionList fills an
 * IniFile in memory, which is then saved, and LoadActionListPreset rebuilds the rows from a loaded
 * one. Exported lists go through the same two functions under a fixed section name, so a change to
 * the key layout affects presets and exports alike. Writer and reader must agree on the key names,
 * on numbering from 1 and on the escaping of ';'.
 */
#include "TorvekRobotEditor/core/action_list_file.h"

#include <algorithm>

#include "TorvekRobotEditor/core/preset_folder.h"
#include "libQorm/filesystem/ini_file.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {
namespace {

// Four characters, a backslash followed by x3b, because the doubled backslash keeps C++ from
// turning it into a ';'. Saved files hold this text, so changing it would leave their semicolons
// unread.
constexpr wchar_t kEscapedSemicolon[] = L"\\x3b";

std::wstring Escape(std::wstring_view text) {
  return qorm::string::ReplaceText(text, L";", kEscapedSemicolon);
}

std::wstring Unescape(std::wstring_view text) {
  return qorm::string::ReplaceText(text, kEscapedSemicolon, L";");
}

std::wstring Key(std::wstring_view name, int i) { return std::wstring(name) + std::to_wstring(i); }

// Row 2, action 3 of "Text" gives "Text2_3". The underscore keeps row 1, action 11 ("Text1_11")
// apart from row 11, action 1 ("Text11_1").
std::wstring Key(std::wstring_view name, int i, int j) {
  return Key(name, i) + L"_" + std::to_wstring(j);
}

}  // namespace

std::filesystem::path ActionPresetPath() {
  const qorm::filesystem::Path path = PresetFile(kActionPresetFileName);
  return path.IsEmpty() ? std::filesystem::path() : path.ToFsPath();
}

// For example " a;b] " becomes "ab". A name made up only of blanks, ';' and ']' comes out empty.
std::wstring CleanPresetName(std::wstring_view name) {
  std::wstring out(qorm::string::Trim(name));
  std::erase_if(out, [](wchar_t c) { return c == L';' || c == L']'; });
  return out;
}

void WriteActionList(qorm::filesystem::IniFile& ini, std::wstring_view section,
                     const std::vector<ActionRow>& rows) {
  ini.DeleteSection(section);
  ini.SetIntValue(section, L"ActionListCount", static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ActionRow& row = rows[r];
    const int i = static_cast<int>(r) + 1;
    ini.SetStringValue(section, Key(L"FindText", i), Escape(row.findText));
    ini.SetIntValue(section, Key(L"FindCondition", i), row.condition);
    ini.SetIntValue(section, Key(L"MatchCase", i), row.matchCase);
    ini.SetIntValue(section, Key(L"WholeWord", i), row.wholeWord);
    ini.SetIntValue(section, Key(L"Regex", i), row.regex);
    ini.SetStringValue(section, Key(L"Comment", i), Escape(row.comment));
    ini.SetIntValue(section, Key(L"ActionCount", i), static_cast<int>(row.actions.size()));
    for (std::size_t a = 0; a < row.actions.size(); ++a) {
      const int j = static_cast<int>(a) + 1;
      ini.SetIntValue(section, Key(L"Actions", i, j), row.actions[a].kind);
      ini.SetStringValue(section, Key(L"Text", i, j), Escape(row.actions[a].text));
    }
  }
}

std::vector<ActionRow> LoadActionListPreset(const qorm::filesystem::IniFile& ini,
                                            std::wstring_view name) {
  std::vector<ActionRow> rows;
  // A genuine list has a line for each row and each action: counts above the lines there
  // are (all rows' actions together) are cut, so a damaged count takes no memory.
  const int lines = ini.GetLineCount(name);
  const int count = std::clamp(ini.GetIntValue(name, L"ActionListCount"), 0, lines);
  int actionBudget = lines;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    ActionRow row;
    row.findText = Unescape(ini.GetValue(name, Key(L"FindText", i)));
    row.condition = ini.GetIntValue(name, Key(L"FindCondition", i));
    row.matchCase = ini.GetIntValue(name, Key(L"MatchCase", i));
    row.wholeWord = ini.GetIntValue(name, Key(L"WholeWord", i));
    row.regex = ini.GetIntValue(name, Key(L"Regex", i));
    row.comment = Unescape(ini.GetValue(name, Key(L"Comment", i)));
    const int actions =
        std::clamp(ini.GetIntValue(name, Key(L"ActionCount", i)), 0, actionBudget);
    // With 20 lines in the section, two rows that each claim 15 actions get 15 and 5, and later
    // rows get none. A cut count is at most the budget, so the budget cannot drop below 0 and the
    // clamp keeps valid bounds.
    actionBudget -= actions;
    row.actions.reserve(static_cast<std::size_t>(actions));
    for (int j = 1; j <= actions; ++j) {
      row.actions.push_back({ini.GetIntValue(name, Key(L"Actions", i, j)),
                             Unescape(ini.GetValue(name, Key(L"Text", i, j)))});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

int SaveActionPresets(const qorm::filesystem::IniFile& ini, const std::filesystem::path& path) {
  if (path.empty()) return 1;
  std::error_code error;
  // The error_code overload reports a failure instead of throwing. The code is not looked at,
  // because a folder that could not be made shows up as a failed Save.
  std::filesystem::create_directories(path.parent_path(), error);
  return ini.Save(path);
}

int ExportActionList(const std::filesystem::path& path, const std::vector<ActionRow>& rows) {
  qorm::filesystem::IniFile ini;
  WriteActionList(ini, kExportedActionSection, rows);
  return ini.Save(path);
}

std::vector<ActionRow> ImportActionList(const std::filesystem::path& path) {
  qorm::filesystem::IniFile ini;
  // The caller gets the same empty list for a file that fails to load as for one without rows.
  if (ini.Load(path) != 0) return {};
  return LoadActionListPreset(ini, kExportedActionSection);
}

}  // namespace robot_editor
