#include "libQorm/util/file_version.h"

#include <climits>

#include "libQorm/platform/version_resource.h"

namespace qorm::util {
namespace {

// Reads a leading integer as the C run-time's atoi does: blanks, an optional sign, digits.
// A value beyond the range of int is held at its limit.
int LeadingInt(std::wstring_view field) {
  size_t i = 0;
  while (i < field.size() && (field[i] == L' ' || field[i] == L'\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == L'+' || field[i] == L'-')) negative = field[i++] == L'-';
  long long value = 0;
  for (; i < field.size() && field[i] >= L'0' && field[i] <= L'9'; ++i) {
    value = value * 10 + (field[i] - L'0');
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

std::map<std::wstring, std::wstring> ReadVersionStrings(const std::filesystem::path& file) {
  // Both language blocks of the pack's files carry the same strings, so the user's language
  // (os::IsJapanese) needs no look here.
  return platform::PackVersionStrings(file);
}

std::array<int, 4> ParseFileVersion(std::wstring_view text) {
  const wchar_t separator = text.find(L'.') != std::wstring_view::npos ? L'.' : L',';
  std::array<int, 4> numbers{};
  size_t start = 0;
  for (int& number : numbers) {
    if (start > text.size()) break;
    size_t end = text.find(separator, start);
    if (end == std::wstring_view::npos) end = text.size();
    number = LeadingInt(text.substr(start, end - start));
    start = end + 1;
  }
  return numbers;
}

void ReadFileVersion(const std::filesystem::path& file, int& major, int& minor, int& build,
                     int& revision) {
  const auto strings = ReadVersionStrings(file);
  const auto it = strings.find(L"FileVersion");
  const std::array<int, 4> n = ParseFileVersion(it == strings.end() ? L"" : it->second);
  major = n[0];
  minor = n[1];
  build = n[2];
  revision = n[3];
}

}  // namespace qorm::util
