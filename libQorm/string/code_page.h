// Text conversions: the legacy ("ANSI") code page, UTF-8 and UTF-16LE to and from wide text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qorm::string {

// The process's legacy code page, the "ANSI" code page of text files and the stroke font,
// as an iconv encoding name. "CP932" (Japanese Shift_JIS as Windows extends it) by default.
std::string AnsiCodePage();

// Makes `name` the legacy code page. Returns false, and keeps the current one, when iconv
// does not know the name.
bool SetAnsiCodePage(const std::string& name);

// True when no byte of `bytes` is 0x80 or above: such text reads the same in every legacy
// code page and in UTF-8, so it may be worked as bytes. In a double-byte code page the second
// byte of a character can be an ASCII letter, so any other text must be decoded first.
bool IsAsciiBytes(std::string_view bytes);

// Bytes in the legacy code page to wide text, over the whole buffer in one pass. A byte
// sequence that does not decode becomes U+FFFD and decoding goes on after it, so nothing
// after a bad byte is lost.
std::wstring AnsiToWide(std::string_view bytes);

// Wide text to the legacy code page. A character the code page cannot hold becomes '?'.
std::string WideToAnsi(std::wstring_view text);

// UTF-8 to wide text; each invalid or cut-off sequence becomes one U+FFFD. A byte-order mark
// is kept as U+FEFF (callers that read files remove it).
std::wstring Utf8ToWide(std::string_view bytes);
// The same into `out`, replacing its text and reusing its storage (no allocation when it is
// large enough: converting many cells into the same strings again).
void Utf8ToWide(std::string_view bytes, std::wstring& out);

// Wide text to UTF-8; a value that is no Unicode scalar value (a lone surrogate, or beyond
// U+10FFFF) becomes U+FFFD.
std::string WideToUtf8(std::wstring_view text);

// Wide text to UTF-16 little-endian bytes without byte-order mark; characters beyond the
// BMP become surrogate pairs, a value that is no Unicode scalar value becomes U+FFFD.
std::string WideToUtf16Le(std::wstring_view text);

// The index of the first character of `text` that the legacy code page cannot hold (the
// characters WideToAnsi would write as '?'), -1 when every character can be written. U+FFFD,
// which stands for a byte that did not decode when the text was read, counts as one that
// cannot be held. Lets a program ask before it saves a text in the legacy code page.
std::ptrdiff_t FindUnencodableAnsi(std::wstring_view text);

// The text for a program that takes legacy code-page bytes: U+32FF (the square era name
// sign) becomes a blank, the rest is converted as WideToAnsi does, and the result ends
// before its first zero byte. Empty for an empty text.
std::string ToAnsi(std::wstring_view text);
// The same function under the name the component catalogue uses.
inline std::string ToAnsiText(std::wstring_view text) {
  return ToAnsi(text);
}

// UTF-16 little-endian bytes to wide text; surrogate pairs are joined, a lone surrogate and a
// final odd byte become U+FFFD.
std::wstring Utf16LeToWide(std::string_view bytes);

}  // namespace qorm::string
