/*
 * Checks the layout arithmetic of a button with plain numbers and no window: the spacing for an
 * icon size, whether a click opens the menu, and the corner where the menu appears. The arrow
 * centre worked out from the button width is passed on to the click test, so the two have to agree
 * on the width of the arrow area.
 */
#include "libQorm/mfc/skin/button_metrics.h"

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

// The values follow icon / 8 in whole numbers, held to 6..16 for the margin and 4..16 for the gap.
// Icon 40 gives 5, which is enough for the gap but is raised to 6 for the margin; 127 gives 15 and
// 128 reaches the upper limit.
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
  // Limits the menu to the arrow area, but only if the button has text; without text a click at 5
  // opens it, far from the arrow centre at 50.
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
  // The left edge belongs to the arrow area: 86 - 14 = 72 opens the menu and 71 does not.
  const int center = ButtonArrowCenterX(100, c.has_text, kButtonArrowAreaWidth);
  EXPECT_EQ(ButtonClickOpensMenu(c.has_menu, c.split, c.has_text, c.click_x, center,
                                 kButtonArrowAreaWidth),
            c.opens_menu);
}

INSTANTIATE_TEST_SUITE_P(Button, ButtonClicks, ::testing::ValuesIn(kClicks),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ButtonArrow, CentreWithAndWithoutText) {
  EXPECT_EQ(ButtonArrowCenterX(100, true, 28), 86);
  // Without text the arrow stands in the middle of the button, whatever the width of the arrow
  // area.
  EXPECT_EQ(ButtonArrowCenterX(100, false, 28), 50);
}

struct AnchorCase {
  const char* name;
  int arrow_kind;
  bool right_align;
  int x;
  int y;
};

// A button at (10, 20), 80 x 30.
const AnchorCase kAnchors[] = {
    {"down_below_left", kArrowDown, false, 10, 50},
    {"down_right_aligned_below_right", kArrowDown, true, 90, 50},
    {"right_arrow_top_right", kArrowRight, false, 90, 20},
    {"right_arrow_right_aligned_top_left", kArrowRight, true, 10, 20},
};

class ButtonMenuAnchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(ButtonMenuAnchors, CornerByArrowKindAndAlignment) {
  const AnchorCase& c = GetParam();
  // A down arrow puts the menu below, at y = 20 + 30 = 50, and right alignment moves x from 10 to
  // 10 + 80 = 90. A right arrow keeps the top edge, and there right alignment moves x from 90 back
  // to 10.
  const ButtonPoint p = ButtonMenuAnchor(10, 20, 80, 30, c.arrow_kind, c.right_align);
  EXPECT_EQ(p.x, c.x);
  EXPECT_EQ(p.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Button, ButtonMenuAnchors, ::testing::ValuesIn(kAnchors),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qorm::mfc
