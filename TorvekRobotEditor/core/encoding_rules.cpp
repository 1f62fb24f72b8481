#include "TorvekRobotEditor/core/encoding_rules.h"

#include <algorithm>
#include <string>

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

int WriteTextByEncoding(std::wstring_view text, const std::filesystem::path& path, int code) {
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

OpenCheck CheckOpenable(const std::filesystem::path& path, int& code, std::string* bytes) {
  std::string read;
  if (!fs::ReadRegularFile(path, read)) return OpenCheck::kUnreadable;
  const fs::TextEncoding encoding = fs::TextEncodingProbe().Detect(read);
  if (bytes) *bytes = std::move(read);
  code = static_cast<int>(encoding);
  return fs::TextModeForEncoding(encoding) ? OpenCheck::kOk : OpenCheck::kUnsupportedEncoding;
}

int FirstUnencodableAnsiLine(std::wstring_view text) {
  const std::ptrdiff_t at = qorm::string::FindUnencodableAnsi(text);
  if (at < 0) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, L'\n'));
}

}  // namespace robot_editor
