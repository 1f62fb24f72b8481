/*
 * Copies the four integer settings between a LauncherSettings struct and one section of a profile
 * the caller passes in. Loading fills the whole struct, so nothing the caller held in it
 * beforehand survives.
 */
#include "TorvekRobotEditorLauncher/core/launcher_settings.h"

#include "libQorm/os/mutex_lock.h"
#include "libQorm/platform/profile.h"

namespace launcher {
namespace {

constexpr unsigned kSettingsLockMs = 2000;

}  // namespace

std::wstring LauncherProfileName(int major_version) {
  // The number follows the name without a separator: 3 gives "TorvekRobotCodeEditorLauncher3", so
  // each major version has a name of its own.
  return L"TorvekRobotCodeEditorLauncher" + std::to_wstring(major_version);
}

void LoadSettings(qorm::platform::Profile& profile, LauncherSettings& settings) {
  qorm::os::MutexLock lock(kLoadSettingsLock);
  lock.Lock(kSettingsLockMs);  // a wait that times out goes on without the lock
  // A default-built struct supplies the fallback for each key, so the defaults stand in the
  // struct's initialisers alone. A profile without a Timeout entry gives 2.
  const LauncherSettings defaults;
  settings.EnableFilterSelect =
      profile.GetInt(kSettingsSection, L"EnableFilterSelect", defaults.EnableFilterSelect);
  settings.EnableSingleInstance =
      profile.GetInt(kSettingsSection, L"EnableSingleInstance", defaults.EnableSingleInstance);
  settings.EnableFileNameSort =
      profile.GetInt(kSettingsSection, L"EnableFileNameSort", defaults.EnableFileNameSort);
  settings.Timeout = profile.GetInt(kSettingsSection, L"Timeout", defaults.Timeout);
}

// Section and key names must stay equal to those LoadSettings reads; a key renamed on one side
// only would bring back its default at the next load.
bool SaveSettings(qorm::platform::Profile& profile, const LauncherSettings& settings) {
  qorm::os::MutexLock lock(kSaveSettingsLock);
  lock.Lock(kSettingsLockMs);
  // One write: the four values are stored together or not at all.
  const qorm::platform::ProfileValue values[] = {
      {kSettingsSection, L"EnableFilterSelect", std::to_wstring(settings.EnableFilterSelect)},
      {kSettingsSection, L"EnableSingleInstance", std::to_wstring(settings.EnableSingleInstance)},
      {kSettingsSection, L"EnableFileNameSort", std::to_wstring(settings.EnableFileNameSort)},
      {kSettingsSection, L"Timeout", std::to_wstring(settings.Timeout)},
  };
  return profile.WriteStrings(values);
}

}  // namespace launcher
