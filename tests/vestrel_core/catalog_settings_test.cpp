/*
 * Checks the catalogue's settings from their defaults through storage to the setup editor. The
 * save functions write to a profile in memory and the load functions read it into fresh settings,
 * so a field missed on either side shows up. Values from the editor take another way: they arrive
 * as rows of a property tree and are limited to their ranges before they reach the system
 * settings. The closing tests cover the limits of the icon sizes and the skin for each visual
 * style.
 */
#include "TorvekVestrel/core/catalog_settings.h"

#include <gtest/gtest.h>

#include "libQorm/platform/profile.h"
#include "libQorm/util/property_tree.h"
#include "tests/support/case_table.h"
#include "tests/support/scoped_env.h"

namespace {

using namespace vestrel;

TEST(CatalogSettings, DefaultsAndProfileName) {
  const CatalogSettings s;
  EXPECT_EQ(s.system.VisualStyle, 2);
  EXPECT_EQ(s.system.NumberOfDaysOnNewItem, 30);
  EXPECT_EQ(s.system.FindBoxWidth, 279);
  EXPECT_EQ(GetIconSizes(s.user), kDefaultIconSizes);
  EXPECT_EQ(s.user.AlwaysTop, 1);
  EXPECT_EQ(s.user.SortItem, 0);
  EXPECT_EQ(s.user.IconSize, 1);
  EXPECT_EQ(s.user.DBVer.ToText(), L"0.0.0.0");
  // Maps a filter group to 1 for on or 0 for off; only group 4 starts switched off.
  EXPECT_EQ(s.user.FilterItem,
            (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 1}}));
  EXPECT_EQ(CatalogProfileName(3), L"TorvekVestrel3");
}

TEST(CatalogSettings, DownloadPathDefaultsBelowCommonDocuments) {
  // Fixes the common documents folder for this test, so the result does not depend on the machine.
  qorm::test::ScopedEnv env("QORM_FOLDER_COMMON_DOCUMENTS", "/srv/shared");
  EXPECT_EQ(DefaultDownloadPath().GetText(), L"/srv/shared/VELMORA TorvekVestrel");
}

TEST(CatalogSettings, RoundTripThroughTheProfile) {
  qorm::platform::MemoryProfile profile;
  CatalogSettings written;
  // These three values, like the sort fields and icon size below, differ from the defaults, so a
  // field that is not saved or not loaded cannot pass by chance.
  written.system = {5, 7, 300};
  written.user.SortItem = 4;
  written.user.SortType = 1;
  written.user.IconSize = 3;
  SetIconSizes(written.user, {200, 100, 60, 20, 30, 40});
  written.user.DBVer = qorm::util::Version(1, 2, 3, 4);
  written.user.DownloadPath = L"/data/カタログ";
  // Group 0 has to be 1 here, because loading forces it on and the comparison at the end would
  // fail otherwise.
  written.user.FilterItem = {{0, 1}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 0}};
  ASSERT_TRUE(App_saveSystemSettings(profile, written.system));
  ASSERT_TRUE(App_saveUserDefault(profile, written.user));
  EXPECT_EQ(profile.GetString(L"UserDefault", L"DBVer", L""), L"1.2.3.4");

  CatalogSettings read;
  App_loadSystemSettings(profile, read.system);
  App_loadUserDefault(profile, read.user);
  EXPECT_EQ(read.system.VisualStyle, 5);
  EXPECT_EQ(read.system.NumberOfDaysOnNewItem, 7);
  EXPECT_EQ(read.system.FindBoxWidth, 300);
  EXPECT_EQ(read.user.SortItem, 4);
  EXPECT_EQ(read.user.SortType, 1);
  EXPECT_EQ(read.user.IconSize, 3);
  EXPECT_EQ(GetIconSizes(read.user), GetIconSizes(written.user));
  EXPECT_EQ(read.user.DBVer.ToText(), L"1.2.3.4");
  EXPECT_EQ(read.user.DownloadPath.GetText(), L"/data/カタログ");
  EXPECT_EQ(read.user.FilterItem, written.user.FilterItem);
}

