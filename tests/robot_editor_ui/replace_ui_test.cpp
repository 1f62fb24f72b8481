/*
 * Runs find-and-replace cases against a live rich edit control instead of a plain string. A case's
 * text goes into the control, ReplaceAll works through the RichEditReplaceText adapter, and then
 * the count, the text and the undo history are compared. The table from the included header and
 * the wide-text table here feed the same parameterized test. A separate test replaces one
 * selection and searches on from there.
 */
#include <gtest/gtest.h>

#include <string>

#include "TorvekRobotEditor/ui/rich_edit_replace_text.h"
#include "tests/robot_editor_ui/control_fixture.h"
#include "tests/robot_editor/replace_all_cases.h"
#include "tests/support/case_table.h"

namespace robot_editor {
namespace {

// Cases with multi-byte text, where character indices and the control's bytes differ.
const ReplaceAllCase kWideCases[] = {
    {"deleting_every_match_wide", L"xx日xx", Plain(L"x", L""), L"日", 4},
    {"regex_x_star_ends_wide", L"xx日xx", Regex(L"x*", L""), L"日xx", 1},
    {"caret_comments_every_line_wide", L"日\nb", Regex(L"^", L"// "), L"// 日\n// b", 2},
    {"dollar_ends_every_line_wide", L"日\nb", Regex(L"$", L";"), L"日;\nb;", 2},
    {"word_boundary_unchanged_wide", L"ab 日本", Regex(L"\\b", L"|"), L"ab 日本", 0},
    {"regex_groups_after_wide_text", L"溶接 P1 P22", Regex(L"P(\\d+)", L"Q$1"), L"溶接 Q1 Q22", 2},
    {"plain_whole_word_case", L"Lin line LIN", Plain(L"lin", L"PTP", true, true), L"Lin line LIN",
     0},
};

class ReplaceOnControl : public ControlUiTest,
                         public ::testing::WithParamInterface<ReplaceAllCase> {};

TEST_P(ReplaceOnControl, ReplaceAllTextCountAndUndoSteps) {
  const ReplaceAllCase& c = GetParam();
  SetText(c.text);
  RichEditReplaceText text(*ctrl_);
  EXPECT_EQ(ReplaceAll(text, c.options), c.count);
  EXPECT_EQ(Text(), c.expected);
  int undoSteps = 0;
  // The bound lets the loop go one step past the expected count: with a count of 2 it stops at 3,
  // so surplus undo steps fail the comparison below instead of being hidden.
  while (ctrl_->CanUndo() && undoSteps <= c.count) {
    ctrl_->Undo();
    ++undoSteps;
  }
  EXPECT_EQ(undoSteps, c.count);  // each replacement its own step
  EXPECT_EQ(Text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(RobotEditor, ReplaceOnControl, ::testing::ValuesIn(kReplaceAllCases),
                         CaseName<ReplaceAllCase>);
INSTANTIATE_TEST_SUITE_P(Wide, ReplaceOnControl, ::testing::ValuesIn(kWideCases),
                         CaseName<ReplaceAllCase>);

// TEST_F on the parameterized fixture works because the body never calls GetParam(), which has no
// value here.
TEST_F(ReplaceOnControl, ReplaceSelectionThenFindNext) {
  SetText(L"日 ABC abc");
  RichEditReplaceText text(*ctrl_);
  const FindOptions caseOff{L"abc", L"x"};
  // The selection 2 to 5 is "ABC", a match while case is ignored. Its replacement "x" ends at 3,
  // where the next search starts, and "abc" now begins at 4.
  long next = ReplaceSelection(text, 2, 5, caseOff);
  EXPECT_EQ(Text(), L"日 x abc");
  EXPECT_EQ(next, 3);
  EXPECT_EQ(text.FindForward(next, caseOff).start, 4);
  const FindOptions caseOn{L"abc", L"x", true};
  SetText(L"日 ABC abc");
  // With case matched, "ABC" is no match: the text stays and the selection's end, 5, comes back.
  EXPECT_EQ(ReplaceSelection(text, 2, 5, caseOn), 5);
  EXPECT_EQ(Text(), L"日 ABC abc");
}

}  // namespace
}  // namespace robot_editor
