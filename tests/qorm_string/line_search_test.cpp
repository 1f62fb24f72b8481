/*
 * Runs regex searches over a text held as separate lines and checks the line, column and length of
 * the hit. A table of cases feeds one parameterised test: an in-memory line source cuts the text
 * into lines, the search pulls lines from it, and the result is compared with the expected match.
 * A separate test reads the source's fetch counter to see that the search stops pulling lines once
 * it has a hit.
 */
#include "libQorm/string/line_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_table.h"

using namespace qorm::string;

namespace {

// Lines of a text cut at every '\n'.
class TextLines : public LineSource {
 public:
  // The piece is stored before the end test, so the part after the last '\n' is kept too. A text
  // without '\n' gives one line, an empty text gives one empty line, and a trailing '\n' adds an
  // empty last line.
  explicit TextLines(const std::wstring& text) {
    std::size_t begin = 0;
    for (;;) {
      std::size_t end = text.find(L'\n', begin);
      lines_.push_back(text.substr(begin, end == std::wstring::npos ? end : end - begin));
      if (end == std::wstring::npos) break;
      begin = end + 1;
    }
  }
  int LineCount() const override { return static_cast<int>(lines_.size()); }
  std::wstring LineText(int line) const override {
    ++fetched;
    // at() throws for a line number outside the text, also for a negative one after the cast, so a
    // search that runs past the lines fails its test.
    return lines_.at(static_cast<std::size_t>(line));
  }
  // Mutable because LineText is const but still has to count its calls.
  mutable int fetched = 0;

 private:
  std::vector<std::wstring> lines_;
};

struct SearchCase {
  const char* name;
  std::wstring text;
  const wchar_t* pattern;
  LineSearchRange range;
  bool matchCase;
  // Rows with {} expect a default LineMatch, the result when nothing is found.
  LineMatch expected;
};

constexpr bool kDown = true;
constexpr bool kUp = false;

// An upward search as the find-previous command asks: from a place back to the text start.
LineSearchRange Up(int line, int col) {
  return {line, col, 0, 0, kUp};
}
// A downward search to the end of the text.
LineSearchRange Down(int line, int col) {
  return {line, col, -1, -1, kDown};
}

// Columns count from 0. An upward search takes only matches that begin before the start column: in
// "ab ab ab" the hit from column 6 is column 3, and from column 8 it is column 6. Anchors refer to
// the real line and not to the start column, so "^ab" from column 2 of "abab" finds nothing. An
// explicit end column of 2 shuts out the match at column 3.
const SearchCase kSearch[] = {
    {"down_from_mid_line", L"ab ab\nab", L"ab", Down(0, 1), false, {0, 3, 2}},
    {"down_to_next_line", L"ab x\nzz ab", L"ab", Down(0, 1), false, {1, 3, 2}},
    {"down_past_last_match_on_last_line", L"ab\nxx ab yy", L"ab", Down(1, 4), false, {}},
    {"down_before_match_on_last_line", L"ab\nxx ab yy", L"ab", Down(1, 2), false, {1, 3, 2}},
    {"down_from_end_of_one_line", L"xx ab", L"ab", Down(0, 5), false, {}},
    {"up_from_column_0_of_line_0", L"ab", L"ab", Up(0, 0), false, {}},
    {"bad_pattern", L"a(b", L"(", Down(0, 0), false, {}},
    {"up_leftmost_match_is_not_found_again", L"xx ab", L"ab", Up(0, 3), false, {}},
    {"up_takes_nearest_match", L"ab ab ab", L"ab", Up(0, 6), false, {0, 3, 2}},
    {"up_from_line_end", L"ab ab ab", L"ab", Up(0, 8), false, {0, 6, 2}},
    {"up_from_end_of_one_line", L"xx ab", L"ab", Up(0, 5), false, {0, 3, 2}},
    {"up_from_column_0_takes_last_match_of_line_before", L"ab ab\ncd", L"ab", Up(1, 0), false,
     {0, 3, 2}},
    {"up_over_lines_to_the_first", L"ab\nxx\nyy", L"ab", Up(2, 1), false, {0, 0, 2}},
    {"caret_does_not_fire_mid_line", L"COMMENT COMMENT", L"(^\\s*)COMMENT", Down(0, 7), false,
     {}},
    {"caret_ab_from_column_2", L"abab", L"^ab", Down(0, 2), false, {}},
    {"word_start_does_not_fire_mid_word", L"abab", L"\\bab", Down(0, 2), false, {}},
    {"caret_at_line_start", L"x\n  COMMENT", L"(^\\s*)COMMENT", Down(0, 1), false, {1, 0, 9}},
    {"long_last_line_past_column_9999", L"x\n" + std::wstring(10500, L'y') + L"ab", L"ab",
     Down(0, 0), false, {1, 10500, 2}},
    {"explicit_end_column_bounds_end_line", L"x\nyy ab", L"ab", {0, 0, 1, 2, kDown}, false, {}},
    {"case_ignored", L"LIN", L"lin", Down(0, 0), false, {0, 0, 3}},
    {"case_matched", L"LIN", L"lin", Down(0, 0), true, {}},
    {"empty_match_at_line_end", L"a\nb", L"$", Down(0, 0), false, {0, 1, 0}},
    {"group_reference_pattern", L"aa bb", L"(b)\\1", Down(0, 0), false, {0, 3, 2}},
};

class SearchTable : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchTable, MatchLineColumnLength) {
  const SearchCase& c = GetParam();
  TextLines lines(c.text);
  LineMatch m = RegexFindInLines(lines, c.pattern, c.range, c.matchCase);
  EXPECT_EQ(m.line, c.expected.line);
  EXPECT_EQ(m.column, c.expected.column);
  EXPECT_EQ(m.length, c.expected.length);
}

INSTANTIATE_TEST_SUITE_P(LineSearch, SearchTable, ::testing::ValuesIn(kSearch),
                         CaseName<SearchCase>);

TEST(LineSearch, FetchesLinesOnlyUpToTheMatch) {
  std::wstring text = L"ab";
  for (int i = 0; i < 1000; ++i) text += L"\nzz";
  TextLines lines(text);
  EXPECT_EQ(RegexFindInLines(lines, L"ab", Down(0, 0), false).line, 0);
  EXPECT_EQ(lines.fetched, 1);
}

}  // namespace
