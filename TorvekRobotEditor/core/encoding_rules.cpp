/*
 * Maps encoding codes to the status bar and the dialog, and reads and writes files by them. On
 * opening, CheckOpenable detects the code and can hand over the bytes, from which LineEndOfFile
 * finds the line end to keep. On saving, WriteTextByEncoding takes that code and line end and
 * picks a writer; LF files have their own path through WriteLfText.
 */
#include "TorvekRobotEditor/core/encoding_rules.h"

#include <algorithm>
#include <string>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/regular_file.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"

namespace robot_editor {

namespace fs = qorm::filesystem;

const wchar_t* EncodingStatusText(int code) {
  switch (code) {
    case 3:
      return L"Unicode (UTF-8 BOM)";
    case 4:
      return L"Unicode (UTF-8)";
    case 5:
    case 7:
      return L"Unicode (UTF-16 BOM)";
    case 6:
    case 8:
      return L"Unicode (UTF-16)";
    default:
      return L"ASCII";
  }
}

int EncodingDialogChoice(int code) {
  if (code == 3 || code == 4) return 1;
  if (code >= 5 && code <= 8) return 2;
  return 0;
}

// Going through the dialog does not always return the same code: 3 gives choice 1 and comes back
// as 4, 5 comes back as 6, and 0 as 1.
int EncodingForDialogChoice(int choice) {
  switch (choice) {
    case 1:
      return 4;
    case 2:
      return 6;
    default:
      return 1;
  }
}

namespace {

// The text with every CR removed (the lines stay cut at LF) in the code's encoding; a UTF-8 or
// UTF-16 file that would get no text at all holds the lone byte-order mark, as the CR LF
// writers do.
int WriteLfText(std::wstring_view text, const std::filesystem::path& path, int code) {
  std::wstring lf;
  lf.reserve(text.size());
  for (wchar_t c : text) {
    // Lone CRs go too: "a\r\nb\rc" becomes "a\nbc", and a text of CRs alone counts as empty below.
    if (c != L'\r') lf.push_back(c);
  }
  std::string bytes;
  if (code == 1 || code == 2) {
    bytes = qorm::string::WideToAnsi(lf);
  } else if (code == 3 || code == 4) {
    bytes = lf.empty() ? std::string("\xEF\xBB\xBF") : qorm::string::WideToUtf8(lf);
  } else {
    bytes = lf.empty() ? std::string("\xFF\xFE") : qorm::string::WideToUtf16Le(lf);
  }
  return fs::WriteFileAtomic(path, bytes) ? 0 : 1;
}

}  // namespace

int WriteTextByEncoding(std::wstring_view text, const std::filesystem::path& path, int code,
                        LineEnd end) {
  // The range test lets codes such as 0 or 9 fall through to the default, so they fail for LF as
  // well.
  if (end == LineEnd::kLf && code >= 1 && code <= 8) return WriteLfText(text, path, code);
  switch (code) {
    case 1:
    case 2:
      return fs::WriteTextFileAnsi(text, path);
    case 3:
    case 4:
      return fs::WriteTextFileUtf8(text, path, false);
    case 5:
    case 6:
    case 7:
    case 8:
      return fs::WriteTextFileUtf16(text, path);
    default:
      return 1;
  }
}

LineEnd LineEndOfFile(std::string_view bytes, int code) {
  const bool utf16 = code >= 5 && code <= 8;
  const std::size_t unit = utf16 ? 2 : 1;
  bool feed = false;
  for (std::size_t i = 0; i + unit <= bytes.size(); i += unit) {
    // A unit with a high byte is another character: 0D 30 is U+300D, not a carriage return.
    if (utf16 && bytes[i + 1] != '\0') continue;
    // One CR settles it, even after bare line feeds: "a\nb\r\n" gives CR LF.
    if (bytes[i] == '\r') return LineEnd::kCrLf;
    if (bytes[i] == '\n') feed = true;
  }
  return feed ? LineEnd::kLf : LineEnd::kCrLf;
}

OpenCheck CheckOpenable(const std::filesystem::path& path, int& code, std::string* bytes) {
  std::string read;
  if (!fs::ReadRegularFile(path, read)) return OpenCheck::kUnreadable;
  const fs::TextEncoding encoding = fs::TextEncodingProbe().Detect(read);
  // Moved only after the detection has used it. An unsupported file also hands over its bytes and
  // code; an unreadable one leaves both arguments unchanged.
  if (bytes) *bytes = std::move(read);
  code = static_cast<int>(encoding);
  return fs::TextModeForEncoding(encoding) ? OpenCheck::kOk : OpenCheck::kUnsupportedEncoding;
}

int FirstUnencodableAnsiLine(std::wstring_view text) {
  const std::ptrdiff_t at = qorm::string::FindUnencodableAnsi(text);
  if (at < 0) return 0;
  // For "a\nb\nX" with X unencodable, at is 4, two line feeds precede it, and the line is 3.
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, L'\n'));
}

}  // namespace robot_editor
