// The list, join, replace, code-page and regular-expression helpers of the program editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libQorm/string/code_page.h"
#include "libQorm/string/regex.h"
#include "libQorm/string/string_helpers.h"
#include "tests/support/case_table.h"

using namespace qorm::string;

namespace {

// Parsing replaces what the vector held and returns the number of items. An empty item counts as
// 0, but an empty text gives no items at all.
TEST(EditorStrings, IntListsAndLines) {
  std::vector<int> values{9};
  EXPECT_EQ(ParseIntList(values, L"1,,3"), 3);
  EXPECT_EQ(values, (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(JoinIntList(values), L"1,0,3");
  // A number is read as far as its digits go: "x7" gives 0 and "12abc" gives 12. The comma at the
  // end adds a last, empty item.
  ParseIntList(values, L"-2,x7,12abc,");
  EXPECT_EQ(values, (std::vector<int>{-2, 0, 12, 0}));
  EXPECT_EQ(ParseIntList(values, L""), 0);
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(JoinIntList({}), L"");
  EXPECT_EQ(JoinLines({L"only"}), L"only");
  EXPECT_EQ(JoinLines({L"a", L"", L"b"}), L"a\n\nb");
  EXPECT_EQ(JoinLines({}), L"");
}

TEST(EditorStrings, ReplaceTextLeftToRightWithoutOverlap) {
  // The replacement is the four characters \x3b, not a semicolon, so this call and the next one
  // undo each other.
  EXPECT_EQ(ReplaceText(L"a;b;", L";", L"\\x3b"), L"a\\x3bb\\x3b");
  EXPECT_EQ(ReplaceText(L"a\\x3bb\\x3b", L"\\x3b", L";"), L"a;b;");
  // The match at the start uses up two letters, and the single a left over no longer matches.
  EXPECT_EQ(ReplaceText(L"aaa", L"aa", L"b"), L"ba");
  EXPECT_EQ(ReplaceText(L"a\r\nb\r", L"\r", L""), L"a\nb");
  // An empty search text matches nothing, so the text comes back unchanged.
  EXPECT_EQ(ReplaceText(L"ab", L"", L"x"), L"ab");
  EXPECT_EQ(ReplaceText(L"aa", L"a", L"aa"), L"aaaa");  // the replacement is not searched again
}

// The expected bytes are CP932, so the process's legacy code page must not have been left changed.
// U+32FF becomes a blank instead of a question mark, and conversion ends at an embedded null
// character.
TEST(EditorStrings, ToAnsi) {
  EXPECT_EQ(ToAnsi(L"a\u32FFb"), "a b");
  EXPECT_EQ(ToAnsi(L"\u65E5\u672C"), "\x93\xFA\x96\x7B");
  EXPECT_EQ(ToAnsi(std::wstring(L"a\0b", 3)), "a");
  EXPECT_EQ(ToAnsi(L""), "");
}

struct UnencodableCase {
  const char* name;
  std::wstring text;
  std::ptrdiff_t index;
};

// The index counts wide characters from 0, and -1 means the whole text can be encoded. U+FFFD in
// the input counts as unencodable itself, so it is reported when it comes before the emoji.
const UnencodableCase kUnencodable[] = {
    {"all_cp932", L"\uFF81\uFF6E\uFF78\uFF7E\uFF9D\u65E5\u672C abc\u3000", -1},
    {"empty", L"", -1},
    {"emoji_at_2", L"ab\U0001F600", 2},
    {"replacement_char_counts", L"ab\uFFFDc", 2},
    {"first_of_two", L"\u65E5\U0001F600\uFFFD", 1},
    {"replacement_before_emoji", L"\uFFFD\U0001F600", 0},
};

class Unencodable : public ::testing::TestWithParam<UnencodableCase> {};

TEST_P(Unencodable, IndexOfTheFirst) {
  EXPECT_EQ(FindUnencodableAnsi(GetParam().text), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(EditorStrings, Unencodable, ::testing::ValuesIn(kUnencodable),
                         CaseName<UnencodableCase>);

TEST(EditorStrings, FindUnencodableAnsiOverLongText) {
  std::wstring text(100000, L'\u65E5');
  EXPECT_EQ(FindUnencodableAnsi(text), -1);
  // One bad character deep inside a long text has to be reported at its exact position.
  text[77777] = 0x1F600;
  EXPECT_EQ(FindUnencodableAnsi(text), 77777);
}

// In the replacement, $1 stands for the first group and $& for the whole match, so replacing b by
// $&$& doubles it.
TEST(EditorStrings, RegexReplaceIgnoresCase) {
  EXPECT_EQ(RegexReplace(L"AbA", L"a", L"x"), L"xbx");
  EXPECT_EQ(RegexReplace(L"a1b22", L"(\\d+)", L"<$1>"), L"a<1>b<22>");
  EXPECT_EQ(RegexReplace(L"...L P[1]", L"^\\.*", L""), L"L P[1]");
  EXPECT_EQ(RegexReplace(L"ab", L"b", L"$&$&"), L"abb");
  EXPECT_EQ(RegexReplace(L"keep", L"(", L"x"), L"");  // invalid pattern: empty text
}

TEST(EditorStrings, RegexFindWithAndWithoutCase) {
  // The third argument true makes case count: the A at 1 is passed over and the a at 3 is found.
  RegexResult r = RegexFind(L"xABa", L"a", true);
  EXPECT_EQ(r.position, 3);
  EXPECT_EQ(r.text, L"a");
  r = RegexFind(L"xABa", L"a", false);
  EXPECT_EQ(r.position, 1);
  EXPECT_EQ(r.text, L"A");
  EXPECT_EQ(RegexFind(L"xABa", L"a").position, 1);  // the landed form ignores case
  // The two kinds of the same pattern are cached apart.
  EXPECT_EQ(RegexFind(L"XAB", L"b", true).position, -1);
  EXPECT_EQ(RegexFind(L"XAB", L"b", false).position, 2);
  // An invalid pattern gives the same result as no match, so callers cannot tell the two apart by
  // the position.
  r = RegexFind(L"abc", L"[", true);
  EXPECT_EQ(r.position, -1);
  EXPECT_EQ(r.length, 0);
  EXPECT_EQ(r.text, L"");
}

}  // namespace
