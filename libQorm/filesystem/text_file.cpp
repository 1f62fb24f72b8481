/*
 * Turns the bytes of a file into wide text or lines, and writes text back as UTF-8. Most readers
 * load the whole file, let DecodeText choose between a byte-order mark and the caller's mode, and
 * for lines hand the result to TextLines, which cuts and trims it. The Auto readers probe the same
 * bytes that they then decode, so both steps see one state of the file. The ReadTextLines form
 * with trim flags instead decodes line by line to save memory.
 */
#include "libQorm/filesystem/text_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <new>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/regular_file.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::filesystem {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// Reads up to `limit` bytes of the file straight into `bytes` (the size is 64-bit, so files
// past 2 GB are no special case). False when the file is not a regular file, cannot be
// opened or read, or memory runs out.
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes,
                   std::uint64_t limit = UINT64_MAX) {
  return ReadRegularFile(path, bytes, limit);
}

// CR LF to "\n" in place, as text-mode reading does; a lone CR stays.
void JoinCrLf(std::wstring& text) {
  std::size_t first = text.find(L"\r\n");
  if (first == std::wstring::npos) return;
  // Everything before the first pair is already in place. `out` never runs ahead of `i`, so no
  // unread character is overwritten. It is a single pass: "a\r\r\nb" becomes "a\r\nb", and the
  // pair formed that way stays.
  std::size_t out = first;
  for (std::size_t i = first; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    text[out++] = text[i];
  }
  text.resize(out);
}

std::wstring ReadWhole(const std::filesystem::path& path, TextMode mode) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return {};
  return DecodeText(bytes, mode);
}

int ReadLines(const std::filesystem::path& path, TextMode mode, TextLines& lines) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) {
    // A default TextLines has no lines, whereas an empty file decodes to one empty line, so the
    // count tells a failed read from an empty file.
    lines = TextLines();
    return 0;
  }
  lines = TextLines(DecodeText(bytes, mode));
  return static_cast<int>(lines.size());
}

int ReadLines(const std::filesystem::path& path, TextMode mode, std::vector<std::wstring>& out) {
  TextLines lines;
  ReadLines(path, mode, lines);
  out = lines.ToVector();
  return static_cast<int>(out.size());
}

// Reads the file once, probes it and decodes it; false for codes 0, 7 and 8.
bool ReadAuto(const std::filesystem::path& path, std::wstring& text) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  std::optional<TextMode> mode = TextModeForEncoding(TextEncodingProbe().Detect(bytes));
  if (!mode) return false;
  text = DecodeText(bytes, *mode);
  return true;
}

}  // namespace

// Alternates between a fast skip over plain ASCII and a step that takes one character byte by
// byte, then tries the fast skip again. Only a continuation byte turns the answer from kAscii to
// kUtf8.
TextEncoding CheckUtf8(std::string_view bytes, bool nulIsBinary) {
  if (bytes.empty()) return TextEncoding::kAscii;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  bool continuation_seen = false;
  while (p < end) {
    // Eight ASCII bytes at a time while there is no high bit and no zero byte.
    while (end - p >= 8) {
      std::uint64_t w;
      // Copied rather than read through a cast pointer, since `p` may have any alignment.
      std::memcpy(&w, p, 8);
      const bool high = (w & 0x8080808080808080ull) != 0;
      // Subtracting 1 from a zero byte gives FF, whose top bit survives the mask; 41 gives 40 and
      // leaves nothing. `& ~w` drops bytes whose top bit was already set. A borrow can mark a
      // wrong byte only above a real zero, so the yes or no for the whole word is right.
      const bool zero = ((w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull) != 0;
      if (high || zero) break;
      p += 8;
    }
    if (p == end) break;
    unsigned c = *p++;
    if (c == 0 && nulIsBinary) return TextEncoding::kNotText;
    if (c < 0x80) continue;
    int follow = 0;
    // C0 and C1 could only start overlong forms, and F5 and up would exceed U+10FFFF. They end in
    // the last branch, as does a continuation byte 80..BF without a lead.
    if (c >= 0xC2 && c <= 0xDF) {
      follow = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      follow = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      follow = 3;
    } else {
      return TextEncoding::kNotText;
    }
    // Running into `end` stops the loop without an error, so a buffer that ends in E2 82, the
    // first two bytes of a three-byte character, is still kUtf8.
    for (int i = 0; i < follow && p < end; ++i, ++p) {
      if (*p < 0x80 || *p > 0xBF) return TextEncoding::kNotText;
      continuation_seen = true;
    }
  }
  return continuation_seen ? TextEncoding::kUtf8 : TextEncoding::kAscii;
}

TextEncoding TextEncodingProbe::CheckUtf16LineEnds(std::string_view bytes) {
  std::size_t little = 0, big = 0;
  auto is_line_end = [](char c) { return c == '\r' || c == '\n'; };
  // Steps by whole pairs, so the last byte of an odd-sized buffer is left out.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    if (is_line_end(bytes[i]) && bytes[i + 1] == 0) ++little;
    if (bytes[i] == 0 && is_line_end(bytes[i + 1])) ++big;
    if (little > 0 && big > 0) return TextEncoding::kNotText;
  }
  if (little > 0) return TextEncoding::kUtf16Le;
  if (big > 0) return TextEncoding::kUtf16Be;
  return TextEncoding::kNotText;
}

