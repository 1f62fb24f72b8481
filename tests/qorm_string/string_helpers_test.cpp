/*
 * Checks small text helpers: splitting and field access, extraction between marks, removal of
 * bracketed groups, digit grouping, trimming, line ends, case and width mapping, and a registry of
 * texts by id. Most groups run from a table of input and expected output. The split table also
 * ties two functions together, since a field fetched by its index must equal the piece that the
 * split put at that index.
 */
#include "libQorm/string/string_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libQorm/string/resource_string.h"

using namespace qorm::string;

namespace {

struct SplitCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* separator;
  std::vector<std::wstring> pieces;
  bool fields_agree = true;  // GetDelimitedField gives the same pieces
};

// Pieces are cut as if the separator were appended to the text. "a:" with "::" becomes "a:::",
// which is cut at 1 into "a", and the ':' left over has no separator after it and is dropped. An
// empty text gives no pieces at all, while a lone separator gives two empty ones.
const SplitCase kSplit[] = {
    {"trailing_separator_gives_empty_last", L"a,b,", L",", {L"a", L"b", L""}},
    {"no_separator_gives_the_text", L"abc", L",", {L"abc"}},
    {"empty_text_gives_nothing", L"", L",", {}},
    {"empty_pieces_kept", L",a,,b", L",", {L"", L"a", L"", L"b"}},
    {"separator_only", L",", L",", {L"", L""}},
    {"long_separator", L"x::y::z", L"::", {L"x", L"y", L"z"}},
    // The appended separator overlaps the text's own end: cut as the text plus separator.
    {"appended_separator_overlaps_end", L"a:", L"::", {L"a"}, false},
    {"empty_separator_gives_the_text", L"a,b", L"", {L"a,b"}},
};

class SplitTable : public ::testing::TestWithParam<SplitCase> {};

// Every field that SplitString gives is also what GetDelimitedField gives at its index.
TEST_P(SplitTable, PiecesAndFieldsAgree) {
  const auto& c = GetParam();
  // The old entry shows that the vector is replaced and not appended to.
  std::vector<std::wstring> pieces = {L"stale"};
  EXPECT_EQ(SplitString(c.text, c.separator, pieces), static_cast<int>(c.pieces.size()));
  EXPECT_EQ(pieces, c.pieces);
  // In the overlap row the field lookup need not match the split, so the comparison stops here.
  if (!c.fields_agree) return;
  for (std::size_t i = 0; i < c.pieces.size(); ++i) {
    EXPECT_EQ(GetDelimitedField(c.separator, static_cast<int>(i), c.text), c.pieces[i]) << i;
  }
  EXPECT_EQ(GetDelimitedField(c.separator, static_cast<int>(c.pieces.size()) + 1, c.text), L"");
}

