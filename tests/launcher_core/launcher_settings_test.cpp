/*
 * Loads launcher settings from an empty profile, saves others and reads them back through a second
 * profile object on the same file.
 */
#include "TorvekRobotEditorLauncher/core/launcher_settings.h"

#include <gtest/gtest.h>

#include "libQorm/platform/profile_file.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace launcher {
namespace {

TEST(LauncherSettingsTest, DefaultsWhenMissingAndEveryValueKept) {
  qorm::test::TempDir home;
  // Both variables point into the temporary directory, so the profile path is not taken from the
  // user's own environment.
  qorm::test::ScopedEnv config("XDG_CONFIG_HOME", (home / "config").c_str());
  qorm::test::ScopedEnv runtime("XDG_RUNTIME_DIR", home.path().c_str());
  EXPECT_EQ(LauncherProfileName(3), L"TorvekRobotCodeEditorLauncher3");
  const auto file = qorm::platform::FileProfile::PathFor(L"Torvek", LauncherProfileName(3));
  ASSERT_FALSE(file.empty());

  qorm::platform::FileProfile profile(file);
  // Sevens differ from the defaults 1, 1, 1 and 2, so a field that LoadSettings left untouched
  // would show.
  LauncherSettings read{7, 7, 7, 7};
  LoadSettings(profile, read);
  EXPECT_EQ(read.EnableFilterSelect, 1);
  EXPECT_EQ(read.EnableSingleInstance, 1);
  EXPECT_EQ(read.EnableFileNameSort, 1);
  EXPECT_EQ(read.Timeout, 2);

  ASSERT_TRUE(SaveSettings(profile, LauncherSettings{0, 0, 1, -1}));
  // A new object has to get the values from the file, not from what the first one holds in memory.
  qorm::platform::FileProfile again(file);
  LoadSettings(again, read);
  EXPECT_EQ(read.EnableFilterSelect, 0);
  EXPECT_EQ(read.EnableSingleInstance, 0);
  EXPECT_EQ(read.EnableFileNameSort, 1);
  EXPECT_EQ(read.Timeout, -1) << "Timeout is stored unchanged, whatever its value";
  EXPECT_EQ(again.GetString(L"UserDefault", L"Timeout", L""), L"-1");
}

}  // namespace
}  // namespace launcher