// Characters below U+0100 have a zero high byte in UTF-16: at odd offsets in little-endian text,
// at even offsets in big-endian. Text with few such characters stays undecided.
TextEncoding TextEncodingProbe::CheckUtf16ZeroBytes(std::string_view bytes) const {
  if (bytes.empty()) return TextEncoding::kNotText;
  std::size_t even = 0, odd = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 0) ++(i % 2 == 0 ? even : odd);
  }
  const double n = static_cast<double>(bytes.size());
  // Each side holds half of the bytes, hence the factor 2. For 61 00 62 00 the odd share is 2 * 2
  // / 4 = 1.0 and the even share 0, which passes the default limits 0.7 and 0.1 as little-endian.
  // Both comparisons are strict.
  const double even_share = 2.0 * static_cast<double>(even) / n;
  const double odd_share = 2.0 * static_cast<double>(odd) / n;
  const double low = lowZeroPercent / 100.0;
  const double high = highZeroPercent / 100.0;
  if (low > even_share && high < odd_share) return TextEncoding::kUtf16Le;
  if (low > odd_share && high < even_share) return TextEncoding::kUtf16Be;
  return TextEncoding::kNotText;
}

TextEncoding TextEncodingProbe::Detect(std::string_view bytes) const {
  if (bytes.starts_with(kUtf16LeBom)) return TextEncoding::kUtf16LeBom;
  if (bytes.starts_with(kUtf16BeBom)) return TextEncoding::kUtf16BeBom;
  if (bytes.starts_with(kUtf8Bom)) return TextEncoding::kUtf8Bom;
  // Must come before the UTF-16 tests but relies on `nulIsBinary` to let them run: 61 00 fails
  // here because of its zero byte. With the flag off the same bytes pass as kAscii and the UTF-16
  // tests are not reached.
  TextEncoding utf8 = CheckUtf8(bytes, nulIsBinary);
  if (utf8 != TextEncoding::kNotText) return utf8;
  if (bytes.size() >= 2) {
    TextEncoding by_line_ends = CheckUtf16LineEnds(bytes);
    if (by_line_ends != TextEncoding::kNotText) return by_line_ends;
  }
  TextEncoding by_zeros = CheckUtf16ZeroBytes(bytes);
  if (by_zeros != TextEncoding::kNotText) return by_zeros;
  // Only now does a zero byte count against the data, after both UTF-16 tests have had their
  // chance to explain it.
  if (nulIsBinary && bytes.find('\0') != std::string_view::npos) return TextEncoding::kNotText;
  return TextEncoding::kAnsi;
}

bool IsBinaryFile(const std::filesystem::path& path) {
  std::string head;
  // The limit keeps a large file from being loaded for this test. No encoding is probed, so UTF-16
  // text with an ASCII character in this part counts as binary too.
  if (!ReadFileBytes(path, head, 1024)) return false;
  return head.find('\0') != std::string::npos;
}

TextEncoding DetectTextEncoding(const std::filesystem::path& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return TextEncoding::kNotText;
  return TextEncodingProbe().Detect(bytes);
}

