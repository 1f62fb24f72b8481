// The text editor dialog without its window: the line a go-to-line entry reaches, where the
// caret starts, the font-size steps, the ranges the find commands search, and the lines
// handed in and out as one text. Positions count characters of the text the control holds,
// whose lines end with "\n".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qord {

// The lines joined with "\n", without a line break after the last one.
std::wstring JoinEditorLines(const std::vector<std::wstring>& lines);

// The control's text as lines, split at every "\n". An empty text gives one empty line; a
// line handed in with "\n" inside comes back as two lines.
std::vector<std::wstring> SplitEditorText(std::wstring_view text);

// The line a go-to-line entry reaches in a text of `line_count` lines: n is the number at
// the start of `entry` (0 without one), at most the line count; line 0 for n below 2, else
// n - 1.
int GoToLineTarget(std::wstring_view entry, int line_count);

// The index of the first character of line `line` in `text`; -1 for a line the text does
// not have (the control's answer).
long LineStartIndex(std::wstring_view text, int line);

// Where the caret starts: the start of line `line` plus `column` (a column past its line
// runs on into the next lines), the end of the text when that is not inside it or when the
// text has no such line. A negative line or column counts as 0.
long StartCaretPosition(std::wstring_view text, int line, int column);

// The font-size commands: one point smaller, but never below 1 (a font needs a size); one
// point larger without a limit (short of the int's range). A stored size below 1 is used as 1.
int SmallerFontSize(int size);
int LargerFontSize(int size);
int UsableFontSize(int stored);

// A stretch of the text to search, and in which direction.
struct FindRange {
  long from = 0;
  long to = 0;
  bool down = true;  // the control's FR_DOWN
  bool operator==(const FindRange&) const = default;
};

// The find dialog's search from the selection [selection_start, selection_end): downwards
// from its end to the end of the text, else upwards from its start to 0.
FindRange FindDialogRange(bool down, long selection_start, long selection_end, long text_length);
// Find next: downwards from the selection's end, whatever the direction option says.
FindRange FindNextRange(long selection_end, long text_length);
// Find previous: upwards from the selection's start to 0.
FindRange FindPreviousRange(long selection_start);

}  // namespace qord
