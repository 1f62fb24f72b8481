// Text helpers over std::wstring: trimming, fields, brackets, number texts, case and width.
#pragma once

#include <string>
#include <string_view>

namespace qorm::string {

// A blank as text trimming treats it: ASCII white space (tab, line feed, vertical tab, form
// feed, carriage return, space) and the ideographic space U+3000.
constexpr bool IsBlank(wchar_t c) {
  return c == L' ' || (c >= L'\t' && c <= L'\r') || c == 0x3000;
}

// The text without blanks at either end (a view into `text`).
std::wstring_view Trim(std::wstring_view text);

// Removes '.' characters from the end of the text while there are any; returns the text.
std::wstring& TrimTrailingPeriods(std::wstring& text);

}  // namespace qorm::string
