/*
 * Holds the editor's text, caret, font-size and search-range arithmetic as functions without
 * state, so each result depends on the arguments alone. StartCaretPosition builds on
 * LineStartIndex, and FindDialogRange picks one of the two other range functions.
 */
#include "libQord/text_editor_rules.h"

#include <algorithm>
#include <climits>

#include "libQorm/string/number.h"

namespace qord {

std::wstring JoinEditorLines(const std::vector<std::wstring>& lines) {
  // Counts one line break per line, one more than is written: \"ab\" and \"c\" reserve 5
  // characters and use 4.
  std::size_t size = lines.size();
  for (const std::wstring& line : lines) size += line.size();
  std::wstring text;
  text.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += L'\n';
    text += lines[i];
  }
  return text;
}

std::vector<std::wstring> SplitEditorText(std::wstring_view text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(L'\n', start);
    lines.emplace_back(text.substr(start, end == std::wstring_view::npos ? end : end - start));
    if (end == std::wstring_view::npos) break;
    // May equal the text's length after a final line break; the next pass then adds an empty last
    // line, so \"a\\n\" gives \"a\" and \"\".
    start = end + 1;
  }
  return lines;
}

int GoToLineTarget(std::wstring_view entry, int line_count) {
  // Entry 12 in a text of 10 lines is cut to 10 and gives index 9.
  const int n = std::min(qorm::string::TextToInt(entry), line_count);
  return n < 2 ? 0 : n - 1;
}

long LineStartIndex(std::wstring_view text, int line) {
  if (line < 0) return -1;
  std::size_t start = 0;
  for (int i = 0; i < line; ++i) {
    const std::size_t end = text.find(L'\n', start);
    if (end == std::wstring_view::npos) return -1;
    start = end + 1;
  }
  return static_cast<long>(start);
}

long StartCaretPosition(std::wstring_view text, int line, int column) {
  const long length = static_cast<long>(text.size());
  const long start = LineStartIndex(text, std::max(line, 0));
  if (start < 0) return length;
  const long position = start + std::max(column, 0);
  return position < length ? position : length;
}

int SmallerFontSize(int size) {
  return size > 1 ? size - 1 : 1;
}

int LargerFontSize(int size) {
  // The INT_MAX test keeps the addition from overflowing; a negative size counts as 0 and becomes
  // 1.
  return size < INT_MAX ? std::max(size, 0) + 1 : INT_MAX;
}

int UsableFontSize(int stored) {
  return std::max(stored, 1);
}

FindRange FindDialogRange(bool down, long selection_start, long selection_end, long text_length) {
  return down ? FindNextRange(selection_end, text_length) : FindPreviousRange(selection_start);
}

FindRange FindNextRange(long selection_end, long text_length) {
  return {selection_end, text_length, true};
}

FindRange FindPreviousRange(long selection_start) {
  return {selection_start, 0, false};
}

}  // namespace qord