std::optional<TextMode> TextModeForEncoding(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kAnsi:
    case TextEncoding::kAscii:
      return TextMode::kAnsi;
    case TextEncoding::kUtf8Bom:
    case TextEncoding::kUtf8:
      return TextMode::kUtf8;
    case TextEncoding::kUtf16LeBom:
    case TextEncoding::kUtf16Le:
      return TextMode::kUtf16Le;
    case TextEncoding::kNotText:
    case TextEncoding::kUtf16BeBom:
    case TextEncoding::kUtf16Be:
      return std::nullopt;
  }
  // Reached only by a value outside the enumerators, such as a converted int.
  return std::nullopt;
}

std::wstring DecodeText(std::string_view bytes, TextMode mode) {
  if (bytes.starts_with(kUtf8Bom)) {
    bytes.remove_prefix(kUtf8Bom.size());
    mode = TextMode::kUtf8;
  } else if (bytes.starts_with(kUtf16LeBom)) {
    bytes.remove_prefix(kUtf16LeBom.size());
    mode = TextMode::kUtf16Le;
  }
  std::wstring text;
  switch (mode) {
    case TextMode::kAnsi:
      text = string::AnsiToWide(bytes);
      break;
    case TextMode::kUtf8:
      text = string::Utf8ToWide(bytes);
      break;
    case TextMode::kUtf16Le:
      text = string::Utf16LeToWide(bytes);
      break;
  }
  // Joined after decoding because in UTF-16 bytes the pair is 0D 00 0A 00, where CR and LF are not
  // neighbours.
  JoinCrLf(text);
  return text;
}

namespace {

// The line with blanks removed from the chosen ends.
std::wstring_view TrimEnds(std::wstring_view line, bool left, bool right) {
  // The result always points into the caller's text, even when it is empty; callers subtract
  // data() pointers to find its offset. An all-blank line is used up by the left trim and leaves
  // the right one nothing to do.
  if (left) {
    std::size_t i = 0;
    while (i < line.size() && string::IsBlank(line[i])) ++i;
    line.remove_prefix(i);
  }
  if (right) {
    std::size_t n = line.size();
    while (n > 0 && string::IsBlank(line[n - 1])) --n;
    line = line.substr(0, n);
  }
  return line;
}

}  // namespace

TextLines::TextLines(std::wstring text, bool trimLeft, bool trimRight) : text_(std::move(text)) {
  const wchar_t* data = text_.data();
  const std::size_t size = text_.size();
  std::size_t begin = 0;
  for (;;) {
    const wchar_t* hit = std::wmemchr(data + begin, L'\n', size - begin);
    std::size_t end = hit ? static_cast<std::size_t>(hit - data) : size;
    std::wstring_view line =
        TrimEnds(std::wstring_view(data + begin, end - begin), trimLeft, trimRight);
    // Kept as an offset, not a pointer: moving or copying the object can put the characters at
    // another address, which would leave stored views dangling.
    spans_.push_back({static_cast<std::size_t>(line.data() - data), line.size()});
    if (!hit) break;
    // After a final "\n" `begin` equals `size`; the next search covers no characters, finds
    // nothing and adds the last empty line. "a\n" thus gives "a" and "".
    begin = end + 1;
  }
}

std::vector<std::wstring> TextLines::ToVector() const {
  std::vector<std::wstring> out;
  out.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) out.emplace_back((*this)[i]);
  return out;
}

std::wstring ReadTextFile(const std::filesystem::path& path) {
  // The mode is only the fallback for a file without a byte-order mark; the same holds for the two
  // readers below.
  return ReadWhole(path, TextMode::kAnsi);
}

std::wstring ReadTextFileUtf8(const std::filesystem::path& path) {
  return ReadWhole(path, TextMode::kUtf8);
}

std::wstring ReadTextFileUtf16(const std::filesystem::path& path) {
  return ReadWhole(path, TextMode::kUtf16Le);
}

std::wstring ReadTextFileAuto(const std::filesystem::path& path) {
  std::wstring text;
  if (!ReadAuto(path, text)) return {};
  return text;
}

int ReadTextLines(const std::filesystem::path& path, std::vector<std::wstring>& lines) {
  // Takes the line-by-line reader instead of ReadLines, so the file is not held as one wide text.
  return ReadTextLines(path, lines, true, true);
}

int ReadTextLinesUtf8(const std::filesystem::path& path, std::vector<std::wstring>& lines) {
  return ReadLines(path, TextMode::kUtf8, lines);
}

