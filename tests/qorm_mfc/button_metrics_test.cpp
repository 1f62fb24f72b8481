#include "libQorm/mfc/button_metrics.h"

#include <gtest/gtest.h>

#include <string>

namespace qorm::mfc {
namespace {

struct MarginCase {
  const char* name;
  int icon;
  int margin;
  int gap;
};

const MarginCase kMargins[] = {
    {"icon0", 0, 6, 4},       {"icon16", 16, 6, 4},     {"icon40", 40, 6, 5},
    {"icon56", 56, 7, 7},     {"icon64", 64, 8, 8},     {"icon127", 127, 15, 15},
    {"icon128", 128, 16, 16}, {"icon200", 200, 16, 16},
};

class ButtonMargins : public ::testing::TestWithParam<MarginCase> {};

TEST_P(ButtonMargins, EdgeMarginAndGap) {
  const MarginCase& c = GetParam();
  EXPECT_EQ(ButtonEdgeMargin(c.icon), c.margin);
  EXPECT_EQ(ButtonIconGap(c.icon), c.gap);
}

INSTANTIATE_TEST_SUITE_P(Button, ButtonMargins, ::testing::ValuesIn(kMargins),
                         [](const auto& i) { return std::string(i.param.name); });

struct ClickCase {
  const char* name;
  bool has_menu;
  bool split;
  bool has_text;
  int click_x;
  bool opens_menu;
};

// A 100-pixel button with text: the arrow centre is at 100 - 28 / 2 = 86, the arrow area
// spans 72..100.
const ClickCase kClicks[] = {
    {"no_menu_never", false, false, true, 90, false},
    {"menu_whole_button", true, false, true, 10, true},
    {"split_on_arrow", true, true, true, 90, true},
    {"split_arrow_left_edge", true, true, true, 72, true},
    {"split_just_left_of_arrow", true, true, true, 71, false},
    {"split_on_text", true, true, true, 20, false},
    {"split_without_text_anywhere", true, true, false, 5, true},
};

class ButtonClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClicks, OpensMenu) {
  const ClickCase& c = GetParam();
  const int center = ButtonArrowCenterX(100, c.has_text, kButtonArrowAreaWidth);
  EXPECT_EQ(ButtonClickOpensMenu(c.has_menu, c.split, c.has_text, c.click_x, center,
                                 kButtonArrowAreaWidth),
            c.opens_menu);
}

INSTANTIATE_TEST_SUITE_P(Button, ButtonClicks, ::testing::ValuesIn(kClicks),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ButtonArrow, CentreWithAndWithoutText) {
  EXPECT_EQ(ButtonArrowCenterX(100, true, 28), 86);
  EXPECT_EQ(ButtonArrowCenterX(100, false, 28), 50);
}

TEST(ButtonMenuAnchor, CornerByArrowKindAndAlignment) {
  // Button at (10, 20), 80 x 30.
  auto below_left = ButtonMenuAnchor(10, 20, 80, 30, kArrowDown, false);
  EXPECT_EQ(below_left.x, 10);
  EXPECT_EQ(below_left.y, 50);
  auto below_right = ButtonMenuAnchor(10, 20, 80, 30, kArrowDown, true);
  EXPECT_EQ(below_right.x, 90);
  EXPECT_EQ(below_right.y, 50);
  auto top_right = ButtonMenuAnchor(10, 20, 80, 30, kArrowRight, false);
  EXPECT_EQ(top_right.x, 90);
  EXPECT_EQ(top_right.y, 20);
  auto top_left = ButtonMenuAnchor(10, 20, 80, 30, kArrowRight, true);
  EXPECT_EQ(top_left.x, 10);
  EXPECT_EQ(top_left.y, 20);
}

}  // namespace
}  // namespace qorm::mfc
