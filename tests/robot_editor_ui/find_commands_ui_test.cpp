/*
 * These tests drive the find and replace commands on a real edit control. Each test loads a text,
 * sets the selection, runs a command and reads back the outcome, the text and the selection. The
 * selection is the state that links the steps: a successful find selects its match, and the next
 * command starts from there. Positions count characters, with a line break as one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "TorvekRobotEditor/ui/find_commands.h"
#include "tests/robot_editor_ui/control_fixture.h"

namespace robot_editor {
namespace {

// Gives the selection as a start/end pair, so that one EXPECT_EQ checks both ends.
class FindCommandsUiTest : public ControlUiTest {
 protected:
  std::pair<long, long> Sel() const {
    long start = 0;
    long end = 0;
    ctrl_->GetSel(start, end);
    return {start, end};
  }
};

TEST_F(FindCommandsUiTest, FindSelectsMatchesBothWaysAndReportsTheEnd) {
  // The matches are at 2-5, 8-11 and 12-15: 日 counts as one position and the line break at 7 as
  // another.
  SetText(L"日 ABC x\nabc abc");
  const FindOptions abc{L"abc", L""};
  EXPECT_TRUE(FindFromSelection(*ctrl_, abc, true).found);  // case off finds "ABC"
  EXPECT_EQ(Sel(), std::make_pair(2L, 5L));
  EXPECT_TRUE(FindNext(*ctrl_, abc).found);
  EXPECT_EQ(Sel(), std::make_pair(8L, 11L));
  EXPECT_TRUE(FindNext(*ctrl_, abc).found);
  EXPECT_EQ(Sel(), std::make_pair(12L, 15L));
  FindOutcome end = FindNext(*ctrl_, abc);
  EXPECT_FALSE(end.found);
  EXPECT_EQ(end.message, L"'abc'が見つかりません");

  // Plain and regex search must walk backwards alike, so both start again from the last match.
  for (bool regex : {false, true}) {
    ctrl_->SetSel(12, 15);
    const FindOptions up{L"abc", L"", false, false, regex};
    EXPECT_TRUE(FindPrevious(*ctrl_, up).found) << regex;
    EXPECT_EQ(Sel(), std::make_pair(8L, 11L)) << regex;
    EXPECT_TRUE(FindPrevious(*ctrl_, up).found) << regex;
    EXPECT_EQ(Sel(), std::make_pair(2L, 5L)) << regex;
    EXPECT_FALSE(FindPrevious(*ctrl_, up).found) << regex;  // from the very start
  }
  ctrl_->SetSel(0, 0);
  EXPECT_TRUE(FindFromSelection(*ctrl_, {L"ABC", L"", true}, true).found);
  EXPECT_EQ(Sel(), std::make_pair(2L, 5L));
  EXPECT_FALSE(FindNext(*ctrl_, {}).found);  // empty find text: the caller beeps
}

TEST_F(FindCommandsUiTest, ReplaceStepsAndReplaceAllCount) {
  SetText(L"x ABC abc");
  ctrl_->SetSel(2, 5);
  // The selected "ABC" is itself a match, so this step replaces it. "日本" is one character shorter,
  // which moves the next match from 6-9 to 5-8.
  const FindOptions options{L"abc", L"日本"};
  FindOutcome step = RunReplace(*ctrl_, options, ReplaceMode::kReplaceAndFindNext);
  EXPECT_TRUE(step.found);
  EXPECT_EQ(Text(), L"x 日本 abc");
  EXPECT_EQ(Sel(), std::make_pair(5L, 8L));  // the next match is selected

  // With case on, the selected "ABC" is no match, so it must stay as it is.
  const FindOptions caseOn{L"abc", L"z", true};
  SetText(L"ABC");
  ctrl_->SetSel(0, 3);
  EXPECT_FALSE(RunReplace(*ctrl_, caseOn, ReplaceMode::kReplaceAndFindNext).found);
  EXPECT_EQ(Text(), L"ABC");

  SetText(L"P1 P2\nP3");
  ctrl_->SetSel(0, 0);
  EXPECT_TRUE(RunReplace(*ctrl_, {L"P(\\d)", L"Q$1", false, false, true},
                         ReplaceMode::kFindNext).found);
  EXPECT_EQ(Sel(), std::make_pair(0L, 2L));
  // $1 puts back the captured digit, so P3 on the second line becomes Q3.
  FindOutcome all = RunReplace(*ctrl_, {L"P(\\d)", L"Q$1", false, false, true},
                               ReplaceMode::kReplaceAll);
  EXPECT_EQ(all.replaced, 3);
  EXPECT_EQ(all.message, L"3個の文字列を置換しました");
  EXPECT_EQ(Text(), L"Q1 Q2\nQ3");
  EXPECT_TRUE(ctrl_->CanUndo());
}

}  // namespace
}  // namespace robot_editor
