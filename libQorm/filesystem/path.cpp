/*
 * Holds a path as wide text, converts it from and to the bytes of the file system, and takes it
 * apart or extends it by text operations alone, without looking at the disk. Names come in through
 * DecodeUtf8 and leave through EncodeUtf8, which must stay exact inverses for names read from
 * disk. The path methods share a few helpers that find the file name and the extension point, and
 * the name comparison folds case one character at a time.
 */
#include "libQorm/filesystem/path.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

#include "libQorm/filesystem/path_text.h"

namespace qorm::filesystem {
namespace {

constexpr wchar_t kSeparator = L'/';

// Bytes that are not part of valid UTF-8 are kept as U+DC80..U+DCFF, so that any name read
// from the file system converts back to the very same bytes.
constexpr char32_t kEscapeBase = 0xDC00;

std::wstring DecodeUtf8(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      out.push_back(static_cast<wchar_t>(b));
      ++i;
      continue;
    }
    // Sequence length, payload bits of the lead byte and the smallest code point that
    // needs this length (shorter encodings are invalid).
    const size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    const char32_t min = len == 4 ? 0x10000 : len == 3 ? 0x800 : 0x80;
    // Masks off the length bits: 0x1F, 0x0F or 0x07 for two, three or four bytes. C3 A9 gives 3,
    // then 3 << 6 | 0x29 = U+00E9.
    char32_t cp = b & (0x7F >> len);
    // The length test must come before the loop, as it keeps p[i + k] inside the text.
    bool ok = b >= 0xC2 && b <= 0xF4 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Surrogates are refused because the bytes ED B2 80 would otherwise give U+DC80, the escape
    // for the single byte 80, and come back as one byte instead of three.
    ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (ok) {
      out.push_back(static_cast<wchar_t>(cp));
      i += len;
    } else {
      // Only the bad byte is consumed, so decoding resumes at the next one and a valid character
      // there is not lost.
      out.push_back(static_cast<wchar_t>(kEscapeBase + b));
      ++i;
    }
  }
  return out;
}

std::string EncodeUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    char32_t c = static_cast<char32_t>(wc);
    // Must come before the surrogate test below, whose range includes these escapes.
    if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
      out.push_back(static_cast<char>(c - kEscapeBase));
      continue;
    }
    // Other surrogates and values past the Unicode range have no UTF-8 form, so they become U+FFFD
    // and do not survive a round trip.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // U+20AC, for example, becomes E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Upper case through the Unicode tables of C.UTF-8, whatever the user's locale says.
wchar_t FoldCase(wchar_t c) {
  // Created once, on the first call, and kept for the life of the process. If the locale is not
  // available, only a to z are folded.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8) return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), utf8));
  return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool IsAllSeparators(std::wstring_view text) {
  return !text.empty() && text.find_first_not_of(kSeparator) == std::wstring_view::npos;
}

// Position where the file name starts (after the last separator).
size_t FileNameStart(const std::wstring& text) {
  size_t pos = text.rfind(kSeparator);
  return pos == std::wstring::npos ? 0 : pos + 1;
}

// Position of the point that starts the extension inside `name`, or npos.
size_t ExtensionPoint(std::wstring_view name) {
  size_t dot = name.rfind(L'.');
  // A '.' at the very start belongs to the name, so ".settings" has no extension point, while
  // "a.tar.gz" is cut at its last '.'.
  return (dot == std::wstring_view::npos || dot == 0) ? std::wstring_view::npos : dot;
}

}  // namespace

std::wstring PathToWide(const std::filesystem::path& path) {
  return DecodeUtf8(path.native());
}

std::filesystem::path WideToPath(std::wstring_view text) {
  return std::filesystem::path(EncodeUtf8(text));
}

Path::Path(const std::filesystem::path& path) : text_(PathToWide(path)) {}

std::filesystem::path Path::ToFsPath() const {
  return WideToPath(text_);
}

// The result is a separate copy, so a call chained onto it does not change this path.
Path Path::Assign(std::wstring text) {
  text_ = std::move(text);
  return *this;
}

Path& Path::TrimTrailingSeparator() {
  // A text of separators alone has no other character to cut after, so "///" is reduced to the
  // root here.
  if (IsAllSeparators(text_)) {
    text_.assign(1, kSeparator);
  } else {
    size_t end = text_.find_last_not_of(kSeparator);
    if (end != std::wstring::npos) text_.erase(end + 1);
  }
  return *this;
}

Path& Path::Append(std::wstring_view name) {
  if (text_.empty()) return *this;
  TrimTrailingSeparator();
  // After trimming, only the root still ends in '/': "/" and "x" give "/x", while "/a/" and "x"
  // give "/a/x".
  if (text_.back() != kSeparator) text_.push_back(kSeparator);
  text_.append(name);
  return *this;
}

Path Path::Combine(std::wstring_view name) const {
  Path copy(*this);
  copy.Append(name);
  return copy;
}

Path Path::AppendText(std::wstring_view text) {
  text_.append(text);
  return *this;
}

Path Path::Concat(std::wstring_view suffix) const {
  Path copy(*this);
  copy.text_.append(suffix);
  return copy;
}

Path Path::GetParentPath() const {
  size_t pos = text_.rfind(kSeparator);
  // The root has no parent, so a loop that climbs parents ends with the empty path.
  if (pos == std::wstring::npos || IsAllSeparators(text_)) return Path();
  if (pos == 0) return Path(std::wstring(1, kSeparator));
  // A trailing '/' counts as the last separator: "/a/b" gives "/a", but so does "/a/".
  return Path(text_.substr(0, pos));
}

std::wstring Path::GetFileName() const {
  return text_.substr(FileNameStart(text_));
}

std::wstring Path::GetStem() const {
  std::wstring name = GetFileName();
  size_t dot = ExtensionPoint(name);
  if (dot != std::wstring::npos) name.erase(dot);
  return name;
}

std::wstring Path::GetExtension() const {
  std::wstring_view name(text_);
  name.remove_prefix(FileNameStart(text_));
  // Searches by itself instead of using ExtensionPoint, so ".settings" has the extension
  // "settings" although its stem is the whole name.
  size_t dot = name.rfind(L'.');
  return dot == std::wstring_view::npos ? std::wstring() : std::wstring(name.substr(dot + 1));
}

bool Path::HasExtension(std::wstring_view extension) const {
  if (!extension.empty() && extension.front() == L'.') extension.remove_prefix(1);
  return CompareNamesNoCase(GetExtension(), extension) == 0;
}

Path& Path::ReplaceExtension(std::wstring_view extension) {
  // The stem must be taken before the file name is erased. "dir/a.txt" with "bak" becomes
  // "dir/a.bak", and ".settings" becomes ".settings.bak".
  std::wstring stem = GetStem();
  text_.erase(FileNameStart(text_));
  text_ += stem;
  if (extension.empty() || extension.front() != L'.') text_.push_back(L'.');
  text_.append(extension);
  return *this;
}

int CompareNamesNoCase(std::wstring_view a, std::wstring_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    wchar_t ca = FoldCase(a[i]);
    wchar_t cb = FoldCase(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // Folding maps one character to one, so the lengths can be compared directly; a name that is the
  // start of the other sorts first.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace qorm::filesystem
