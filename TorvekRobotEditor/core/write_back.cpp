#include "TorvekRobotEditor/core/write_back.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/string/code_page.h"

namespace robot_editor {

namespace qs = qorm::string;

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kCrLf16 = std::string_view("\r\0\n\0", 4);

// In CP932 the ASCII bytes and the half-width katakana (A1 to DF) are characters of one byte
// each, never part of a longer one. A line of such bytes only is converted here, without the
// converter's cost per call (most lines of a robot program are such lines).
bool IsSingleByteChar(unsigned char b) {
  return b < 0x80 || (b >= 0xA1 && b <= 0xDF);
}
wchar_t SingleByteChar(unsigned char b) {
  return b < 0x80 ? static_cast<wchar_t>(b) : static_cast<wchar_t>(0xFF61 + (b - 0xA1));
}
bool IsSingleByteText(wchar_t c) {
  return (c >= 0 && c < 0x80) || (c >= 0xFF61 && c <= 0xFF9F);
}

// Whether the ANSI code page is CP932 and its converter gives the characters above; worked
// out again whenever the code page changes, so any other code page goes through the
// converter for every line.
bool AnsiIsCp932() {
  thread_local std::string checked;
  thread_local bool agrees = false;
  std::string name = qs::AnsiCodePage();
  if (name != checked) {
    agrees = false;
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "CP932") {
      std::string bytes;
      std::wstring chars;
      for (int b = 0; b < 0x100; ++b) {
        if (!IsSingleByteChar(static_cast<unsigned char>(b))) continue;
        bytes += static_cast<char>(b);
        chars += SingleByteChar(static_cast<unsigned char>(b));
      }
      agrees = qs::AnsiToWide(bytes) == chars && qs::WideToAnsi(chars) == bytes &&
               qs::FindUnencodableAnsi(chars) < 0;
    }
    checked = std::move(name);
  }
  return agrees;
}

// `bytes` decoded into `out`; `singleBytes`: the code page is CP932 as AnsiIsCp932() checked.
void Decode(std::string_view bytes, RawText::Kind kind, bool singleBytes, std::wstring& out) {
  switch (kind) {
    case RawText::Kind::kAnsi:
      if (singleBytes && std::all_of(bytes.begin(), bytes.end(), [](char b) {
            return IsSingleByteChar(static_cast<unsigned char>(b));
          })) {
        out.resize(bytes.size());
        std::transform(bytes.begin(), bytes.end(), out.begin(),
                       [](char b) { return SingleByteChar(static_cast<unsigned char>(b)); });
      } else {
        out = qs::AnsiToWide(bytes);
      }
      return;
    case RawText::Kind::kUtf8:
      out = qs::Utf8ToWide(bytes);
      return;
    case RawText::Kind::kUtf16Le:
      out = qs::Utf16LeToWide(bytes);
      return;
  }
  out.clear();
}

// The line's text in the file's encoding; false when the ANSI code page cannot hold it.
// `singleBytes`: the code page is CP932 as AnsiIsCp932() checked.
bool Encode(std::wstring_view text, RawText::Kind kind, bool singleBytes, std::string& out) {
  switch (kind) {
    case RawText::Kind::kAnsi:
      if (singleBytes && std::all_of(text.begin(), text.end(), IsSingleByteText)) {
        for (const wchar_t c : text) {
          out += static_cast<char>(c < 0x80 ? c : c - 0xFF61 + 0xA1);
        }
        return true;
      }
      if (qs::FindUnencodableAnsi(text) >= 0) return false;
      out += qs::WideToAnsi(text);
      return true;
    case RawText::Kind::kUtf8:
      out += qs::WideToUtf8(text);
      return true;
    case RawText::Kind::kUtf16Le:
      out += qs::WideToUtf16Le(text);
      return true;
  }
  return false;
}

