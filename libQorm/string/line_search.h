// Regular-expression search over a text seen line by line (the editor control's find).
#pragma once

#include <string>
#include <string_view>

namespace qorm::string {

// A text as lines, each fetched only when the search reaches it: a control or a buffer of
// many megabytes is never copied as a whole.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // Number of lines; at least 1 (an empty text has one empty line).
  virtual int LineCount() const = 0;
  // Line `line` (0-based, below LineCount) as wide text, without CR or LF.
  virtual std::wstring LineText(int line) const = 0;
};

// A place in the text and the length of a match there; line -1 when nothing was found.
struct LineMatch {
  int line = -1;
  int column = -1;
  int length = 0;
  bool found() const { return line >= 0; }
};

// What to search: from (startLine, startCol) towards (endLine, endCol). endLine -1 means the
// last line; endCol -1 means the end of endLine. The search runs downwards when startLine <
// endLine, or when they are equal and `down` is set; otherwise upwards.
struct LineSearchRange {
  int startLine = 0;
  int startCol = 0;
  int endLine = -1;
  int endCol = -1;
  bool down = true;
};

// The regular-expression find of the editor (ECMAScript grammar, case ignored unless
// `matchCase`). Each line is searched as a whole, so '^' and "\b" see the text before the
// start column. Downwards, the first match at or after startCol on the start line is taken
// (and on the end line, when it differs, one that starts at or before endCol); upwards, the
// nearest match before startCol (from column 0, the last match of the line before), and on
// the end line one that starts at or after endCol. A downward search from past the end of a
// one-line range, an upward one from column 0 of line 0, a bad pattern and a match that grows
// too complex all give no match, never an exception.
LineMatch RegexFindInLines(const LineSource& lines, std::wstring_view pattern,
                           const LineSearchRange& range, bool matchCase);

}  // namespace qorm::string
