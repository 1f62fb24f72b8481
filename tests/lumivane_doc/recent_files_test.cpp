/*
 * Saves a recent-file list into an ini-backed application profile and reads it back through a
 * second profile object opened on the same file, as a restarted program would.
 */
#include "Lumivane/doc/recent_files.h"

#include <gtest/gtest.h>

#include "libQorm/platform/profile_file.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

TEST(RecentFiles, FifteenEntriesSurviveARestart) {
  qorm::test::TempDir dir;
  std::vector<std::wstring> files;
  // Two more than the limit of 15, so cell15 and cell16 are dropped and files[14] is the last one
  // kept.
  for (int n = 0; n < 17; ++n) files.push_back(L"/data/cell" + std::to_wstring(n) + L".kqz");
  {
    qorm::platform::FileProfile profile(dir / "Lumivane1.ini");
    qorm::platform::SetApplicationProfile(&profile);
    ASSERT_TRUE(SaveRecentFileList(files, 15));
  }
  qorm::platform::FileProfile restarted(dir / "Lumivane1.ini");
  qorm::platform::SetApplicationProfile(&restarted);
  const auto loaded = LoadRecentFileList(15);
  ASSERT_EQ(loaded.size(), 15u);
  EXPECT_EQ(loaded.front(), files.front());
  EXPECT_EQ(loaded.back(), files[14]);

  ASSERT_TRUE(SaveRecentFileList({L"/only.kqz"}, 15));  // later entries are emptied
  EXPECT_EQ(LoadRecentFileList(15), std::vector<std::wstring>{L"/only.kqz"});
  EXPECT_NE(qorm::test::ReadBytes(dir / "Lumivane1.ini").find("[Recent File List]"),
            std::string::npos);
  // The profile is a local object, so the global setting is cleared before it is destroyed.
  qorm::platform::SetApplicationProfile(nullptr);
}

}  // namespace
}  // namespace lumivane
