/*
 * Checks the regex helpers: finding, testing, reading groups of a whole-text match, and replacing.
 * The find table compares position, length and text of the first match and requires the plain
 * yes-or-no search to agree. The error table sends invalid or very costly patterns through the
 * same functions, which must all report no match and leave the caller's output as it was. One more
 * test runs through hundreds of patterns to put load on the pattern cache.
 */
#include "libQorm/string/regex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qorm::string;

namespace {

struct FindCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* pattern;
  // Is -1 when nothing matches. An empty match is still a hit: "x*" on "abc" gives position 0 with
  // length 0.
  int position;
  int length;
};

// Matching ignores case, for full-width letters too. '^' and '$' hold only at the ends of the
// whole text, not at inner line ends, and '.' does not cross a '\n'. In "X=-12.5,Y" the number
// starts at 2 and is 5 characters long.
const FindCase kFind[] = {
    {"ignores_case", L"lin PTP x", L"ptp", 4, 3},
    {"first_of_several", L"a1 b22 c333", L"\\d+", 1, 1},
    {"number_with_decimals", L"X=-12.5,Y", L"-?\\d+\\.\\d+", 2, 5},
    {"no_match", L"LIN P1", L"circ", -1, 0},
    {"empty_match_at_start", L"abc", L"x*", 0, 0},
    {"full_width_letters_ignore_case", L"\uFF30\uFF34\uFF30", L"\uFF50\uFF54\uFF50", 0, 3},
    {"caret_only_at_text_start", L"a\nb", L"^b", -1, 0},
    {"dollar_only_at_text_end", L"a\nb", L"a$", -1, 0},
    {"dot_stops_at_line_end", L"a\nb", L"a.b", -1, 0},
    {"non_greedy", L"<a><b>", L"<.+?>", 0, 3},
};

class FindTable : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTable, PositionLengthAndText) {
  const auto& c = GetParam();
  RegexResult r = RegexFind(c.text, c.pattern);
  EXPECT_EQ(r.position, c.position);
  EXPECT_EQ(r.length, c.length);
  std::wstring text = c.text;
  // The test for a miss has to come first: -1 would turn into a huge index and make substr throw.
  EXPECT_EQ(r.text, c.position < 0 ? L"" : text.substr(c.position, c.length));
  EXPECT_EQ(RegexSearch(c.text, c.pattern), c.position >= 0);
}

INSTANTIATE_TEST_SUITE_P(Regex, FindTable, ::testing::ValuesIn(kFind),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Regex, WholeTextMatchAndGroups) {
  // Group 0 is the whole match. An index past the last group, or a negative one, gives an empty
  // text.
  EXPECT_EQ(RegexGetGroup(L"LIN P1", L"(\\w+) (\\w+)", 2), L"P1");
  EXPECT_EQ(RegexGetGroup(L"LIN P1", L"(\\w+) (\\w+)", 3), L"");
  EXPECT_EQ(RegexGetGroup(L"LIN P1", L"(\\w+) (\\w+)", -1), L"");
  // A search would find "LIN", but the whole text must match.
  EXPECT_EQ(RegexGetGroup(L"LIN P1 x", L"(\\w+) (\\w+)", 1), L"");

  std::vector<std::wstring> groups;
  ASSERT_TRUE(RegexMatchGroups(L"ptp p2", L"(PTP|LIN) (\\w+)(;.*)?", groups));
  // The optional third group took no part in the match, yet it keeps its place as an empty text,
  // so the indexes of the groups stay fixed. The texts keep the case of the input, not that of the
  // pattern.
  EXPECT_EQ(groups, (std::vector<std::wstring>{L"ptp p2", L"ptp", L"p2", L""}));

  std::vector<std::wstring> kept = {L"kept"};
  EXPECT_FALSE(RegexMatchGroups(L"circ", L"(PTP|LIN) (\\w+)", kept));
  EXPECT_EQ(kept, std::vector<std::wstring>{L"kept"});
}

// The text is a std::wstring and not a pointer because some rows build long inputs. In "(x+x+)+y"
// on 30 x's, plain backtracking would try exponentially many ways to split the x's before it could
// tell that the y is missing.
struct ErrorCase {
  const char* name;
  std::wstring text;
  const wchar_t* pattern;
};

// Invalid patterns and patterns too complex for their input: no exception, no crash, the
// no-match result from every function.
const ErrorCase kErrors[] = {
    {"unbalanced_parenthesis", L"(x)", L"("},
    {"unclosed_class", L"x", L"[a"},
    {"bad_repeat_range", L"aa", L"a{2,1}"},
    {"nothing_to_repeat", L"x", L"*"},
    {"bad_escape_at_end", L"x", L"x\\"},
    {"exponential_backtracking", std::wstring(30, L'x'), L"(x+x+)+y"},
    {"nested_alternation", std::wstring(40, L'a') + L"c", L"(a|aa)*(a|aa)*(a|aa)*b"},
    {"very_long_repeat", std::wstring(200000, L'a'), L"(a|b)*c"},
};

class ErrorTable : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorTable, GivesNoMatch) {
  const auto& c = GetParam();
  RegexResult r = RegexFind(c.text, c.pattern);
  EXPECT_EQ(r.position, -1);
  EXPECT_EQ(r.length, 0);
  EXPECT_EQ(r.text, L"");
  EXPECT_FALSE(RegexSearch(c.text, c.pattern));
  std::vector<std::wstring> groups = {L"kept"};
  EXPECT_FALSE(RegexMatchGroups(c.text, c.pattern, groups));
  // The vector must still hold its one old entry, so a caller cannot take a partial result for
  // groups.
  EXPECT_EQ(groups.size(), 1u);
  EXPECT_EQ(RegexGetGroup(c.text, c.pattern, 0), L"");
}

INSTANTIATE_TEST_SUITE_P(Regex, ErrorTable, ::testing::ValuesIn(kErrors),
                         [](const auto& i) { return std::string(i.param.name); });

// More distinct patterns than the cache holds: results stay right while it starts over.
TEST(Regex, ManyDistinctPatterns) {
  for (int i = 0; i < 600; ++i) {
    // The pattern is in lower case and the text in upper case, so each round also relies on
    // matching that ignores case. The match begins after "x ", at 2.
    std::wstring pattern = L"p" + std::to_wstring(i) + L"\\b";
    std::wstring text = L"x P" + std::to_wstring(i) + L" y";
    ASSERT_EQ(RegexFind(text, pattern).position, 2) << i;
  }
  // Asks again for a pattern from early in the loop, after hundreds of others have been used.
  EXPECT_EQ(RegexFind(L"x P5 y", L"p5\\b").position, 2);
}

}  // namespace

TEST(RegexReplaceChecked, CaseChoiceAndBadPatternKeepsTheText) {
  std::wstring out = L"kept";
  // The flag chooses matching with case: true replaces only "ab", false replaces "Ab" as well.
  // "$&" stands for the matched text, so each hit keeps its own spelling.
  EXPECT_TRUE(RegexReplace(L"Ab ab", L"ab", L"<$&>", true, out));
  EXPECT_EQ(out, L"Ab <ab>");
  EXPECT_TRUE(RegexReplace(L"Ab ab", L"ab", L"<$&>", false, out));
  EXPECT_EQ(out, L"<Ab> <ab>");
  // Reset so that the check below can tell an untouched output from the result of the call before.
  out = L"kept";
  EXPECT_FALSE(RegexReplace(L"Ab", L"(", L"x", false, out));
  EXPECT_EQ(out, L"kept");
}
