// The model behind the action-list editor: the form's check before a row is added, where
// added and moved rows go, the modified flag, and the texts of the list.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "TorvekRobotEditor/core/action_list.h"

namespace robot_editor {

inline constexpr int kActionSlotCount = 5;

// The form of the editor: find text, condition, five action slots (kind 0 = empty),
// comment and the three options.
struct ActionForm {
  std::wstring findText;
  int condition = kConditionAll;
  std::array<int, kActionSlotCount> kinds{};
  std::array<std::wstring, kActionSlotCount> texts;
  std::wstring comment;
  bool matchCase = false;
  bool wholeWord = false;
  bool regex = false;
};

// Why a form cannot become a row, in the order they are reported.
enum class FormProblem {
  kNone,
  kNoFindText,        // "検索文字列が入力されていません"
  kDuplicate,         // a kind in two slots
  kSeveralDeletions,  // more than one deletion kind
  kDeletionNotLast,   // an action after a deletion
  kNoAction,          // every slot empty
};

// Checks the form and builds its row: the used slots in order, deletion kinds with an empty
// text. `row` is set only when kNone is returned.
FormProblem BuildActionRow(const ActionForm& form, ActionRow& row);
// The warning of a problem (empty for kNone); all but kNoFindText carry the caption
// kAddRefusedCaption.
std::wstring FormProblemMessage(FormProblem problem);
inline constexpr wchar_t kAddRefusedCaption[] = L"アクションリストに追加できません";

// The form showing `row` (actions beyond the fifth are not shown).
ActionForm FormOfRow(const ActionRow& row);

// Where the add button puts a new row.
enum class AddMode { kAppend = 0, kTop = 1, kAtPosition = 2 };

// The list being edited with its modified flag.
class ActionListEdit {
 public:
  ActionListEdit() = default;
  explicit ActionListEdit(std::vector<ActionRow> rows) : rows_(std::move(rows)) {}

  const std::vector<ActionRow>& Rows() const { return rows_; }
  bool IsModified() const { return modified_; }
  // The discard question is needed before the list is replaced or left.
  bool NeedsDiscardQuestion() const { return modified_; }

  // Adds `row`: appended, at the top, or before row `position` (1-based, below 1 read as 1,
  // appended past the last row). Returns the index it got.
  int Add(ActionRow row, AddMode mode, int position = 0);
  void Replace(int index, ActionRow row);
  // Row moves; each returns the moved row's new index, or -1 when the move does not apply
  // (fewer than two rows, no such row, already at that end).
  int MoveUp(int index);
  int MoveDown(int index);
  int MoveTop(int index);
  int MoveBottom(int index);
  // Moves the row so that it becomes row `position` (1-based, clamped to the rows).
  int MoveTo(int index, int position);
  // Removes the row; returns the index to select then (the row now at its place, or the
  // last row), -1 when none is left or the index is not a row.
  int Delete(int index);

  // A preset loaded or a new list: not modified. An imported list: modified.
  void Load(std::vector<ActionRow> rows);
  void Import(std::vector<ActionRow> rows);
  void SetSaved() { modified_ = false; }

 private:
  bool IsRow(int index) const { return index >= 0 && index < static_cast<int>(rows_.size()); }
  int Move(int from, int to);

  std::vector<ActionRow> rows_;
  bool modified_ = false;
};

// The list's columns and what a row shows in them: number, find text, condition, the
// actions joined with " → ", "する"/"しない" three times, comment.
inline constexpr int kActionListColumnCount = 8;
std::array<std::wstring, kActionListColumnCount> ActionListColumnTitles();
std::array<std::wstring, kActionListColumnCount> ActionListCells(const ActionRow& row, int index);
inline constexpr wchar_t kActionListEmptyText[] = L"(アクションリストは空です)";

}  // namespace robot_editor
