/*
 * Saves filter presets to an INI file and reads them back, then asks for a plan from such a file.
 * Each preset is a section with its filter IDs as one comma-separated value. The plan gives either
 * IDs to run or a warning that says why nothing was run.
 */
#include "TorvekRobotEditor/core/filter_presets.h"

#include <gtest/gtest.h>


#include "libQorm/filesystem/ini_file.h"
#include "tests/support/temp_dir.h"

using namespace robot_editor;

using qorm::test::ReadBytes;

namespace {

TEST(FilterPresets, SavedBytesAndReadBack) {
  qorm::test::TempDir dir;
  const auto path = dir / "Filter.lst";
  qorm::filesystem::IniFile ini;
  // The returned name is the one stored: the ; and the outer spaces are dropped, as is the ]
  // below, which would end the section header early.
  EXPECT_EQ(SetFilterPreset(ini, L" 溶接;用 ", {100, 8001, 400}), L"溶接用");
  EXPECT_EQ(SetFilterPreset(ini, L"a]b", {}), L"ab");
  EXPECT_EQ(SetFilterPreset(ini, L"溶接用", {202}), L"溶接用");  // replaced, not merged
  ASSERT_EQ(ini.Save(path), 0);
  // The section name is written as CP932 bytes, and the IDs of the first call, 100, 8001 and 400,
  // leave no trace.
  EXPECT_EQ(ReadBytes(path),
            ";-------------------------------------------------\r\n"
            "; Filter.lst\r\n"
            ";-------------------------------------------------\r\n"
            "\r\n"
            "[ab]\r\n"
            "FilterID=\r\n"
            "[\x97\x6e\x90\xda\x97\x70]\r\n"
            "FilterID=202\r\n");

  qorm::filesystem::IniFile loaded;
  ASSERT_EQ(loaded.Load(path), 0);
  std::vector<std::wstring> names;
  loaded.GetSectionNames(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"ab", L"溶接用"}));
  EXPECT_EQ(FilterPresetIds(loaded, L"溶接用"), std::vector<int>{202});
  EXPECT_TRUE(FilterPresetIds(loaded, L"ab").empty());
}

TEST(FilterPresets, PlanWarnsWhenNothingRuns) {
  qorm::test::TempDir dir;
  const auto path = dir.Write("Filter.lst", "[empty]\r\nFilterID=\r\n[two]\r\nFilterID=201,8000\r\n");
  EXPECT_EQ(PlanFilterPreset(path, L"two").ids, (std::vector<int>{201, 8000}));
  EXPECT_TRUE(PlanFilterPreset(path, L"two").warning.empty());
  // A preset without IDs and one that is not there give the same text, apart from the name.
  const std::wstring noFilters =
      L"\n\n指定されたプリセットには実行可能なフィルターが設定されていません。\nフィルターは実行されませんでした。";
  EXPECT_EQ(PlanFilterPreset(path, L"empty").warning, L"プリセット名: empty" + noFilters);
  EXPECT_EQ(PlanFilterPreset(path, L"absent").warning, L"プリセット名: absent" + noFilters);
  EXPECT_EQ(PlanFilterPreset(dir / "missing.lst", L"two").warning,
            L"プリセットファイルが存在しません。\nフィルターは実行されませんでした。");
}

}  // namespace
