/*
 * Tests two pieces of editing logic: turning a form with a fixed number of action slots into a row
 * and back, and changing a list of rows by position. Building a row either succeeds or reports a
 * single problem, chosen in a fixed order. The list edits return the index of the row to select,
 * or -1 when there is none or the move is refused. Several edits run on one list in sequence, so
 * each expected order depends on the steps before it.
 */
#include "TorvekRobotEditor/core/action_list_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_table.h"

using namespace robot_editor;

namespace {

// Kinds are in slot order, and 0 marks an unused slot.
struct FormCase {
  const char* name;
  std::array<int, kActionSlotCount> kinds;
  FormProblem problem;
};

// Several forms break more than one rule, which fixes the order of the checks: {8, 8} is reported
// as a duplicate, and {8, 9} as several deletions although 8 is not last either.
const FormCase kForms[] = {
    {"slots_1_and_3", {1, 0, 3, 0, 0}, FormProblem::kNone},
    {"delete_then_replace", {8, 1, 0, 0, 0}, FormProblem::kDeletionNotLast},
    {"delete_twice", {8, 8, 0, 0, 0}, FormProblem::kDuplicate},
    {"two_deletion_kinds", {8, 9, 0, 0, 0}, FormProblem::kSeveralDeletions},
    {"no_action", {0, 0, 0, 0, 0}, FormProblem::kNoAction},
    // Reported in order: a duplicate before a deletion that is not last.
    {"duplicate_first", {8, 1, 1, 0, 0}, FormProblem::kDuplicate},
};

class FormCheck : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormCheck, GivesTheFirstProblem) {
  const FormCase& c = GetParam();
  ActionForm form;
  form.findText = L"P[1]";
  form.kinds = c.kinds;
  // Each slot has a text, so the kinds alone decide the outcome.
  form.texts = {L"a", L"b", L"c", L"d", L"e"};
  ActionRow row;
  EXPECT_EQ(BuildActionRow(form, row), c.problem);
  EXPECT_EQ(FormProblemMessage(c.problem).empty(), c.problem == FormProblem::kNone);
}

INSTANTIATE_TEST_SUITE_P(ActionList, FormCheck, ::testing::ValuesIn(kForms), CaseName<FormCase>);

TEST(ActionListForm, BuildsTheRowOfTheUsedSlots) {
  ActionForm form;
  form.findText = L"P[1]";
  form.condition = 2;
  form.kinds = {1, 0, 3, 0, 10};
  form.texts = {L"a", L"b", L"c", L"d", L"dropped"};
  form.regex = true;
  ActionRow row;
  ASSERT_EQ(BuildActionRow(form, row), FormProblem::kNone);
  // Unused slots are skipped together with their texts, and deletion kind 10 loses its text.
  EXPECT_EQ(row.actions, (std::vector<ReplaceAction>{{1, L"a"}, {3, L"c"}, {10, L""}}));
  EXPECT_EQ(row.regex, 1);
  EXPECT_EQ(row.condition, 2);
  // The gaps are not restored: kinds {1, 0, 3, 0, 10} come back packed into the first slots.
  EXPECT_EQ(FormOfRow(row).kinds, (std::array<int, kActionSlotCount>{1, 3, 10, 0, 0}));

  form.findText.clear();
  EXPECT_EQ(BuildActionRow(form, row), FormProblem::kNoFindText);
  EXPECT_EQ(FormProblemMessage(FormProblem::kDeletionNotLast),
            L"同時に複数のアクションを指定する際は削除系のアクションは最後に指定してください");
}

ActionRow Named(const wchar_t* find) {
  ActionRow row;
  row.findText = find;
  row.actions = {{1, L"x"}};
  return row;
}

// Joins the one-letter find texts, so the row order can be compared as a single string.
std::wstring Order(const ActionListEdit& edit) {
  std::wstring out;
  for (const ActionRow& row : edit.Rows()) out += row.findText;
  return out;
}

TEST(ActionListEdit, AddModesAndPositions) {
  ActionListEdit edit({Named(L"a"), Named(L"b"), Named(L"c")});
  EXPECT_FALSE(edit.IsModified());
  // Positions count from 1 while returned indexes count from 0; 99 is past the end, so the row
  // lands at index 3.
  EXPECT_EQ(edit.Add(Named(L"d"), AddMode::kAtPosition, 99), 3);  // appended as row 4
  EXPECT_EQ(Order(edit), L"abcd");
  EXPECT_TRUE(edit.NeedsDiscardQuestion());
  EXPECT_EQ(edit.Add(Named(L"e"), AddMode::kAtPosition, 1), 0);
  EXPECT_EQ(edit.Add(Named(L"f"), AddMode::kAtPosition, -3), 0);
  EXPECT_EQ(edit.Add(Named(L"g"), AddMode::kTop), 0);
  EXPECT_EQ(edit.Add(Named(L"h"), AddMode::kAppend), 7);
  EXPECT_EQ(Order(edit), L"gfeabcdh");
  edit.Load({});
  EXPECT_FALSE(edit.IsModified());
}

// MoveTo takes a 0-based row index and a 1-based target position, and returns the new index.
TEST(ActionListEdit, MovesClampAndRefuse) {
  ActionListEdit edit({Named(L"a"), Named(L"b"), Named(L"c")});
  EXPECT_EQ(edit.MoveTo(2, 0), 0);  // position 0 is the top
  EXPECT_EQ(Order(edit), L"cab");
  EXPECT_EQ(edit.MoveTo(0, 99), 2);
  EXPECT_EQ(Order(edit), L"abc");
  EXPECT_EQ(edit.MoveUp(0), -1);
  EXPECT_EQ(edit.MoveDown(2), -1);
  // From "abc" this gives "bac", the next move "acb" and the last one "cab".
  EXPECT_EQ(edit.MoveDown(0), 1);
  EXPECT_EQ(edit.MoveBottom(0), 2);
  EXPECT_EQ(edit.MoveTop(1), 0);
  EXPECT_EQ(Order(edit), L"cab");
  EXPECT_EQ(edit.Delete(2), 1);  // the last row: the new last row is selected
  EXPECT_EQ(edit.Delete(0), 0);
  EXPECT_EQ(edit.MoveUp(0), -1);  // one row: nothing moves
  // Deleting the only row leaves nothing to select, hence -1.
  EXPECT_EQ(edit.Delete(0), -1);
  EXPECT_TRUE(edit.Rows().empty());
}

TEST(ActionListEdit, ListTexts) {
  ActionRow row = Named(L"P[1]");
  row.condition = 3;
  row.actions = {{1, L"Q"}, {5, L"! n"}, {8, L""}};
  row.wholeWord = 1;
  row.comment = L"memo";
  const auto cells = ActionListCells(row, 1);
  EXPECT_EQ(cells[0], L"2");
  EXPECT_EQ(cells[2], L"最初以外の一致");
  // Actions are joined in the order they run, and a deletion shows no parentheses because it has
  // no text.
  EXPECT_EQ(cells[3], L"置換(Q) → 次行に挿入(! n) → 行を削除");
  EXPECT_EQ(cells[4], L"しない");
  EXPECT_EQ(cells[5], L"する");
  EXPECT_EQ(cells[7], L"memo");
  EXPECT_EQ(ActionListColumnTitles()[3], L"アクション");
}

}  // namespace
