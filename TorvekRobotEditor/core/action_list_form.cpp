/*
 * Holds the logic behind editing an action list, apart from any window. BuildActionRow checks a
 * filled form and makes a row of it, FormOfRow fills a form from a row, and ActionListEdit keeps
 * the rows in order. Its methods take row indexes from 0, while positions given by the user count
 * from 1. Edits that change the list set the modified flag, and Load clears it. The returned index
 * tells the caller which row to select, with -1 for none.
 */
#include "TorvekRobotEditor/core/action_list_form.h"

#include <algorithm>

namespace robot_editor {

// `row` is written only on kNone, so a rejected form leaves the caller's row as it was.
FormProblem BuildActionRow(const ActionForm& form, ActionRow& row) {
  if (form.findText.empty()) return FormProblem::kNoFindText;
  ActionRow built;
  built.condition = form.condition;
  built.findText = form.findText;
  built.matchCase = form.matchCase ? 1 : 0;
  built.wholeWord = form.wholeWord ? 1 : 0;
  built.regex = form.regex ? 1 : 0;
  built.comment = form.comment;
  // The flags are gathered over all slots and tested afterwards, so the problem reported depends
  // on the order of the tests, not of the slots. The same deletion chosen twice sets both
  // `duplicate` and `severalDeletions` and is reported as a duplicate.
  bool duplicate = false;
  bool severalDeletions = false;
  bool deletionNotLast = false;
  bool deletionSeen = false;
  for (int slot = 0; slot < kActionSlotCount; ++slot) {
    const int kind = form.kinds[static_cast<std::size_t>(slot)];
    // Empty slots are skipped, so a form with only its second slot filled gives a row with one
    // action.
    if (kind == kActionNone) continue;
    for (const ReplaceAction& earlier : built.actions) duplicate = duplicate || earlier.kind == kind;
    if (IsDeletionKind(kind)) {
      severalDeletions = severalDeletions || deletionSeen;
      deletionSeen = true;
      // A deletion takes no text; whatever was typed in its slot is dropped.
      built.actions.push_back({kind, {}});
    } else {
      deletionNotLast = deletionNotLast || deletionSeen;
      built.actions.push_back({kind, form.texts[static_cast<std::size_t>(slot)]});
    }
  }
  if (duplicate) return FormProblem::kDuplicate;
  if (severalDeletions) return FormProblem::kSeveralDeletions;
  if (deletionNotLast) return FormProblem::kDeletionNotLast;
  if (built.actions.empty()) return FormProblem::kNoAction;
  row = std::move(built);
  return FormProblem::kNone;
}

std::wstring FormProblemMessage(FormProblem problem) {
  switch (problem) {
    case FormProblem::kNone: return {};
    case FormProblem::kNoFindText: return L"検索文字列が入力されていません";
    case FormProblem::kDuplicate: return L"アクションが重複しています";
    case FormProblem::kSeveralDeletions: return L"削除系のアクションが複数指定されています";
    case FormProblem::kDeletionNotLast:
      return L"同時に複数のアクションを指定する際は削除系のアクションは最後に指定してください";
    case FormProblem::kNoAction: return L"有効なアクションが指定されていません";
  }
  // Reached only by a value outside the enumeration.
  return {};
}

ActionForm FormOfRow(const ActionRow& row) {
  ActionForm form;
  form.findText = row.findText;
  form.condition = row.condition;
  form.comment = row.comment;
  form.matchCase = row.matchCase != 0;
  form.wholeWord = row.wholeWord != 0;
  form.regex = row.regex != 0;
  // A row read from a file can hold more actions than the form has slots; those beyond the last
  // slot are not shown.
  const std::size_t shown = std::min<std::size_t>(row.actions.size(), kActionSlotCount);
  for (std::size_t i = 0; i < shown; ++i) {
    form.kinds[i] = row.actions[i].kind;
    form.texts[i] = row.actions[i].text;
  }
  return form;
}

int ActionListEdit::Add(ActionRow row, AddMode mode, int position) {
  int index = static_cast<int>(rows_.size());
  if (mode == AddMode::kTop) {
    index = 0;
  } else if (mode == AddMode::kAtPosition) {
    // With 3 rows, position 2 gives index 1, position 0 or less gives index 0, and position 9
    // gives index 3, which appends.
    index = std::min(std::max(position, 1) - 1, static_cast<int>(rows_.size()));
  }
  rows_.insert(rows_.begin() + index, std::move(row));
  modified_ = true;
  return index;
}

void ActionListEdit::Replace(int index, ActionRow row) {
  if (!IsRow(index)) return;
  rows_[static_cast<std::size_t>(index)] = std::move(row);
  modified_ = true;
}

// `to` is the index the row has after the move. Moving index 0 to 2 in A B C D first leaves B C D
// and then gives B C A D. Returns -1 when nothing moved, and the modified flag then stays as it
// was.
int ActionListEdit::Move(int from, int to) {
  if (rows_.size() < 2 || !IsRow(from) || !IsRow(to) || from == to) return -1;
  ActionRow row = std::move(rows_[static_cast<std::size_t>(from)]);
  rows_.erase(rows_.begin() + from);
  rows_.insert(rows_.begin() + to, std::move(row));
  modified_ = true;
  return to;
}

int ActionListEdit::MoveUp(int index) { return Move(index, index - 1); }
int ActionListEdit::MoveDown(int index) { return Move(index, index + 1); }
int ActionListEdit::MoveTop(int index) { return Move(index, 0); }
int ActionListEdit::MoveBottom(int index) {
  return Move(index, static_cast<int>(rows_.size()) - 1);
}

// Positions outside the list are pulled to its ends: with 5 rows, position 9 means index 4. Unlike
// Move, a row already in place returns its own index, without marking the list modified.
int ActionListEdit::MoveTo(int index, int position) {
  if (rows_.size() < 2 || !IsRow(index)) return -1;
  const int to = std::clamp(position, 1, static_cast<int>(rows_.size())) - 1;
  return to == index ? index : Move(index, to);
}

// Returns the row to select next: the one that moved into the gap, or the new last row if the last
// was deleted. -1 means that the index was no row or that the list is now empty.
int ActionListEdit::Delete(int index) {
  if (!IsRow(index)) return -1;
  rows_.erase(rows_.begin() + index);
  modified_ = true;
  if (rows_.empty()) return -1;
  return std::min(index, static_cast<int>(rows_.size()) - 1);
}

void ActionListEdit::Load(std::vector<ActionRow> rows) {
  rows_ = std::move(rows);
  modified_ = false;
}

void ActionListEdit::Import(std::vector<ActionRow> rows) {
  rows_ = std::move(rows);
  // Imported rows differ from what was loaded, so they count as an unsaved change.
  modified_ = true;
}

std::array<std::wstring, kActionListColumnCount> ActionListColumnTitles() {
  return {L"順位", L"検索文字列", L"検索条件", L"アクション",
          L"大小区別", L"単語検索", L"正規表現", L"コメント"};
}

// The cells must keep the column order of ActionListColumnTitles. `index` counts from 0 and is
// shown from 1.
std::array<std::wstring, kActionListColumnCount> ActionListCells(const ActionRow& row, int index) {
  std::wstring actions;
  for (const ReplaceAction& action : row.actions) {
    if (!actions.empty()) actions += L" → ";
    actions += ActionListText(action);
  }
  const auto yesNo = [](int value) { return std::wstring(value ? L"する" : L"しない"); };
  return {std::to_wstring(index + 1), row.findText, ConditionText(row.condition), actions,
          yesNo(row.matchCase), yesNo(row.wholeWord), yesNo(row.regex), row.comment};
}

}  // namespace robot_editor
