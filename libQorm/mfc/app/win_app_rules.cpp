/*
 * Holds the steps of application start and end as free functions that get the lock, folder or
 * profile they work on as arguments. The program's file stem ties the lock name and the log name
 * together. CxWinApp calls them in InitInstance and ExitInstance and supplies the state.
 */
#include "libQorm/mfc/app/win_app_rules.h"

#include <clocale>

#include "libQorm/filesystem/file_ops.h"

namespace qorm::mfc {

std::wstring InstanceMutexName(std::wstring_view stem) {
  return L"h" + std::wstring(stem) + L"Instance";
}

bool TakeInstanceMutex(os::Mutex& mutex, std::wstring_view name) {
  // Only the result 1 counts as another instance; any other outcome, a failed creation included,
  // lets the program run as the first.
  return mutex.Create(name) == 1;
}

std::wstring FormatVersionText(const util::Version& version) {
  return L"Version " + std::to_wstring(version.major) + L'.' + std::to_wstring(version.minor) +
         std::to_wstring(version.build) + L" (Build:" + std::to_wstring(version.revision) + L')';
}

filesystem::Path ComposeAppDataFolder(const filesystem::Path& root, std::wstring_view registry_key,
                                      std::wstring_view product_name,
                                      std::wstring_view internal_name) {
  filesystem::Path folder = root;
  for (std::wstring_view name : {registry_key, product_name, internal_name}) {
    if (!name.empty()) folder.Append(name);
  }
  return folder;
}

void RemoveStaleLog(const filesystem::Path& data_folder, std::wstring_view stem) {
  if (data_folder.IsEmpty() || stem.empty()) return;
  filesystem::RemovePath(data_folder.Combine(std::wstring(stem) + L".log"));
}

bool WriteLastRun(platform::Profile& profile, const filesystem::Path& module_path,
                  const util::Version& version) {
  const platform::ProfileValue values[] = {
      {L"", L"LastPath", module_path.GetText()},
      {L"", L"LastVersion", version.Format()},
  };
  return profile.WriteStrings(values);
}

std::string SetUserLocale() {
  std::setlocale(LC_ALL, "");
  // This has to follow the LC_ALL call, which sets LC_NUMERIC too; in a German locale 1.5 would
  // otherwise be written as "1,5".
  std::setlocale(LC_NUMERIC, "C");
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  return ctype != nullptr ? ctype : "";
}

}  // namespace qorm::mfc
