#include "libQorm/util/file_version.h"

#include <algorithm>

#include "libQorm/platform/version_resource.h"

namespace qorm::util {

std::map<std::wstring, std::wstring> ReadVersionStrings(const std::filesystem::path& file) {
  // Both language blocks of the pack's files carry the same strings, so the user's language
  // (os::IsJapanese) needs no look here.
  return platform::PackVersionStrings(file);
}

Version ParseFileVersion(std::wstring_view text) {
  std::wstring dotted(text);
  if (dotted.find(L'.') == std::wstring::npos)
    std::replace(dotted.begin(), dotted.end(), L',', L'.');
  Version version;
  version.Parse(dotted);
  return version;
}

void ReadFileVersion(const std::filesystem::path& file, int& major, int& minor, int& build,
                     int& revision) {
  const auto strings = ReadVersionStrings(file);
  const auto it = strings.find(L"FileVersion");
  const Version v = ParseFileVersion(it == strings.end() ? L"" : it->second);
  major = v.major;
  minor = v.minor;
  build = v.build;
  revision = v.revision;
}

}  // namespace qorm::util
