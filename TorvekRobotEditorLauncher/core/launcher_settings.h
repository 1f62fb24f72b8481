// The launcher's four settings and their storage in the application profile.
#pragma once

#include <string>

namespace qorm::platform {
class Profile;
}

namespace launcher {

inline constexpr wchar_t kSettingsSection[] = L"UserDefault";
inline constexpr wchar_t kLoadSettingsLock[] = L"hTorvekRobotEditorLauncherLoadSettings";
inline constexpr wchar_t kSaveSettingsLock[] = L"hTorvekRobotEditorLauncherSaveSettings";

struct LauncherSettings {
  int EnableFilterSelect = 1;
  int EnableSingleInstance = 1;
  int EnableFileNameSort = 1;
  int Timeout = 2;  // quiet time in seconds; any integer is kept as it is
};

// The profile name of the launcher's settings: "TorvekRobotCodeEditorLauncher<major>".
std::wstring LauncherProfileName(int major_version);

// Reads the four values of "UserDefault" (defaults for missing ones) under the lock
// "hTorvekRobotEditorLauncherLoadSettings", waited for up to 2,000 ms; after the wait
// times out the values are read without it.
void LoadSettings(qorm::platform::Profile& profile, LauncherSettings& settings);

// Writes the four values under "hTorvekRobotEditorLauncherSaveSettings" (2,000 ms, then
// without the lock). Returns false when the profile could not be written.
bool SaveSettings(qorm::platform::Profile& profile, const LauncherSettings& settings);

}  // namespace launcher