TEST(CatalogSettings, FilterItemsReadWithMinusOneAsAbsentAndGroupZeroForcedOn) {
  qorm::platform::MemoryProfile profile;
  profile.WriteInt(L"UserDefault", L"FilterItem0", 0);
  profile.WriteInt(L"UserDefault", L"FilterItem2", 0);
  profile.WriteInt(L"UserDefault", L"FilterItem4", -1);  // kept at its default
  // Blanks around a part are ignored and a part that is no number reads as 0, which gives 3.4.0.5.
  profile.WriteString(L"UserDefault", L"DBVer", L" 3. 4.x.5");
  CatalogUserSettings user;
  App_loadUserDefault(profile, user);
  // Group 2 takes the stored 0, while groups 1, 3 and 5 are not in the profile and keep their
  // default of 1.
  EXPECT_EQ(user.FilterItem, (std::map<int, int>{{0, 1}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}}));
  EXPECT_EQ(user.DBVer.ToText(), L"3.4.0.5");
}

// Each case changes a single key, so the other two expected values are the defaults among 2, 30
// and 279.
struct ClampCase {
  const char* name;
  const wchar_t* key;
  const wchar_t* text;  // nullptr: the key is missing
  int visual, days, width;
};

// Numbers outside a range move to its nearest limit: 0 to 6 for the style, 1 to 9999 for the days,
// 50 to 1024 for the width. A text that is no number gives the default of 279 and not a limit.
const ClampCase kClamps[] = {
    {"visual_style_9_to_6", L"VisualStyle", L"9", 6, 30, 279},
    {"visual_style_minus_1_to_0", L"VisualStyle", L"-1", 0, 30, 279},
    {"days_0_to_1", L"NumberOfDaysOnNewItem", L"0", 2, 1, 279},
    {"days_10000_to_9999", L"NumberOfDaysOnNewItem", L"10000", 2, 9999, 279},
    {"width_20_to_50", L"FindBoxWidth", L"20", 2, 30, 50},
    {"width_2000_to_1024", L"FindBoxWidth", L"2000", 2, 30, 1024},
    {"not_a_number_gives_default", L"FindBoxWidth", L"wide", 2, 30, 279},
};

class CatalogSetupClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(CatalogSetupClamp, EditorValuesAreLimited) {
  const ClampCase& c = GetParam();
  qorm::util::PropertyTree rows;
  for (const CatalogSetupRow& row : kCatalogSetupRows) {
    rows.PutInt(row.name, row.defaultValue);
  }
  // Comes after the loop, which would otherwise put the default over the text of this case.
  rows.PutText(c.key, c.text);
  // The zeros differ from all three defaults, so an untouched field cannot be mistaken for one
  // that was set to its default.
  CatalogSystemSettings system{0, 0, 0};
  ApplyCatalogSetupRows(rows, system);
  EXPECT_EQ(system.VisualStyle, c.visual);
  EXPECT_EQ(system.NumberOfDaysOnNewItem, c.days);
  EXPECT_EQ(system.FindBoxWidth, c.width);
}

INSTANTIATE_TEST_SUITE_P(Catalog, CatalogSetupClamp, ::testing::ValuesIn(kClamps),
                         CaseName<ClampCase>);

TEST(CatalogSettings, SetupDialogSizesLieIn16To256) {
  EXPECT_TRUE(IconSizesValid(kDefaultIconSizes));
  // Both limits are included; in the two sets below a single size outside them is enough to refuse
  // all six.
  EXPECT_TRUE(IconSizesValid({16, 256, 16, 256, 16, 256}));
  EXPECT_FALSE(IconSizesValid({15, 128, 80, 48, 64, 48}));
  EXPECT_FALSE(IconSizesValid({192, 128, 80, 48, 64, 257}));
}

TEST(CatalogSettings, SkinOfEveryVisualStyle) {
  const int skins[] = {1, 2, 3, 100, 101, 102, 103};
  for (int style = 0; style <= 6; ++style) {
    EXPECT_EQ(CatalogSkinOf(style).skin, skins[style]) << style;
    EXPECT_EQ(CatalogSkinOf(style).app_button_bitmap, style >= 3 ? 112 : 0) << style;
  }
  // A style outside 0 to 6 gets skin 3 without a button bitmap, the same as the default style 2.
  for (int style : {-1, 7, 1000}) {
    EXPECT_EQ(CatalogSkinOf(style).skin, 3) << style;
    EXPECT_EQ(CatalogSkinOf(style).app_button_bitmap, 0) << style;
  }
}

}  // namespace