int ReadTextLinesUtf16(const std::filesystem::path& path, std::vector<std::wstring>& lines) {
  return ReadLines(path, TextMode::kUtf16Le, lines);
}

int ReadTextLines(const std::filesystem::path& path, TextLines& lines) {
  return ReadLines(path, TextMode::kAnsi, lines);
}

int ReadTextLinesUtf8(const std::filesystem::path& path, TextLines& lines) {
  return ReadLines(path, TextMode::kUtf8, lines);
}

int ReadTextLinesUtf16(const std::filesystem::path& path, TextLines& lines) {
  return ReadLines(path, TextMode::kUtf16Le, lines);
}

int ReadTextLinesAuto(const std::filesystem::path& path, TextLines& lines) {
  std::wstring text;
  if (!ReadAuto(path, text)) return 0;
  lines = TextLines(std::move(text));
  return static_cast<int>(lines.size());
}

int ReadTextLinesAuto(const std::filesystem::path& path, std::vector<std::wstring>& lines) {
  TextLines read;
  // A decoded text has at least one line, so 0 means that nothing was decoded, and `lines` keeps
  // its old content.
  if (ReadTextLinesAuto(path, read) == 0) return 0;
  lines = read.ToVector();
  return static_cast<int>(lines.size());
}

int ReadTextLines(const std::filesystem::path& path, std::vector<std::wstring>& lines,
                  bool trimLeft, bool trimRight) {
  lines.clear();
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return 0;
  try {
    std::string_view rest(bytes);
    if (rest.starts_with(kUtf16LeBom)) {
      // UTF-16 cannot be cut at LF bytes: decode the whole text first.
      TextLines whole(DecodeText(bytes, TextMode::kAnsi), trimLeft, trimRight);
      lines = whole.ToVector();
      return static_cast<int>(lines.size());
    }
    TextMode mode = TextMode::kAnsi;
    if (rest.starts_with(kUtf8Bom)) {
      rest.remove_prefix(kUtf8Bom.size());
      mode = TextMode::kUtf8;
    }
    // Line by line from the bytes (an LF byte is never part of a legacy code-page or UTF-8
    // character), so the file never exists as one wide text beside its lines.
    lines.reserve(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1);
    for (;;) {
      const std::size_t end = rest.find('\n');
      std::string_view line = rest.substr(0, end);
      // Same rule as JoinCrLf: a CR goes only when an LF follows it. Without a final LF the last
      // line still has its CR at this step.
      if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
      std::wstring text =
          mode == TextMode::kAnsi ? string::AnsiToWide(line) : string::Utf8ToWide(line);
      const std::wstring_view kept = TrimEnds(text, trimLeft, trimRight);
      if (kept.size() != text.size()) {
        // The tail goes first, while `kept` still gives the right offset; erasing the front shifts
        // the characters. For "  ab " the offset is 2 and the length 2: cut at 4, then drop the
        // first 2, which leaves "ab".
        text.erase(static_cast<std::size_t>(kept.data() - text.data()) + kept.size());
        text.erase(0, static_cast<std::size_t>(kept.data() - text.data()));
      }
      lines.push_back(std::move(text));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  } catch (const std::bad_alloc&) {
    // A partly filled list would look like a shorter file, so it is dropped.
    lines.clear();
    return 0;
  }
  return static_cast<int>(lines.size());
}

bool ReadTextFileChecked(const std::filesystem::path& path, std::wstring& text) {
  text.clear();
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  try {
    // Decoding needs memory of its own beside the bytes, so it can fail after a good read; the
    // caller then gets false, as for an unreadable file.
    text = DecodeText(bytes, TextMode::kAnsi);
  } catch (const std::bad_alloc&) {
    text.clear();
    return false;
  }
  return true;
}

int WriteTextFileUtf8(std::wstring_view text, const std::filesystem::path& path) {
  try {
    std::string bytes(kUtf8Bom);
    // Old CRs are removed before new ones are added, so "a\r\nb" and "a\nb" both end as "a\r\nb".
    // The whole output is built before WriteFileAtomic is called, so running out of memory here
    // leaves the existing file as it was.
    bytes += string::WideToUtf8(string::ToCrLf(string::RemoveCR(text)));
    return WriteFileAtomic(path, bytes) ? 0 : 1;
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

}  // namespace qorm::filesystem
