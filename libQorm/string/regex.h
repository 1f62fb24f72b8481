// Case-insensitive regular expressions (ECMAScript grammar) over wide texts, with a cache.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorm::string {

// The result of a search: the matched text, its position in the searched text (-1 when
// nothing matched) and its length (0 when nothing matched).
struct RegexResult {
  std::wstring text;
  int position = -1;
  int length = 0;
};

// Patterns use the ECMAScript grammar and ignore case; '^' and '$' match only at the ends of
// the text and '.' does not match a line end. Compiled patterns are kept in a cache of
// bounded size, so calling these per line of a big file compiles each pattern once.
//
// An invalid pattern, or a pattern whose matching grows too complex for the text (it would
// take exponential time or too much memory), is not an exception: it gives the no-match
// result of each function.

// The first match anywhere in the text (a search, not a whole-text match).
RegexResult RegexFind(std::wstring_view text, std::wstring_view pattern);

// The same search, ignoring case only when `matchCase` is false.
RegexResult RegexFind(std::wstring_view text, std::wstring_view pattern, bool matchCase);

// The text with every match of the pattern (ignoring case) replaced by `replacement` in the
// ECMAScript format ("$&" the match, "$1" a group, "$$" a dollar). An invalid pattern or a
// match that grows too complex gives an empty text, so pass fixed patterns only: a caller
// that assigns the result of a user's pattern would lose the text.
std::wstring RegexReplace(std::wstring_view text, std::wstring_view pattern,
                          std::wstring_view replacement);

// The same replacement for a user's pattern, ignoring case only when `matchCase` is false:
// the result goes to `out`. Returns false, leaving `out` as it was, when the pattern does not
// compile or a match grows too complex, so the caller keeps its text.
bool RegexReplace(std::wstring_view text, std::wstring_view pattern,
                  std::wstring_view replacement, bool matchCase, std::wstring& out);

// True when RegexFind finds a match.
bool RegexSearch(std::wstring_view text, std::wstring_view pattern);

// True when the whole text matches; `groups` is then emptied and filled with every
// sub-match in order (0 is the whole match, an unmatched group an empty text). On no match
// or an error returns false and leaves `groups` as it was.
bool RegexMatchGroups(std::wstring_view text, std::wstring_view pattern,
                      std::vector<std::wstring>& groups);

// The sub-match at `index` after a successful whole-text match; empty when the text does
// not match or the index is not below the number of sub-matches.
std::wstring RegexGetGroup(std::wstring_view text, std::wstring_view pattern, int index);

}  // namespace qorm::string
