/*
 * Checks the process-wide colour theme and the skin styles that depend on it. SetColorTheme picks
 * the theme, and GetThemeColor and GetSkinColor read colours by number from a table.
 * ThemeIdFromVisualStyle turns a setting and a system code into a theme id, which
 * GetVisualSkinStyle turns into a style, or into nothing for an unknown id. Theme and table
 * outlive a single test, so tests that need dark colours select the dark theme first, and
 * ThemeTest puts the earlier theme back.
 */
#include "libQorm/mfc/skin/theme.h"

#include <gtest/gtest.h>

#include <string>

#include "libQorm/mfc/skin/visual_style.h"

namespace qorm::mfc {
namespace {

// Restores the process-wide theme state after each test.
class ThemeTest : public ::testing::Test {
 protected:
  void TearDown() override { SetColorTheme(saved_); }
  // Read when the fixture is built, before the test body can change the theme. Only the theme
  // number is restored; a table that has been filled stays filled.
  int saved_ = GetColorTheme();
};

// The table is filled once, the first time theme 3 is chosen, and then kept; this runs in its
// own process state only if no other test chose theme 3 before, so it checks what it can.
TEST_F(ThemeTest, DarkTableValuesAndKeptAfterSwitchingAway) {
  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  EXPECT_EQ(GetThemeColor(901), Rgb(53, 53, 53));
  EXPECT_EQ(GetThemeColor(101), Rgb(170, 170, 170));
  EXPECT_EQ(GetThemeColor(102), Rgb(95, 95, 95));
  EXPECT_EQ(GetThemeColor(201), Rgb(76, 74, 72));
  EXPECT_EQ(GetThemeColor(202), Rgb(53, 53, 53));
  EXPECT_EQ(GetThemeColor(203), Rgb(37, 37, 38));
  EXPECT_EQ(GetThemeColor(303), Rgb(87, 85, 83));
  EXPECT_EQ(GetThemeColor(313), Rgb(95, 95, 95));
  EXPECT_EQ(GetThemeColor(331), Rgb(255, 255, 255));
  EXPECT_EQ(GetThemeColor(333), Rgb(16, 16, 16));
  EXPECT_EQ(GetThemeColor(341), Rgb(0, 124, 249));
  EXPECT_EQ(GetThemeColor(342), Rgb(30, 142, 255));
  EXPECT_EQ(GetThemeColor(343), Rgb(160, 0, 80));
  // Ids 371 and 381 are compared as the plain number 100, not as a colour built from channels.
  EXPECT_EQ(GetThemeColor(371), 100u);
  EXPECT_EQ(GetThemeColor(381), 100u);
  // An id without an entry gives 0, which is also the value of black, so the result alone cannot
  // tell the two apart.
  EXPECT_EQ(GetThemeColor(500), 0u);
  EXPECT_EQ(GetThemeColor(0), 0u);
  // Dark drawing needs both the dark theme and a true argument.
  EXPECT_TRUE(UseDarkSkin(true));
  EXPECT_FALSE(UseDarkSkin(false));

  SetColorTheme(VISUALSKIN_WINDOWS7);
  // The dark colour still comes back under another theme, because reading the table does not look
  // at the current theme. Code that must know whether to use these colours has to ask UseDarkSkin.
  EXPECT_EQ(GetThemeColor(901), Rgb(53, 53, 53));
  EXPECT_FALSE(UseDarkSkin(true));
}

// The tool library's reading of the table: the listed ids give their value, every other id,
// 302 and 334 included, gives 0.
TEST_F(ThemeTest, SkinColorTableOfTheToolLibrary) {
  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  for (int id : {101, 102, 201, 202, 203, 301, 303, 304, 311, 312, 313, 314, 321,
                 322, 323, 324, 331, 332, 333, 341, 342, 343, 371, 381, 901}) {
    EXPECT_EQ(GetSkinColor(id), GetThemeColor(id)) << id;
    // Equality alone would also hold if both functions returned 0, so each listed id must give a
    // value as well.
    EXPECT_NE(GetSkinColor(id), 0u) << id;
  }
  for (int id : {302, 334, 0, 100, 305, 999}) EXPECT_EQ(GetSkinColor(id), 0u) << id;
}

TEST(ThemeColorRef, ChannelsRoundTrip) {
  const ColorRef c = Rgb(1, 2, 3);
  // Red sits in the lowest byte: 1 + (2 << 8) + (3 << 16) = 0x030201.
  EXPECT_EQ(c, 0x030201u);
  EXPECT_EQ(RedOf(c), 1);
  EXPECT_EQ(GreenOf(c), 2);
  EXPECT_EQ(BlueOf(c), 3);
}

struct StyleCase {
  const char* name;
  int setting;
  int os_code;
  int theme_id;
  bool text_button;
  int button_width;
};

// Under system code 100, settings 0 to 2 give setting + 1 and settings 3 to 6 give setting + 97,
// so 3 becomes 100 and 6 becomes 103. Settings outside 0 to 6 end up at the dark theme, 3. Code 51
// overrides the setting: 4 would give 101 but gives 1.
const StyleCase kStyles[] = {
    {"setting0_windows7", 0, 100, 1, true, 72},
    {"setting1_windows10", 1, 100, 2, true, 72},
    {"setting2_dark", 2, 100, 3, true, 72},
    {"setting3_office_blue", 3, 100, 100, false, 45},
    {"setting4_office_black", 4, 100, 101, false, 45},
    {"setting5_office_silver", 5, 100, 102, false, 45},
    {"setting6_office_aqua", 6, 100, 103, false, 45},
    {"setting7_above_table_dark", 7, 100, 3, true, 72},
    {"setting9_above_table_dark", 9, 100, 3, true, 72},
    {"negative_setting_dark", -1, 100, 3, true, 72},
    {"old_system_always_windows7", 4, 51, 1, true, 72},
};

class VisualStyleMapping : public ::testing::TestWithParam<StyleCase> {};

TEST_P(VisualStyleMapping, SettingToThemeToButton) {
  const StyleCase& c = GetParam();
  const int id = ThemeIdFromVisualStyle(c.setting, c.os_code);
  EXPECT_EQ(id, c.theme_id);
  auto style = GetVisualSkinStyle(id);
  ASSERT_TRUE(style.has_value());
  EXPECT_EQ(style->text_button, c.text_button);
  // One expected value serves two fields, as the text button and the Windows 7 look go together in
  // these rows.
  EXPECT_EQ(style->windows7_look, c.text_button);
  EXPECT_EQ(style->button_width, c.button_width);
  EXPECT_EQ(style->button_height, 45);
  EXPECT_EQ(style->dark, id == 3);
}

INSTANTIATE_TEST_SUITE_P(Theme, VisualStyleMapping, ::testing::ValuesIn(kStyles),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ThemeTest, StylesOfTheWindowsSkins) {
  // Ids 0 and 104 lie just outside the ranges 1 to 3 and 100 to 103 that the table above covers.
  EXPECT_FALSE(GetVisualSkinStyle(0).has_value());
  EXPECT_FALSE(GetVisualSkinStyle(104).has_value());

  auto light = GetVisualSkinStyle(VISUALSKIN_WINDOWS10);
  ASSERT_TRUE(light);
  EXPECT_EQ(light->ribbon_primary, Rgb(245, 246, 247));
  EXPECT_EQ(light->ribbon_secondary, Rgb(168, 210, 253));
  EXPECT_EQ(light->button_face, Rgb(25, 121, 202));

  // The expected dark colours are read from the theme table, which is filled by choosing the dark
  // theme, so this goes first. The light style is checked against fixed values instead.
  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  auto dark = GetVisualSkinStyle(VISUALSKIN_WINDOWS10DARK);
  ASSERT_TRUE(dark);
  EXPECT_EQ(dark->ribbon_primary, GetThemeColor(202));
  EXPECT_EQ(dark->ribbon_text, GetThemeColor(101));
  EXPECT_EQ(dark->button_face, GetThemeColor(303));
  EXPECT_EQ(dark->dock_border, GetThemeColor(203));
}

TEST(ApplicationButtonText, ByLanguage) {
  EXPECT_EQ(ApplicationButtonText(true), L"ファイル");
  EXPECT_EQ(ApplicationButtonText(false), L"File");
}

}  // namespace
}  // namespace qorm::mfc
