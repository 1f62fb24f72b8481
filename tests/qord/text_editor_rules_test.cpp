// The text editor's rules without a window: go to line, where the caret starts, the font
// steps, the find ranges, and the lines as one text.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "libQord/text_editor_rules.h"

namespace qord {
namespace {

// Checks the editor's position, font size, search range and line functions on plain values, with
// no editor opened. Lines, columns and positions are zero-based throughout, except for the line
// number a user types, which starts at 1. Most cases sit at or beyond a limit, where the result
// has to stay within the text or the usable sizes.
TEST(TextEditorRules, GoToLine) {
  struct Case {
    const wchar_t* entry;
    int lines;
    int target;
  };
  // The number typed is lowered by one and held within the lines: 5x reads as 5 and gives 4, 99 of
  // 10 gives 9. Text without a number goes to the first line, and so does any entry when there are
  // no lines.
  const Case cases[] = {
      {L"0", 10, 0},  {L"1", 10, 0}, {L"", 10, 0},  {L"abc", 10, 0}, {L"-3", 10, 0},
      {L"99", 10, 9}, {L"5x", 10, 4}, {L"2", 10, 1}, {L"10", 10, 9},   {L"3", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GoToLineTarget(c.entry, c.lines), c.target) << c.entry << " in " << c.lines;
  }
}

TEST(TextEditorRules, StartCaret) {
  const std::wstring text = L"abc\nde\nfghij";  // lines start at 0, 4 and 7; 12 characters
  struct Case {
    const char* name;
    int line;
    int column;
    long position;
  };
  const Case cases[] = {
      {"inside", 1, 1, 5},
      {"column_past_its_line_runs_on", 0, 5, 5},
      {"last_line_end", 2, 5, 12},
      {"past_the_text_gives_its_end", 2, 40, 12},
      {"line_past_the_end_gives_the_text_end", 7, 0, 12},
      {"negative_line_counts_as_0", -2, 1, 1},
      {"negative_column_counts_as_0", 1, -4, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartCaretPosition(text, c.line, c.column), c.position) << c.name;
  }
  EXPECT_EQ(StartCaretPosition(L"", 0, 0), 0);
  EXPECT_EQ(LineStartIndex(text, 3), -1);
}

TEST(TextEditorRules, FontSteps) {
  int size = 10;
  // Nine steps reach 1, and the other three must leave it there.
  for (int i = 0; i < 12; ++i) size = SmallerFontSize(size);
  EXPECT_EQ(size, 1) << "10 down to 1 stays 1";
  EXPECT_EQ(LargerFontSize(1), 2);
  EXPECT_EQ(LargerFontSize(400), 401) << "larger has no limit";
  // One more would overflow an int, so the largest size stays as it is.
  EXPECT_EQ(LargerFontSize(INT_MAX), INT_MAX);
  EXPECT_EQ(UsableFontSize(0), 1);
  EXPECT_EQ(UsableFontSize(-7), 1);
  EXPECT_EQ(UsableFontSize(14), 14);
}

TEST(TextEditorRules, FindRanges) {
  // Down runs from the selection's end to the end of the text, up from its start back to 0, so a
  // match that is already selected is not found again.
  EXPECT_EQ(FindDialogRange(true, 3, 5, 20), (FindRange{5, 20, true}));
  EXPECT_EQ(FindDialogRange(false, 3, 5, 20), (FindRange{3, 0, false}));
  EXPECT_EQ(FindNextRange(5, 20), (FindRange{5, 20, true})) << "F3 searches down always";
  EXPECT_EQ(FindPreviousRange(3), (FindRange{3, 0, false}));
}

TEST(TextEditorRules, LinesToTextAndBack) {
  EXPECT_EQ(JoinEditorLines({L"a", L"b", L"c"}), L"a\nb\nc");
  EXPECT_EQ(SplitEditorText(L"a\nb\nc"), (std::vector<std::wstring>{L"a", L"b", L"c"}));
  // An empty text is still one empty line, so joining no lines and splitting again gives one line,
  // not none.
  EXPECT_EQ(SplitEditorText(L""), (std::vector<std::wstring>{L""}));
  // A break inside a line becomes a real line break, so two lines come back as three.
  EXPECT_EQ(SplitEditorText(JoinEditorLines({L"x\ny", L""})),
            (std::vector<std::wstring>{L"x", L"y", L""}));
  EXPECT_EQ(JoinEditorLines({}), L"");
}

}  // namespace
}  // namespace qord
