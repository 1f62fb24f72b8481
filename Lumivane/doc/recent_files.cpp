/*
 * Stores the list as numbered string values of the application profile; loading and saving both
 * build each value's name with EntryName, so the two agree on where a file sits.
 */
#include "Lumivane/doc/recent_files.h"

#include "libQorm/platform/profile.h"

namespace lumivane {

namespace {
std::wstring EntryName(int n) { return L"File" + std::to_wstring(n); }
}  // namespace

std::vector<std::wstring> LoadRecentFileList(int count) {
  std::vector<std::wstring> files;
  for (int n = 1; n <= count; ++n) {
    std::wstring file =
        qorm::platform::ApplicationProfile().GetString(kRecentFileSection, EntryName(n), L"");
    if (!file.empty()) files.push_back(std::move(file));
  }
  return files;
}

bool SaveRecentFileList(const std::vector<std::wstring>& files, int count) {
  std::vector<qorm::platform::ProfileValue> values;
  for (int n = 1; n <= count; ++n) {
    const auto index = static_cast<std::size_t>(n - 1);
    // With two files and a count of 4, File3 and File4 are written empty.
    values.push_back({kRecentFileSection, EntryName(n), index < files.size() ? files[index] : L""});
  }
  return qorm::platform::ApplicationProfile().WriteStrings(values);
}

}  // namespace lumivane
