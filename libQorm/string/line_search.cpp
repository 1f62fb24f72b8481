#include "libQorm/string/line_search.h"

#include <algorithm>
#include <exception>

#include "libQorm/string/regex_cache.h"

namespace qorm::string {
namespace {

using Match = boost::match_results<std::wstring::const_iterator>;

// The bounds a match on one line must keep.
struct LineRule {
  bool isStart = false;
  bool isEnd = false;  // the end line when it is not the start line
  int startCol = 0;
  int endCol = 0;
};

// The first match at or after column `from`, with the text before `from` visible to '^' and
// "\b". False when there is none.
bool SearchFrom(const std::wstring& text, int from, const boost::wregex& re, int& t, int& n) {
  Match m;
  auto flags = boost::match_default;
  // '^' is compiled as "start of the searched text": match_not_bob keeps it from firing at a
  // resumed search's start, match_prev_avail lets "\b" see the character before.
  if (from > 0) flags |= boost::match_prev_avail | boost::match_not_bob;
  if (!boost::regex_search(text.begin() + from, text.end(), m, re, flags)) return false;
  t = static_cast<int>(m[0].first - text.begin());
  n = static_cast<int>(m[0].length());
  return true;
}

LineMatch SearchDown(const std::wstring& text, int line, const boost::wregex& re,
                     const LineRule& rule) {
  const int length = static_cast<int>(text.size());
  int c = rule.isStart ? rule.startCol : 0;
  int t = 0;
  int n = 0;
  while (c <= length && SearchFrom(text, c, re, t, n)) {
    if (!rule.isEnd || rule.endCol == 0 || t <= rule.endCol) return {line, t, n};
    if (n == 0) break;
    c = t + n;
  }
  return {};
}

// Upwards the nearest acceptable match is the one with the largest column, so every match
// of the line is looked at (an empty one moves the search on by one character).
LineMatch SearchUp(const std::wstring& text, int line, const boost::wregex& re,
                   const LineRule& rule) {
  const int length = static_cast<int>(text.size());
  LineMatch best;
  int c = 0;
  int t = 0;
  int n = 0;
  while (c <= length && SearchFrom(text, c, re, t, n)) {
    if (rule.isStart && t >= rule.startCol) break;  // later matches only lie further right
    if (!rule.isEnd || rule.endCol == 0 || t >= rule.endCol) best = {line, t, n};
    c = n == 0 ? t + 1 : t + n;
  }
  return best;
}

}  // namespace

LineMatch RegexFindInLines(const LineSource& lines, std::wstring_view pattern,
                           const LineSearchRange& range, bool matchCase) {
  const auto re = detail::CompiledRegex(pattern, matchCase);
  const int count = lines.LineCount();
  if (!re || count <= 0) return {};
  try {
    int startLine = std::clamp(range.startLine, 0, count - 1);
    int startCol = std::max(range.startCol, 0);
    const int endLine = range.endLine < 0 ? count - 1 : std::min(range.endLine, count - 1);
    const bool down = startLine < endLine || (startLine == endLine && range.down);
    std::wstring text = lines.LineText(startLine);
    if (down) {
      if (startLine == endLine && startCol > static_cast<int>(text.size()) - 1) return {};
    } else if (startCol == 0) {
      // From the start of a line upwards: from the end of the line before.
      if (startLine == 0) return {};
      --startLine;
      text = lines.LineText(startLine);
      startCol = static_cast<int>(text.size());
    }
    if (!down && startLine < endLine) return {};

    const int step = down ? 1 : -1;
    for (int line = startLine;; line += step) {
      if (line != startLine) text = lines.LineText(line);
      LineRule rule;
      rule.isStart = line == startLine;
      rule.isEnd = line == endLine && !rule.isStart;
      rule.startCol = startCol;
      if (rule.isEnd) {
        rule.endCol = range.endCol < 0 ? static_cast<int>(text.size()) : range.endCol;
      }
      const LineMatch match = down ? SearchDown(text, line, *re, rule)
                                   : SearchUp(text, line, *re, rule);
      if (match.found() || line == endLine) return match;
    }
  } catch (const std::exception&) {
    return {};  // a match that grows too complex
  }
}

}  // namespace qorm::string
