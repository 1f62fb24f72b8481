// What the editor runs on the collected files: the choice list of the select-filter dialog
// (built-in FANUC conversions, filter presets, action lists), the stored choice, the editor's
// switches for it, and raising the editor once it has started.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace launcher {

// Choice types.
enum FilterChoiceType {
  kChoiceNone = 0,        // no post-processing
  kChoiceFilterPreset = 1,  // a section of "Filter.lst"
  kChoiceActionList = 2,  // a section of "Action.lst"
  kChoiceBuiltIn = 3,     // a FANUC keyword conversion, by its switch word
};

// One entry of the choice list.
struct FilterChoice {
  int type = kChoiceNone;
  std::wstring text;   // shown in the drop-down list, and stored
  std::wstring value;  // the switch word of a built-in entry; empty for the others
  bool operator==(const FilterChoice&) const = default;
};

inline constexpr wchar_t kChoiceNoneText[] = L"しない";
// The name the editor's main window answers to.
inline constexpr wchar_t kEditorMainWndProperty[] = L"hTorvekRobotEditorMainWnd";
// The dialog value of the stored choice.
inline constexpr wchar_t kStoredChoiceName[] = L"Filter";

// The choice list: "しない" first, then the two FANUC entries and the section names of
// `filterList` and `actionList` (read as the foundation's INI reader does: comments, empty
// and repeated names dropped) sorted by UTF-16 code units; entries with equal texts keep the
// order FANUC, filter presets, action lists. A file that cannot be read adds nothing.
std::vector<FilterChoice> BuildFilterChoices(const std::filesystem::path& filterList,
                                             const std::filesystem::path& actionList);

// The same over the editor's preset files "Filter.lst" and "Action.lst".
std::vector<FilterChoice> BuildFilterChoices();

// The index of the first entry whose text is `stored` exactly; 0 ("しない") when the text is
// empty or no entry has it.
int FindStoredChoice(const std::vector<FilterChoice>& choices, const std::wstring& stored);

// The choice the collecting window keeps: the type, and the text (types 1, 2) or the switch
// word (type 3).
struct EditorChoice {
  int type = kChoiceNone;
  std::wstring string;
};
EditorChoice TakeChoice(const FilterChoice& entry);

// The editor's switches for a choice, in order, and the preset name that goes with them
// (empty for types 0 and 3). An unknown type or an empty switch word gives none.
std::vector<std::wstring> ChoiceSwitches(const EditorChoice& choice, std::wstring& presetName);

// Whether an editor answers to its property now.
bool EditorListening();

// Brings a just-started editor to the front. When no editor listened before the start
// (`listenedBefore` false), asks every `poll` for at most `wait` for the receiver that
// appears and sends it one empty request, which raises its window; when one listened, sends
// nothing (the new editor cannot take the name, and the request would raise the older
// one). True when a request was accepted.
bool RaiseStartedEditor(bool listenedBefore,
                        std::chrono::milliseconds wait = std::chrono::milliseconds(5000),
                        std::chrono::milliseconds poll = std::chrono::milliseconds(10));

}  // namespace launcher
