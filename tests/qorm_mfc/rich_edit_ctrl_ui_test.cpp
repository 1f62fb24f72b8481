/*
 * Checks a CxRichEditCtrl in a shown frame: its lines, gutter, spacing, scrolling, counts, search,
 * selection and styles. Callers of its own methods give positions in characters, while the
 * wxStyledTextCtrl calls underneath count UTF-8 bytes, so several tests use Japanese text, where
 * the two differ. The fixture builds a new control for each test, and the helpers fill it and send
 * it wheel events. Expected positions are therefore worked out from the text set at the start of
 * the test.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

// The control fills the frame through a sizer. SetUp waits until it is on screen, because the
// number of visible lines depends on its laid-out size.
class RichEditUiTest : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Editor", wxDefaultPosition, wxSize(640, 400));
    ctrl_ = new CxRichEditCtrl(frame_, 1001);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(ctrl_, 1, wxEXPAND);
    frame_->SetSizer(sizer);
    frame_->Show();
    frame_->Layout();
    test::PumpUntil([&] { return ctrl_->IsShownOnScreen(); });
  }
  void TearDown() override {
    frame_->Destroy();
    test::PumpUntil([gone = frame_] { return test::Deleted(gone); });
    // A selection is offered as the X primary selection; the clipboard keeps that data
    // object until it is cleared.
    qorm::test::ClearPrimarySelection();
  }
  void SetText(const std::wstring& text) { ctrl_->SetTextUtf8(wxString(text).utf8_string()); }
  // No line break follows the last line, so Lines(100) has exactly 100 lines, the last with index
  // 99; a final break would add an empty one.
  static std::wstring Lines(int count) {
    std::wstring text;
    for (int i = 0; i < count; ++i) text += L"line " + std::to_wstring(i) + (i + 1 < count ? L"\n" : L"");
    return text;
  }
  // Hands a made-up event straight to the control. A rotation of 120 is one notch, positive for
  // up. The three lines per action given here are not what moves the view: the control goes by its
  // own m_wheelScrollLines.
  void Wheel(int rotation, bool ctrl = false) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(ctrl_);
    wheel.m_wheelRotation = rotation;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    wheel.SetControlDown(ctrl);
    ctrl_->GetEventHandler()->ProcessEvent(wheel);
  }

  wxFrame* frame_ = nullptr;
  CxRichEditCtrl* ctrl_ = nullptr;
};

TEST_F(RichEditUiTest, LongLineTextIntactAndLinesWithoutLineEnds) {
  const std::wstring longLine(5000, L'x');
  // One line ends in a carriage return and line feed, the other in a line feed alone; GetLineText
  // must drop both kinds.
  SetText(L"a\r\n" + longLine + L"\nlast");
  EXPECT_EQ(ctrl_->GetLineText(1), longLine);
  EXPECT_EQ(ctrl_->GetLineText(0), L"a");
  // The vector starts with an old entry, which must not be counted in the three lines reported.
  std::vector<std::wstring> lines{L"old"};
  EXPECT_EQ(ctrl_->GetLines(lines), 3);
  EXPECT_EQ(lines.back(), L"last");
}

TEST_F(RichEditUiTest, GutterWidthFollowsDigitsAndFont) {
  EXPECT_EQ(ctrl_->GetMarginWidth(0), 0);
  ctrl_->SetLineNumberDigits(3);
  // Room is kept for one digit more than asked for: 3 digits are measured as four nines.
  EXPECT_EQ(ctrl_->m_gutterWidth, ctrl_->TextWidth(wxSTC_STYLE_LINENUMBER, "9999"));
  EXPECT_EQ(ctrl_->m_gutterWidth, ctrl_->TextWidth(0, "9999"));  // the text's font
  EXPECT_EQ(ctrl_->GetMarginWidth(0), ctrl_->m_gutterWidth);
  EXPECT_GT(ctrl_->m_gutterWidth, 0);
  const int small = ctrl_->m_gutterWidth;
  ctrl_->SetFontPointSize(ctrl_->GetFontPointSize() * 2);
  // The digits are set again after the font has grown, so that the width is measured with the new
  // size.
  ctrl_->SetLineNumberDigits(3);
  EXPECT_GT(ctrl_->m_gutterWidth, small);
  ctrl_->SetLineNumberDigits(0);
  EXPECT_EQ(ctrl_->m_gutterWidth, 0);
  EXPECT_EQ(ctrl_->GetMarginWidth(0), 0);
  EXPECT_EQ(ctrl_->GetMarginLeft(), 0);
  EXPECT_EQ(ctrl_->m_lineNumberColor, Rgb(192, 192, 192));
}

TEST_F(RichEditUiTest, LineSpacingScalesLineHeightAndKeepsSelection) {
  SetText(Lines(20));
  // Spacing is given in twentieths of a line: 20 is single and 40 is double.
  ctrl_->SetLineSpacing(20);
  const int single = ctrl_->TextHeight(0);
  ctrl_->SetSel(3, 9);
  ctrl_->SetLineSpacing(40);
  EXPECT_EQ(ctrl_->TextHeight(0), 2 * single);
  long start = 0;
  long end = 0;
  ctrl_->GetSel(start, end);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 9);
  ctrl_->SetLineSpacing(0);  // a hand-edited 0: used as 1, lines stay visible
  EXPECT_GE(ctrl_->TextHeight(0), 1);
  // Only the drawing uses 1; the getter still gives the 0 that was set. The font size below
  // differs, as there the stored value itself becomes 1.
  EXPECT_EQ(ctrl_->GetLineSpacing(), 0);
  ctrl_->SetFontPointSize(0);  // used as 1
  EXPECT_EQ(ctrl_->GetFontPointSize(), 1);
}

TEST_F(RichEditUiTest, WheelScrollsByNotchesAndCtrlWheelZooms) {
  SetText(Lines(200));
  ctrl_->SetFirstVisibleLine(10);
  const int visible = ctrl_->GetVisibleLineCount();
  EXPECT_GE(visible, ctrl_->LinesOnScreen());  // a partly shown last line counts
  EXPECT_LE(visible, ctrl_->LinesOnScreen() + 1);
  struct {
    int rotation;
    int firstLine;
  } steps[] = {{120, 8}, {-240, 12}, {60, 12}, {-119, 12}};
  for (const auto& step : steps) {
    Wheel(step.rotation);
    EXPECT_EQ(ctrl_->GetFirstVisibleLine(), step.firstLine) << step.rotation;
  }
  ctrl_->m_wheelScrollLines = 5;
  Wheel(-120);
  EXPECT_EQ(ctrl_->GetFirstVisibleLine(), 17);

  const int size = ctrl_->GetFontPointSize();
  // With Ctrl held, a notch changes the font by one point instead of scrolling; at size 1 a
  // further notch down has no effect.
  Wheel(120, true);
  EXPECT_EQ(ctrl_->GetFontPointSize(), size + 1);
  EXPECT_EQ(ctrl_->GetFirstVisibleLine(), 17);  // the view keeps its top line
  ctrl_->SetFontPointSize(1);
  Wheel(-120, true);
  EXPECT_EQ(ctrl_->GetFontPointSize(), 1);
}

TEST_F(RichEditUiTest, CaretColumnCountsCharactersWithTabsAndJapanese) {
  SetText(L"first\n\t日本語\tab");
  ctrl_->SetSel(6 + 5, 6 + 5);  // after "\t日本語\t"
  EXPECT_EQ(ctrl_->GetCaretPosition(), std::make_pair(5, 1));
  // With characters 9 to 13 selected the caret is at the end of the selection, so the column is 13
  // - 6 = 7.
  ctrl_->SetSel(6 + 3, 6 + 7);
  EXPECT_EQ(ctrl_->GetCaretPosition(), std::make_pair(7, 1));
  EXPECT_EQ(ctrl_->LineIndex(1), 6);
  EXPECT_EQ(ctrl_->GetTextRangeChars(7, 10), L"日本語");
}

TEST_F(RichEditUiTest, CharacterCountFollowsEditsUndoAndRedo) {
  SetText(L"日本\nab");
  EXPECT_EQ(ctrl_->GetTextLengthChars(), 5);
  EXPECT_EQ(ctrl_->GetCharCountCrLf(), 6);  // a line break counts two
  // Takes out two characters, 本 and the break, and puts in six: 5 - 2 + 6 = 9. The two new breaks
  // count double in the other form, which gives 11.
  ctrl_->ReplaceRangeChars(1, 3, L"語\n\nxyz");
  EXPECT_EQ(ctrl_->GetText().ToStdWstring(), L"日語\n\nxyzab");
  EXPECT_EQ(ctrl_->GetTextLengthChars(), 9);
  EXPECT_EQ(ctrl_->GetCharCountCrLf(), 11);
  // One Undo brings back all five characters, so taking out and putting in must form a single undo
  // step.
  ctrl_->Undo();
  EXPECT_EQ(ctrl_->GetTextLengthChars(), 5);
  ctrl_->Redo();
  EXPECT_EQ(ctrl_->GetTextLengthChars(), 9);
  ctrl_->SetSel(0, -1);
  ctrl_->ReplaceSelection("");
  EXPECT_EQ(ctrl_->GetTextLengthChars(), 0);
  EXPECT_EQ(ctrl_->GetCharCountCrLf(), 0);
  // Positions after a multi-byte character map back and forth.
  SetText(L"日本語\nabc");
  // Seven characters take 13 bytes here. The loop includes 7, the position after the last
  // character. Character 4 follows three characters of three bytes and a break: 3 * 3 + 1 = 10.
  for (long i = 0; i <= 7; ++i) EXPECT_EQ(ctrl_->CharFromPos(ctrl_->PosFromChar(i)), i);
  EXPECT_EQ(ctrl_->PosFromChar(4), 10);
}

TEST_F(RichEditUiTest, ScrollToLastLineInBothForms) {
  SetText(Lines(100));
  // -1 stands for the last line, which is brought to the top of the view even though nothing
  // follows it.
  ctrl_->ScrollToLine(-1);
  EXPECT_EQ(ctrl_->GetFirstVisibleLine(), 99);
  EXPECT_EQ(ctrl_->GetCurrentPos(), ctrl_->PositionFromLine(99));  // the editor's form

  // Back to the top first, so that the second call has to scroll again. With the flag off, the
  // caret goes to the end of the text and not to the start of the last line.
  ctrl_->ScrollToLine(0);
  ctrl_->m_scrollCaretToLineStart = false;  // the dialog library's form
  ctrl_->ScrollToLine(-1);
  EXPECT_EQ(ctrl_->GetFirstVisibleLine(), 99);
  EXPECT_EQ(ctrl_->GetCurrentPos(), ctrl_->GetLength());
}

TEST_F(RichEditUiTest, FindPlainAndRegex) {
  SetText(L"LIN P1\n日本 lin ab\nxx ab");
  // A search starts at the first number of the range; -1 as the second means the end of the text.
  // Without FR_DOWN it runs upwards, so the range is given from high to low. In characters, LIN is
  // at 0, P at 4, lin at 10 and the two ab at 14 and 20.
  struct {
    const char* name;
    unsigned long flags;
    bool regex;
    CHARRANGE range;
    const wchar_t* text;
    long found;
    long end;
  } cases[] = {
      {"plain_down_case_ignored", FR_DOWN, false, {1, -1}, L"lin", 10, 13},
      {"plain_down_match_case", FR_DOWN | FR_MATCHCASE, false, {0, -1}, L"lin", 10, 13},
      {"plain_up", 0, false, {13, 0}, L"lin", 10, 13},
      {"plain_whole_word", FR_DOWN | FR_WHOLEWORD, false, {0, -1}, L"P", -1, -1},
      {"regex_down", FR_DOWN, true, {7, -1}, L"a(b)", 14, 16},
      {"regex_up_nearest", 0, true, {22, 0}, L"ab", 20, 22},
      {"regex_up_from_line_start", 0, true, {17, 0}, L"ab", 14, 16},
      {"regex_up_from_text_start", 0, true, {0, 0}, L"lin", -1, -1},
      {"regex_bad_pattern", FR_DOWN, true, {0, -1}, L"(", -1, -1},
      {"regex_after_last_match", FR_DOWN, true, {21, -1}, L"ab", -1, -1},
      {"regex_whole_word_ignored", FR_DOWN | FR_WHOLEWORD, true, {0, -1}, L"P", 4, 5},
  };
  for (const auto& c : cases) {
    // -7 is no position in the text, so a hit that left chrgText unfilled would fail the checks.
    FINDTEXTEXW find{c.range, c.text, {-7, -7}};
    EXPECT_EQ(ctrl_->FindText(c.flags, c.regex, find), c.found) << c.name;
    if (c.found >= 0) {
      EXPECT_EQ(find.chrgText.cpMin, c.found) << c.name;
      EXPECT_EQ(find.chrgText.cpMax, c.end) << c.name;
    }
  }
}

TEST_F(RichEditUiTest, SelectionStackBoldAndColour) {
  SetText(L"abc def ghi");
  ctrl_->SetSel(1, 2);
  ctrl_->PushSelection();
  ctrl_->SetSel(4, 7);
  ctrl_->SetSelectionColor(Rgb(255, 0, 0));
  // Bold must be added to the colour already there and not replace it. Character 4 stays red only,
  // 5 and 6 become red and bold, 7 to 9 bold only, and 10 is outside, as the end is not included.
  ctrl_->SetBold(5, 10);  // bold over coloured and plain text
  ctrl_->PopSelection();
  long start = 0;
  long end = 0;
  ctrl_->GetSel(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 2);
  EXPECT_TRUE(ctrl_->HasSelection());
  ctrl_->PopSelection();  // nothing left: no change
  // GetStyleAt takes byte positions; the text is plain ASCII, so they equal the character
  // positions used above.
  const int plain = ctrl_->GetStyleAt(0);
  const int red = ctrl_->GetStyleAt(4);
  const int redBold = ctrl_->GetStyleAt(5);
  const int bold = ctrl_->GetStyleAt(8);
  EXPECT_EQ(ctrl_->StyleGetForeground(red), *wxRED);
  EXPECT_FALSE(ctrl_->StyleGetBold(red));
  EXPECT_EQ(ctrl_->StyleGetForeground(redBold), *wxRED);
  EXPECT_TRUE(ctrl_->StyleGetBold(redBold));
  EXPECT_TRUE(ctrl_->StyleGetBold(bold));
  EXPECT_EQ(ctrl_->StyleGetForeground(bold), ctrl_->StyleGetForeground(plain));
  EXPECT_EQ(ctrl_->GetStyleAt(10), plain);
  ctrl_->CollapseSelection(true);
  EXPECT_FALSE(ctrl_->HasSelection());
}

TEST_F(RichEditUiTest, UnknownFaceIsKeptButDrawnMonospace) {
  ctrl_->SetFontName(L"Consolas");
  // The name asked for is kept apart from the face drawn, so a later change of size does not lose
  // it.
  EXPECT_EQ(ctrl_->GetFontFaceName(), L"Consolas");
  EXPECT_EQ(ctrl_->StyleGetFaceName(0), "Monospace");
  ctrl_->SetFontPointSize(14);
  EXPECT_EQ(ctrl_->GetFontPointSize(), 14);
  EXPECT_EQ(ctrl_->GetFontFaceName(), L"Consolas");
}

TEST_F(RichEditUiTest, ScreenshotWithGutterJapaneseAndStyledRange) {
  ctrl_->SetFontName(L"Consolas");
  ctrl_->SetFontPointSize(11);
  ctrl_->SetLineSpacing(22);
  ctrl_->SetLineNumberDigits(5);
  SetText(L"&ACCESS RVP\nDEF main( )\n  ; 溶接開始 スポット\n  PTP HOME Vel=100 % DEFAULT\n"
          L"  LIN P1 Vel=2 m/s CPDAT1\nEND");
  // The range crosses lines: it starts inside "main" and ends after the semicolon of the third
  // line. The selection below starts at 開 and takes in that line's break.
  ctrl_->SetBold(18, 27);
  ctrl_->SetSel(30, 38);
  ctrl_->SetSelectionColor(Rgb(0, 0, 255));
  ctrl_->SetSelectionBold();
  // An empty selection at the start keeps the highlight from covering the colours in the picture.
  ctrl_->SetSel(0, 0);
  test::PumpUntilShown(ctrl_);
  EXPECT_TRUE(test::SaveScreenshot(ctrl_, test::ShotDir() / "rich_edit_ctrl.png"));
}

}  // namespace
}  // namespace qorm::mfc
