#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>

#include <string>
#include <utility>

#include "TorvekRobotEditor/ui/find_commands.h"
#include "libQorm/mfc/rich_edit_ctrl.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace robot_editor {
namespace {

class FindCommandsUiTest : public qorm::test::UiTest {
 protected:
  void SetUp() override {
    qorm::test::UiTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Find");
    ctrl_ = new qorm::mfc::CxRichEditCtrl(frame_, 1001);
  }
  void TearDown() override {
    frame_->Destroy();
    qorm::test::PumpEvents(20);
    wxTheClipboard->UsePrimarySelection(true);
    wxTheClipboard->Clear();
    wxTheClipboard->UsePrimarySelection(false);
  }
  void SetText(const std::wstring& text) { ctrl_->SetTextUtf8(wxString(text).utf8_string()); }
  std::pair<long, long> Sel() const {
    long start = 0;
    long end = 0;
    ctrl_->GetSel(start, end);
    return {start, end};
  }

  wxFrame* frame_ = nullptr;
  qorm::mfc::CxRichEditCtrl* ctrl_ = nullptr;
};

TEST_F(FindCommandsUiTest, FindSelectsMatchesBothWaysAndReportsTheEnd) {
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
  const FindOptions options{L"abc", L"日本"};
  FindOutcome step = RunReplace(*ctrl_, options, ReplaceMode::kReplaceAndFindNext);
  EXPECT_TRUE(step.found);
  EXPECT_EQ(ctrl_->GetText().ToStdWstring(), L"x 日本 abc");
  EXPECT_EQ(Sel(), std::make_pair(5L, 8L));  // the next match is selected

  const FindOptions caseOn{L"abc", L"z", true};
  SetText(L"ABC");
  ctrl_->SetSel(0, 3);
  EXPECT_FALSE(RunReplace(*ctrl_, caseOn, ReplaceMode::kReplaceAndFindNext).found);
  EXPECT_EQ(ctrl_->GetText().ToStdWstring(), L"ABC");

  SetText(L"P1 P2\nP3");
  ctrl_->SetSel(0, 0);
  EXPECT_TRUE(RunReplace(*ctrl_, {L"P(\\d)", L"Q$1", false, false, true},
                         ReplaceMode::kFindNext).found);
  EXPECT_EQ(Sel(), std::make_pair(0L, 2L));
  FindOutcome all = RunReplace(*ctrl_, {L"P(\\d)", L"Q$1", false, false, true},
                               ReplaceMode::kReplaceAll);
  EXPECT_EQ(all.replaced, 3);
  EXPECT_EQ(all.message, L"3個の文字列を置換しました");
  EXPECT_EQ(ctrl_->GetText().ToStdWstring(), L"Q1 Q2\nQ3");
  EXPECT_TRUE(ctrl_->CanUndo());
}

}  // namespace
}  // namespace robot_editor
