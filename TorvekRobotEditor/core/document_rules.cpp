/*
 * Keeps the document's title mark, save decision, message texts and decoding free of any window. A
 * save checks the code first, then asks about characters ANSI would lose, and only then writes.
 * Decoding goes piece by piece: PieceEnd picks a cut just after a line feed, and DecodeTextToUtf8
 * converts that piece to wide text, drops the CR of each CR LF and appends it as UTF-8.
 */
#include "TorvekRobotEditor/core/document_rules.h"

#include <algorithm>

#include "TorvekRobotEditor/core/encoding_rules.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"

namespace robot_editor {

namespace fs = qorm::filesystem;

std::wstring TitleWithModifiedMark(std::wstring_view title, bool modified) {
  const bool marked = title.starts_with(L'*');
  if (modified && !marked) return L"*" + std::wstring(title);
  if (!modified && marked) title.remove_prefix(1);
  return std::wstring(title);
}

SaveOutcome SaveByEncoding(std::wstring_view text, const std::filesystem::path& path, int code,
                           const std::function<bool(int line)>& confirmLoss, LineEnd end) {
  if (code < 1 || code > 8) return SaveOutcome::kFailed;
  if ((code == 1 || code == 2) && confirmLoss) {
    // Codes 3 to 8 skip the question because Unicode holds the characters ANSI lacks. A line of 0
    // means nothing would be lost.
    const int line = FirstUnencodableAnsiLine(text);
    if (line > 0 && !confirmLoss(line)) return SaveOutcome::kDeclined;
  }
  return WriteTextByEncoding(text, path, code, end) == 0 ? SaveOutcome::kSaved
                                                         : SaveOutcome::kFailed;
}

std::wstring UnsupportedEncodingMessage(const std::wstring& name) {
  return qorm::string::FormatText(
      L"'%s' は対応していない文字コード (UTF-16 ビッグエンディアン) またはテキストではないため開けません。",
      name);
}

std::wstring UnreadableMessage(const std::wstring& name) {
  return qorm::string::FormatText(L"'%s' を読み込めませんでした。", name);
}

std::wstring SaveFailedMessage(const std::wstring& name) {
  return qorm::string::FormatText(L"'%s' を保存できませんでした。", name);
}

std::wstring AnsiLossQuestion(int line) {
  return qorm::string::FormatText(
      L"ANSI で表せない文字が %d 行目にあります。保存すると '?' に置き換わります。保存しますか？",
      line);
}

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

// The end of the piece that starts at `at`: just after the first line feed at or beyond
// at + piece (a UTF-16 line feed is the unit 0A 00 at an even offset), or the end.
std::size_t PieceEnd(std::string_view bytes, std::size_t at, std::size_t piece, bool utf16) {
  piece = std::max<std::size_t>(piece, 2) & ~std::size_t{1};  // even: UTF-16 units stay whole
  // Comparing the remainder avoids overflow in at + piece for a huge piece, and ensures that sum
  // lies inside the bytes below. With "ab\ncd\n" and a piece of 2, the cuts fall at 3 and 6.
  if (bytes.size() - at <= piece) return bytes.size();
  if (!utf16) {
    const std::size_t lf = bytes.find('\n', at + piece);
    return lf == std::string_view::npos ? bytes.size() : lf + 1;
  }
  // Both bytes are tested, since 0A is also the low byte of other units, such as 0A 01 (U+010A).
  // An odd last byte stays in the final piece.
  for (std::size_t p = at + piece; p + 1 < bytes.size(); p += 2) {
    if (bytes[p] == '\n' && bytes[p + 1] == '\0') return p + 2;
  }
  return bytes.size();
}

}  // namespace

std::string DecodeTextToUtf8(std::string_view bytes, fs::TextMode mode, std::size_t pieceBytes) {
  // A mark overrides the caller's mode and is removed before the cutting, so UTF-16 units start at
  // even offsets.
  if (bytes.starts_with(kUtf8Bom)) {
    bytes.remove_prefix(kUtf8Bom.size());
    mode = fs::TextMode::kUtf8;
  } else if (bytes.starts_with(kUtf16LeBom)) {
    bytes.remove_prefix(kUtf16LeBom.size());
    mode = fs::TextMode::kUtf16Le;
  }
  const bool utf16 = mode == fs::TextMode::kUtf16Le;
  std::string out;
  out.reserve(utf16 ? bytes.size() : bytes.size() + bytes.size() / 4);
  std::wstring wide;
  // PieceEnd returns a position beyond at while bytes remain, so each round advances.
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = PieceEnd(bytes, at, pieceBytes, utf16);
    const std::string_view piece = bytes.substr(at, end - at);
    switch (mode) {
      case fs::TextMode::kAnsi:
        wide = qorm::string::AnsiToWide(piece);
        break;
      case fs::TextMode::kUtf8:
        wide = qorm::string::Utf8ToWide(piece);
        break;
      case fs::TextMode::kUtf16Le:
        wide = qorm::string::Utf16LeToWide(piece);
        break;
    }
    // CR LF becomes LF; a lone CR stays. A piece ends after a line feed, so no pair is cut.
    std::size_t kept = 0;
    // Compacts in place; kept never passes i, so no unread character is overwritten. "a\r\nb"
    // becomes "a\nb", and "\r\r\n" keeps its first CR.
    for (std::size_t i = 0; i < wide.size(); ++i) {
      if (wide[i] == L'\r' && i + 1 < wide.size() && wide[i + 1] == L'\n') continue;
      wide[kept++] = wide[i];
    }
    wide.resize(kept);
    out += qorm::string::WideToUtf8(wide);
    at = end;
  }
  return out;
}

}  // namespace robot_editor