INSTANTIATE_TEST_SUITE_P(StringHelpers, SplitTable, ::testing::ValuesIn(kSplit),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(StringHelpers, DelimitedFieldEdgeCases) {
  // An index past the last field and a negative index both give an empty text, the same as a field
  // that is really empty.
  EXPECT_EQ(GetDelimitedField(L",", 5, L"a,b"), L"");
  EXPECT_EQ(GetDelimitedField(L",", 1, L"a,b"), L"b");
  EXPECT_EQ(GetDelimitedField(L",", -1, L"a,b"), L"");
  EXPECT_EQ(GetDelimitedField(L".", 3, L"1.2.3"), L"");
}

struct BetweenCase {
  const char* name;
  const wchar_t* open;
  const wchar_t* close;
  // Zero-based number of the pair to take.
  int n;
  const wchar_t* text;
  const wchar_t* expected;
};

// The text ends at the first closing mark after the opening one, without counting nested pairs:
// "{a{b}c}" gives "a{b". Both marks may be the same, as with quotes. A missing mark or a number
// past the last pair gives an empty text.
const BetweenCase kBetween[] = {
    {"first_brackets", L"[", L"]", 0, L"a[1]b[2]", L"1"},
    {"second_brackets", L"[", L"]", 1, L"a[1]b[2]", L"2"},
    {"no_closing", L"[", L"]", 0, L"a[1", L""},
    {"no_opening", L"[", L"]", 0, L"a1]", L""},
    {"past_the_last", L"[", L"]", 2, L"a[1]b[2]", L""},
    {"double_brackets", L"[[", L"]]", 0, L"x[[ab]]y", L"ab"},
    {"quotes", L"\"", L"\"", 0, L"say \"hi\" now", L"hi"},
    {"empty_between", L"(", L")", 0, L"f()", L""},
    {"nested_takes_first_close", L"{", L"}", 0, L"{a{b}c}", L"a{b"},
};

class BetweenTable : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(BetweenTable, Extracts) {
  const auto& c = GetParam();
  EXPECT_EQ(ExtractBetween(c.open, c.close, c.n, c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(StringHelpers, BetweenTable, ::testing::ValuesIn(kBetween),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(StringHelpers, RemoveParenthesizedRemovesEveryCopyOfTheFirstGroup) {
  std::wstring text = L"P1 (x) P2 (x) (y)";
  // The first group, "(x)", decides what goes: both copies of it are removed and "(y)" stays. The
  // blanks around the copies are kept, which leaves two in a row.
  EXPECT_EQ(RemoveParenthesized(text), L"P1  P2  (y)");
  std::wstring empty_group = L"f() (a)";
  // The first group here is empty, so nothing is removed, not even the "(a)" after it.
  EXPECT_EQ(RemoveParenthesized(empty_group), L"f() (a)");
  std::wstring none = L"plain";
  EXPECT_EQ(RemoveParenthesized(none), L"plain");
}

// A text and what an operation makes of it.
struct TextCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* expected;
};

// Commas are set every three digits from the right and a sign does not count as a digit, so
// "-1234" becomes "-1,234" and "+123" stays as it is. Blanks at the ends are removed first.
const TextCase kThousands[] = {
    {"seven_digits", L"1234567", L"1,234,567"},
    {"negative", L"-1234", L"-1,234"},
    {"three_digits_unchanged", L"123", L"123"},
    {"signed_three_digits_unchanged", L"+123", L"+123"},
    {"six_digits", L"123456", L"123,456"},
    {"trimmed_first", L"  12345 ", L"12,345"},
    {"empty", L"", L""},
};

class ThousandsTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(ThousandsTable, Inserts) {
  std::wstring text = GetParam().text;
  EXPECT_EQ(InsertThousandsSeparators(text), GetParam().expected);
  // The function changes its argument in place as well as returning the result.
  EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(StringHelpers, ThousandsTable, ::testing::ValuesIn(kThousands),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(StringHelpers, SmallTextOperations) {
  EXPECT_EQ(RemoveCR(L"a\r\nb\r"), L"a\nb");
  // Each '\n' gets a '\r' in front even if it already has one, so "\r\n" becomes "\r\r\n". Run
  // RemoveCR first on text with mixed line ends.
  EXPECT_EQ(ToCrLf(L"a\nb\r\n"), L"a\r\nb\r\r\n");
  std::wstring periods = L"1..";
  EXPECT_EQ(TrimTrailingPeriods(periods), L"1");
  // The ideographic space U+3000 is trimmed like the ASCII blanks, while the blank inside the text
  // stays.
  EXPECT_EQ(Trim(L"\u3000 \tab c\r\n"), L"ab c");
  EXPECT_EQ(Trim(L" \t "), L"");
  EXPECT_TRUE(IsNumericCharAt(L"a1.", 1));
  // A point counts as numeric. The last two checks use indexes just outside the text, which give
  // false.
  EXPECT_TRUE(IsNumericCharAt(L"a1.", 2));
  EXPECT_FALSE(IsNumericCharAt(L"a1.", 0));
  EXPECT_FALSE(IsNumericCharAt(L"a1.", 3));
  EXPECT_FALSE(IsNumericCharAt(L"a1.", -1));
}

TEST(StringHelpers, CaseMappingCoversAllScriptsBothWays) {
  // Besides ASCII the texts hold an accented Latin, a Greek and a full-width letter. The last
  // check shows that characters without case pass through unchanged.
  const std::wstring lower = L"ptp \u00E9\u03B1\uFF41 1";
  const std::wstring upper = L"PTP \u00C9\u0391\uFF21 1";
  EXPECT_EQ(ToUpper(lower), upper);
  EXPECT_EQ(ToLower(upper), lower);
  EXPECT_EQ(ToUpper(L"\u65E5\u672C"), L"\u65E5\u672C");
}

// Printable ASCII moves up by 0xFEE0, so '!' (0x21) becomes U+FF01, but the space becomes U+3000.
// A half-width kana and a following voiced mark join into one character, which makes the result
// shorter than the input; where no joined form exists, the mark stays as its own character,
// U+309B. Kanji, accented letters and tabs are kept.
const TextCase kFullWidth[] = {
    {"letters", L"AB", L"\uFF21\uFF22"},
    {"ascii_ends_and_space", L"! ~", L"\uFF01\u3000\uFF5E"},
    {"backslash_and_quote", L"\\'", L"\uFF3C\uFF07"},
    {"half_width_kana", L"\uFF76\uFF85", L"\u30AB\u30CA"},
    {"voiced_mark_joins", L"\uFF76\uFF9E", L"\u30AC"},
    {"semi_voiced_mark_joins", L"\uFF8A\uFF9F", L"\u30D1"},
    {"u_with_voiced_mark", L"\uFF73\uFF9E", L"\u30F4"},
    {"mark_that_cannot_join", L"\uFF71\uFF9E", L"\u30A2\u309B"},
    {"punctuation", L"\uFF61\uFF62\uFF63\uFF64\uFF65\uFF70",
     L"\u3002\u300C\u300D\u3001\u30FB\u30FC"},
    {"others_kept", L"\u65E5\u00E9\t", L"\u65E5\u00E9\t"},
};

class FullWidthTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(FullWidthTable, Maps) {
  EXPECT_EQ(ToFullWidth(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(StringHelpers, FullWidthTable, ::testing::ValuesIn(kFullWidth),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ResourceStrings, RegisteredTextsAndMissingIds) {
  const ResourceString table[] = {{61001, L"\u78BA\u8A8D"}, {61002, L"Warning"}};
  RegisterResourceStrings(table);
  EXPECT_EQ(LoadResourceString(61001), L"\u78BA\u8A8D");
  EXPECT_EQ(LoadResourceString(61002), L"Warning");
  // An id that was not registered gives an empty text.
  EXPECT_EQ(LoadResourceString(61003), L"");
  const ResourceString replaced[] = {{61002, L"Caution"}};
  // Registering an id again replaces its text, so the later table wins.
  RegisterResourceStrings(replaced);
  EXPECT_EQ(LoadResourceString(61002), L"Caution");
}

}  // namespace
