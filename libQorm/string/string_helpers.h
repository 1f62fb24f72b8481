// Text helpers over std::wstring: trimming, fields, brackets, number texts, case and width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorm::string {

// A blank as text trimming treats it: ASCII white space (tab, line feed, vertical tab, form
// feed, carriage return, space) and the ideographic space U+3000.
constexpr bool IsBlank(wchar_t c) {
  return c == L' ' || (c >= L'\t' && c <= L'\r') || c == 0x3000;
}

// The text without blanks at either end (a view into `text`).
std::wstring_view Trim(std::wstring_view text);

// Upper- and lower-case copies. Letters of every script are mapped (simple one-to-one case
// mapping of Unicode), the same whatever the user's locale.
std::wstring ToUpper(std::wstring_view text);
std::wstring ToLower(std::wstring_view text);

// The text with ASCII characters 0x21-0x7E mapped to their full-width forms U+FF01-U+FF5E,
// the space to the ideographic space U+3000 and half-width katakana to full-width katakana
// (a following half-width voiced or semi-voiced mark joins the kana before it, so the two
// characters of half-width "ga" give one "ga"). Other characters are kept. Never fails.
std::wstring ToFullWidth(std::wstring_view text);

// The text with every '\r' removed.
std::wstring RemoveCR(std::wstring_view text);

// The text with every "\n" written as CR LF, as writing a file in text mode does (a '\r'
// already in the text stays).
std::wstring ToCrLf(std::wstring_view text);

// Removes '.' characters from the end of the text while there are any; returns the text.
std::wstring& TrimTrailingPeriods(std::wstring& text);

// Trims the text; then, not counting a leading '+' or '-', when more than three characters
// remain, inserts ',' every three characters counted from the right end. The whole text is
// taken as digits, so use it for integer texts. Returns the text.
std::wstring& InsertThousandsSeparators(std::wstring& text);

// True when `index` lies inside the text and the character there is '0'-'9' or '.'.
bool IsNumericCharAt(std::wstring_view text, int index);

// Empties `pieces`; for an empty text returns 0. Otherwise the separator is appended to the
// text and the text is cut at every occurrence of the separator from the left, each piece
// (empty ones included) appended to `pieces`; returns the number of pieces. So "a,b," gives
// "a", "b" and "". An empty separator gives the whole text as the one piece.
int SplitString(std::wstring_view text, std::wstring_view separator,
                std::vector<std::wstring>& pieces);

// The field at the 0-based `index` of the text split at `separator`; the last field runs to
// the end of the text. Empty when the index is negative or past the last field.
std::wstring GetDelimitedField(std::wstring_view separator, int index, std::wstring_view text);

// The text between the first occurrence of `open` and the next occurrence of `close` after
// it. For n > 0 the search for the next `open` resumes one `close` length after the previous
// `open` occurrence, n times. Empty when either text is missing.
std::wstring ExtractBetween(std::wstring_view open, std::wstring_view close, int n,
                            std::wstring_view text);

// Removes every occurrence of "(" + ExtractBetween("(", ")", 0, text) + ")" from the text
// when that inner text is not empty; "()" is kept. Returns the text.
std::wstring& RemoveParenthesized(std::wstring& text);

// Empties `values`, then appends every field of `text` split at "," (empty fields kept, see
// SplitString) read as a decimal integer like TextToInt (0 for a field without digits).
// Returns the count; an empty text gives none.
int ParseIntList(std::vector<int>& values, std::wstring_view text);

// The numbers as "%d" joined with ","; empty for no numbers.
std::wstring JoinIntList(const std::vector<int>& values);

// The lines joined with "\n", none after the last; empty for no lines.
std::wstring JoinLines(const std::vector<std::wstring>& lines);

// A copy of `text` with every occurrence of `old_text` replaced by `new_text`, left to right
// without overlap (the replacement is not searched again). An empty `old_text` changes
// nothing.
std::wstring ReplaceText(std::wstring_view text, std::wstring_view old_text,
                         std::wstring_view new_text);

}  // namespace qorm::string
