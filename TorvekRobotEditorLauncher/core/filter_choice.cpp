/*
 * Builds the list of post-processing choices, finds a stored one in it again, and turns it into
 * switches for the editor. An entry passes through TakeChoice into an EditorChoice, which
 * ChoiceSwitches later translates. The remaining functions look for a running editor by its window
 * property and bring a newly started one forward.
 */
#include "TorvekRobotEditorLauncher/core/filter_choice.h"

#include <algorithm>
#include <thread>

#include "TorvekRobotEditor/core/editor_switches.h"
#include "TorvekRobotEditor/core/preset_folder.h"
#include "TorvekRobotEditorLauncher/core/launcher_rules.h"
#include "libQorm/filesystem/ini_file.h"
#include "libQorm/os/window_prop.h"

namespace launcher {
namespace {

// Appends one entry per section. `value` stays empty because TakeChoice uses the text for these
// types. A missing path or a failed load (non-zero) leaves `out` as it was.
void AddSections(const std::filesystem::path& file, int type, std::vector<FilterChoice>& out) {
  if (file.empty()) return;
  qorm::filesystem::IniFile ini;
  if (ini.Load(file) != 0) return;
  std::vector<std::wstring> names;
  ini.GetSectionNames(names);
  for (std::wstring& name : names) out.push_back({type, std::move(name), {}});
}

}  // namespace

std::vector<FilterChoice> BuildFilterChoices(const std::filesystem::path& filterList,
                                             const std::filesystem::path& actionList) {
  // The order of adding settles ties in the sort below: built-in entries, then filter presets,
  // then action lists.
  std::vector<FilterChoice> choices = {
      {kChoiceBuiltIn, L"FANUC 日本語→英語変換", robot_editor::kSwitchGoFanucJp2En},
      {kChoiceBuiltIn, L"FANUC 英語→日本語変換", robot_editor::kSwitchGoFanucEn2Jp},
  };
  AddSections(filterList, kChoiceFilterPreset, choices);
  AddSections(actionList, kChoiceActionList, choices);
  // Stable, so a stored text that several entries bear always picks the same one.
  std::stable_sort(choices.begin(), choices.end(), [](const FilterChoice& a, const FilterChoice& b) {
    return OrdinalLess(a.text, b.text);
  });
  // Inserted after the sort so that it stays at index 0, which FindStoredChoice returns when it
  // finds no match.
  choices.insert(choices.begin(), {kChoiceNone, kChoiceNoneText, {}});
  return choices;
}

std::vector<FilterChoice> BuildFilterChoices() {
  return BuildFilterChoices(robot_editor::PresetFile(L"Filter.lst").ToFsPath(),
                            robot_editor::PresetFile(L"Action.lst").ToFsPath());
}

int FindStoredChoice(const std::vector<FilterChoice>& choices, const std::wstring& stored) {
  if (stored.empty()) return 0;
  const auto it = std::find_if(choices.begin(), choices.end(),
                               [&](const FilterChoice& c) { return c.text == stored; });
  return it == choices.end() ? 0 : static_cast<int>(it - choices.begin());
}

// A filter preset "A" becomes {1, "A"}, while a built-in entry gives {3, its switch word} and
// drops the shown text.
EditorChoice TakeChoice(const FilterChoice& entry) {
  return {entry.type, entry.type == kChoiceBuiltIn ? entry.value : entry.text};
}

// The name is cleared first so that one left from an earlier call cannot go along with a choice
// that has none. For presets the second switch announces a name, which travels separately in
// presetName.
std::vector<std::wstring> ChoiceSwitches(const EditorChoice& choice, std::wstring& presetName) {
  presetName.clear();
  switch (choice.type) {
    case kChoiceFilterPreset:
      presetName = choice.string;
      return {robot_editor::kSwitchGoFilter, robot_editor::kSwitchFilterName};
    case kChoiceActionList:
      presetName = choice.string;
      return {robot_editor::kSwitchGoReplace, robot_editor::kSwitchReplaceName};
    case kChoiceBuiltIn:
      if (choice.string.empty()) return {};
      return {choice.string};
    default:
      return {};
  }
}

bool EditorListening() { return qorm::os::FindWindowByProp(kEditorMainWndProperty) != nullptr; }

// The property is looked up before the clock, so even a wait of zero gets one try. The steady
// clock keeps the deadline unaffected by changes of the system time. Send is given the full `wait`
// again, so the call as a whole can last longer than that.
bool RaiseStartedEditor(bool listenedBefore, std::chrono::milliseconds wait,
                        std::chrono::milliseconds poll) {
  if (listenedBefore) return false;
  const auto end = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (auto editor = qorm::os::FindWindowByProp(kEditorMainWndProperty)) {
      return editor->Send("", wait) == 0;
    }
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(poll);
  }
}

}  // namespace launcher
