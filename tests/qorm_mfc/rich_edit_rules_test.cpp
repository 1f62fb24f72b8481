/*
 * Checks two calculations for the rich edit control without a window: the room added above and
 * below a line, and the lines scrolled by a wheel turn.
 */
#include "libQorm/mfc/controls/rich_edit_rules.h"

#include <gtest/gtest.h>

using namespace qorm::mfc;

namespace {

TEST(RichEditRules, LineSpacingExtras) {
  struct {
    int value, height, ascent, descent;
  } cases[] = {
      {20, 16, 0, 0},    {40, 16, 8, 8},      {22, 16, 1, 1},   {21, 16, 1, 0},
      {22, 15, 1, 1},    {23, 15, 1, 1},      {100, 10, 20, 20}, {500, 10, 20, 20},
      {10, 16, -4, -4},  {11, 15, -3, -4},    {1, 20, -9, -10},  {0, 20, -9, -10},
      {-5, 1, 0, 0},
  };
  // 21 at height 16 gives 16.8, rounded to 17; the odd pixel goes to the ascent. Values are held
  // between 1 and 100, so 500 acts as 100.
  for (const auto& c : cases) {
    LineSpacingExtras e = ComputeLineSpacing(c.value, c.height);
    EXPECT_EQ(e.ascent, c.ascent) << c.value << " " << c.height;
    EXPECT_EQ(e.descent, c.descent) << c.value << " " << c.height;
    EXPECT_GE(c.height + e.ascent + e.descent, 1);
    EXPECT_GE(e.ascent, e.descent);
  }
}

TEST(RichEditRules, WheelLines) {
  EXPECT_EQ(WheelScrollLines(120, 2), -2);
  EXPECT_EQ(WheelScrollLines(-240, 2), 4);
  EXPECT_EQ(WheelScrollLines(60, 2), 0);
  EXPECT_EQ(WheelScrollLines(-119, 5), 0);
  EXPECT_EQ(WheelScrollLines(0, 5), 0);
  // 250 holds two whole notches; the rest is dropped.
  EXPECT_EQ(WheelScrollLines(250, 5), -10);
}

}  // namespace
