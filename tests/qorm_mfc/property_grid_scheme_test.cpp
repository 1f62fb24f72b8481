/*
 * Checks which colours each property grid scheme number gives and which scheme a grid starts with.
 * Table rows pair a number with its full set of colours, and numbers without a scheme of their own
 * must give the toolkit's colours with grey group text. The last test goes the other way, from the
 * current theme and a skinned flag to a scheme number.
 */
#include "libQorm/mfc/skin/property_grid_scheme.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/case_table.h"

namespace qorm::mfc {
namespace {

struct SchemeCase {
  const char* name;
  int scheme;
  PropertyGridColors colors;
};

constexpr ColorRef kBlack = Rgb(0, 0, 0);

// In the light schemes the description area repeats the cell background and all text is black, so
// three colours define a scheme.
PropertyGridColors Light(ColorRef back, ColorRef group_back, ColorRef line) {
  return {back, kBlack, group_back, kBlack, back, kBlack, line};
}

// Starts from the default-constructed colours and replaces just the group text, the one colour set
// for numbers outside the table of schemes.
PropertyGridColors ToolkitWithGreyGroups() {
  PropertyGridColors colors;
  colors.group_text = Rgb(128, 128, 128);
  return colors;
}

// 105 lies just past the last scheme and -1 below them all; both fall back in the same way as 0.
const SchemeCase kSchemes[] = {
    {"dark_100",
     100,
     {Rgb(53, 53, 53), Rgb(170, 170, 170), Rgb(76, 74, 72), Rgb(170, 170, 170), Rgb(53, 53, 53),
      Rgb(170, 170, 170), Rgb(76, 74, 72)}},
    {"light_101", 101, Light(Rgb(250, 250, 250), Rgb(250, 250, 250), Rgb(238, 238, 238))},
    {"light_102", 102, Light(Rgb(245, 245, 245), Rgb(230, 230, 230), Rgb(232, 232, 232))},
    {"light_103", 103, Light(Rgb(250, 252, 252), Rgb(230, 237, 240), Rgb(232, 239, 242))},
    {"light_104", 104, Light(Rgb(245, 252, 255), Rgb(215, 231, 240), Rgb(232, 239, 242))},
    {"zero_toolkit_colours", 0, ToolkitWithGreyGroups()},
    {"unknown_105_toolkit_colours", 105, ToolkitWithGreyGroups()},
    {"negative_toolkit_colours", -1, ToolkitWithGreyGroups()},
};

class PropertyGridScheme : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(PropertyGridScheme, Colours) {
  const SchemeCase& c = GetParam();
  const PropertyGridColors got = PropertyGridSchemeColors(c.scheme);
  // Comparing field by field makes a failure name the colour that differs.
  EXPECT_EQ(got.background, c.colors.background);
  EXPECT_EQ(got.text, c.colors.text);
  EXPECT_EQ(got.group_background, c.colors.group_background);
  EXPECT_EQ(got.group_text, c.colors.group_text);
  EXPECT_EQ(got.description_background, c.colors.description_background);
  EXPECT_EQ(got.description_text, c.colors.description_text);
  EXPECT_EQ(got.line, c.colors.line);
}

INSTANTIATE_TEST_SUITE_P(PropertyGrid, PropertyGridScheme, ::testing::ValuesIn(kSchemes),
                         CaseName<SchemeCase>);

// The flag decides first: under the dark theme true gives 100, but false still gives 103. The
// theme is global, so the old one is put back at the end.
TEST(PropertyGridScheme, DarkSkinTakesSkinColour381) {
  const int saved = GetColorTheme();
  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  EXPECT_EQ(InitialPropertyGridScheme(true), 100);
  EXPECT_EQ(InitialPropertyGridScheme(false), 103);
  SetColorTheme(saved);
}

}  // namespace
}  // namespace qorm::mfc
