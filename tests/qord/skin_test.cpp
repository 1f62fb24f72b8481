// The library's skin state: the dark table, the lookup's two blind ids and the dark test.
// One process-wide state, so the states are checked in order within one test.
#include <gtest/gtest.h>

#include "libQord/skin.h"

namespace qord {
namespace {

struct ColorCase {
  int id;
  qorm::mfc::ColorRef after_dark;
};

// After SetVisualSkin(3): stored colours, the number 100 of the list scheme id, the two ids
// the lookup does not know although the table stores them, and an id outside the table.
constexpr ColorCase kDarkColors[] = {
    {101, 0xAAAAAA}, {202, 0x353535}, {341, 0xF97C00}, {901, 0x353535}, {343, 0x5000A0},
    {371, 100},      {381, 100},      {302, 0},        {334, 0},        {999, 0},
};

TEST(LibrarySkin, TableFillsWithDarkAndStaysAfterwards) {
  // Never set: value 0, every colour 0, nothing dark, the mark on.
  EXPECT_EQ(GetVisualSkin(), 0);
  EXPECT_TRUE(GetSkinnedMark());
  EXPECT_FALSE(UseDarkSkin(true));
  for (const ColorCase& c : kDarkColors) EXPECT_EQ(GetSkinColor(c.id), 0u) << c.id;

  // Another skin than 3 before the first dark one leaves the table empty.
  SetVisualSkin(qorm::VISUALSKIN_OFFICEBLUE);
  EXPECT_EQ(GetSkinColor(101), 0u);
  EXPECT_FALSE(UseDarkSkin(true));

  SetVisualSkin(qorm::VISUALSKIN_WINDOWS10DARK);
  for (const ColorCase& c : kDarkColors) EXPECT_EQ(GetSkinColor(c.id), c.after_dark) << c.id;
  EXPECT_TRUE(UseDarkSkin(true));
  EXPECT_FALSE(UseDarkSkin(false)) << "a dialog whose flag is off draws light";

  // Another value keeps the table, but nothing draws dark.
  SetVisualSkin(qorm::VISUALSKIN_OFFICEBLACK);
  EXPECT_EQ(GetVisualSkin(), 101);
  for (const ColorCase& c : kDarkColors) EXPECT_EQ(GetSkinColor(c.id), c.after_dark) << c.id;
  EXPECT_FALSE(UseDarkSkin(true));
}

}  // namespace
}  // namespace qord
