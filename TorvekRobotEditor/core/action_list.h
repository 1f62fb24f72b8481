// The action list of the batch replace: rows that find text and act on the matches, the
// texts the editor shows for them, and the list the program keeps while it runs.
#pragma once

#include <string>
#include <vector>

namespace robot_editor {

// One action of a row: kind 1 to 10 (kActionReplace ... kActionDeleteNextLine) and its
// text (empty for the deletion kinds).
struct ReplaceAction {
  int kind = 0;
  std::wstring text;
  bool operator==(const ReplaceAction&) const = default;
};

// The action kinds; 0 marks an empty slot of the editor form and is never stored.
enum ActionKind {
  kActionNone = 0,
  kActionReplace = 1,           // replace the match
  kActionInsertLineStart = 2,   // insert at the start of the match's line
  kActionInsertLineEnd = 3,     // insert at the end of the match's line
  kActionInsertLineAbove = 4,   // a new line above the match's line
  kActionInsertLineBelow = 5,   // a new line below the match's line
  kActionInsertLineAbove2 = 6,  // a new line above the line before
  kActionInsertLineBelow2 = 7,  // a new line above the second line below
  kActionDeleteLine = 8,        // the match's line
  kActionDeletePrevLine = 9,    // the line before
  kActionDeleteNextLine = 10,   // the line after
};
inline constexpr int kActionKindCount = 10;

// Which matches a row acts on.
enum FindCondition {
  kConditionAll = 0,
  kConditionFirst = 1,
  kConditionLast = 2,
  kConditionAllButFirst = 3,
  kConditionAllButLast = 4,
};
inline constexpr int kConditionCount = 5;

struct ActionRow {
  int condition = kConditionAll;
  std::wstring findText;
  int matchCase = 0;
  int wholeWord = 0;  // plain search only
  int regex = 0;
  std::wstring comment;
  std::vector<ReplaceAction> actions;  // run in this order
  // Text every match of a case-sensitive regular expression holds: a line without it is
  // passed over before the pattern runs. Empty for rows the user writes (never stored).
  std::wstring requiredText;
  bool operator==(const ActionRow&) const = default;
};

inline bool IsDeletionKind(int kind) {
  return kind == kActionDeleteLine || kind == kActionDeletePrevLine ||
         kind == kActionDeleteNextLine;
}

// The condition's text ("すべての一致" ...); empty outside 0 to 4.
std::wstring ConditionText(int condition);
// The kind's text in the form's combos (0: "なし"); empty outside 0 to 10.
std::wstring ActionKindText(int kind);
// The action as the list shows it ("置換(%s)", "行を削除" ...); empty for an unknown kind.
std::wstring ActionListText(const ReplaceAction& action);

// The list of the last run, kept while the program runs (empty at start).
std::vector<ActionRow>& CurrentActionList();

}  // namespace robot_editor