std::vector<std::wstring_view> SplitText(std::wstring_view text) {
  std::vector<std::wstring_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find(L'\n', start);
    if (nl == std::wstring_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

}  // namespace

bool SplitRawLines(std::string_view bytes, int code, RawText& raw) {
  raw.kind = RawText::Kind::kAnsi;
  raw.mark = {};
  if (bytes.starts_with(kUtf8Mark)) {
    raw.kind = RawText::Kind::kUtf8;
    raw.mark = bytes.substr(0, kUtf8Mark.size());
  } else if (bytes.starts_with(kUtf16LeMark)) {
    raw.kind = RawText::Kind::kUtf16Le;
    raw.mark = bytes.substr(0, kUtf16LeMark.size());
  } else if (code == 1 || code == 2) {
    raw.kind = RawText::Kind::kAnsi;
  } else if (code == 3 || code == 4) {
    raw.kind = RawText::Kind::kUtf8;
  } else if (code == 5 || code == 6) {
    raw.kind = RawText::Kind::kUtf16Le;
  } else {
    raw.lines.clear();
    return false;
  }
  const bool singleBytes = raw.kind == RawText::Kind::kAnsi && AnsiIsCp932();
  // The line objects of an earlier text are kept and filled anew (their storage reused).
  std::size_t count = 0;
  auto addLine = [&](std::size_t offset, std::size_t length, std::string_view end) {
    if (count == raw.lines.size()) raw.lines.emplace_back();
    RawLine& line = raw.lines[count++];
    line.offset = offset;
    line.length = length;
    line.end = end;
    Decode(bytes.substr(offset, length), raw.kind, singleBytes, line.text);
  };
  // A line feed byte (or unit) is never part of a multi-byte character in these encodings.
  const std::size_t unit = raw.kind == RawText::Kind::kUtf16Le ? 2 : 1;
  auto isUnit = [&](std::size_t at, char c) {
    return at + unit <= bytes.size() && bytes[at] == c && (unit == 1 || bytes[at + 1] == '\0');
  };
  std::size_t start = raw.mark.size();
  std::size_t at = start;
  while (at + unit <= bytes.size()) {
    if (unit == 1) {
      const void* nl = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
      if (!nl) break;
      at = static_cast<std::size_t>(static_cast<const char*>(nl) - bytes.data());
    } else if (!isUnit(at, '\n')) {
      at += unit;
      continue;
    }
    std::size_t contentEnd = at;
    if (at >= start + unit && isUnit(at - unit, '\r')) contentEnd = at - unit;
    addLine(start, contentEnd - start, bytes.substr(contentEnd, at + unit - contentEnd));
    at += unit;
    start = at;
  }
  addLine(start, bytes.size() - start, {});
  raw.lines.resize(count);
  return true;
}

WriteBackResult ComposeWriteBack(std::string_view original, int code, std::wstring_view text,
                                 std::string& out) {
  out.clear();
  RawText raw;
  if (!SplitRawLines(original, code, raw)) return WriteBackResult::kFailed;
  return ComposeWriteBack(raw, original, text, out);
}

WriteBackResult ComposeWriteBack(const RawText& raw, std::string_view original,
                                 std::wstring_view text, std::string& out) {
  out.clear();
  const std::vector<std::wstring_view> lines = SplitText(text);
  const std::size_t n = raw.lines.size();
  const std::size_t m = lines.size();
  auto same = [&](std::size_t oldIndex, std::size_t newIndex) {
    return raw.lines[oldIndex].text == lines[newIndex];
  };
  if (n == m) {
    bool unchanged = true;
    for (std::size_t i = 0; i < n && unchanged; ++i) unchanged = same(i, i);
    if (unchanged) return WriteBackResult::kUnchanged;
  }
  // The old line each new line replaces (n for an added line).
  std::vector<std::size_t> pairs(m, n);
  if (n == m) {
    for (std::size_t i = 0; i < m; ++i) pairs[i] = i;
  } else {
    const std::size_t shorter = std::min(n, m);
    std::size_t head = 0;
    while (head < shorter && same(head, head)) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
    for (std::size_t i = 0; i < head; ++i) pairs[i] = i;
    for (std::size_t k = 0; k < tail; ++k) pairs[m - 1 - k] = n - 1 - k;
    // The changed middle: new lines replace the old ones there in order, the rest are added.
    for (std::size_t k = 0; head + k < m - tail && head + k < n - tail; ++k) {
      pairs[head + k] = head + k;
    }
  }
  const std::string_view crLf = raw.kind == RawText::Kind::kUtf16Le ? kCrLf16 : kCrLf;
  const bool singleBytes = raw.kind == RawText::Kind::kAnsi && AnsiIsCp932();
  out.reserve(original.size() + 64);
  out += raw.mark;
  for (std::size_t i = 0; i < m; ++i) {
    const RawLine* old = pairs[i] < n ? &raw.lines[pairs[i]] : nullptr;
    if (old && old->text == lines[i]) {
      out += original.substr(old->offset, old->length);
    } else if (!Encode(lines[i], raw.kind, singleBytes, out)) {
      out.clear();
      return WriteBackResult::kRefused;
    }
    if (i + 1 == m) break;  // the last line has no end
    out += old && !old->end.empty() ? old->end : crLf;
  }
  return WriteBackResult::kWritten;
}

WriteBackResult WriteBack(const std::filesystem::path& path, std::string_view original, int code,
                          std::wstring_view text, std::string* error) {
  std::string bytes;
  const WriteBackResult result = ComposeWriteBack(original, code, text, bytes);
  if (result != WriteBackResult::kWritten) return result;
  return qorm::filesystem::WriteFileAtomic(path, bytes, error) ? WriteBackResult::kWritten
                                                               : WriteBackResult::kFailed;
}

std::wstring WriteFailureReason(const std::filesystem::path& target, int code) {
  switch (code) {
    case EACCES:
    case EPERM:
      return qorm::filesystem::IsReadOnlyFile(target)
                 ? L"読み取り専用のファイルです。"
                 : L"フォルダーに書き込む権限がありません。";
    case EROFS:
      return L"読み取り専用のドライブです。";
    case ENOSPC:
    case EDQUOT:
      return L"ディスクの空き容量が足りません。";
    case 0:
      return L"ファイルを書き込めませんでした。";
    default:
      return L"ファイルを書き込めませんでした（" + qs::Utf8ToWide(std::strerror(code)) + L"）。";
  }
}

}  // namespace robot_editor
