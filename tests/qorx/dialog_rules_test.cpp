// Where the placement-remembering dialog opens, and what it stores, without windows.
#include "libQorx/dialog_rules.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using qorm::mfc::WindowPlacement;
using qorm::mfc::WindowRect;

// Returned unchanged when nothing is stored, and the source of the size for a dialog that cannot
// be resized.
const WindowRect kCurrent{100, 100, 400, 300};  // centred, at the created size 300 x 200
const WindowRect kParent{0, 0, 1280, 1024};
// One display of the same area as the parent; the stored rectangles lie fully inside it.
const std::array<WindowRect, 1> kDisplays = {WindowRect{0, 0, 1280, 1024}};

// Sets only the show state and the rectangle; the other members keep their defaults.
WindowPlacement Stored(int showCmd, WindowRect normal) {
  WindowPlacement p;
  p.showCmd = showCmd;
  p.rcNormalPosition = normal;
  return p;
}

TEST(QxDialogRules, RestoredPlacement) {
  struct Case {
    const char* name;
    std::optional<WindowPlacement> stored;
    bool resizable;
    int showCmd;
    WindowRect normal;
  };
  // Show states are 1 for normal, 2 for minimised and 3 for maximised. For the fixed size only the
  // stored corner (50, 60) counts: adding the current 300 x 200 gives right 350 and bottom 260,
  // not the stored 550 and 460.
  const Case cases[] = {
      {"nothing stored opens centred", std::nullopt, true, 1, kCurrent},
      {"minimised opens normal", Stored(2, {50, 60, 550, 460}), true, 1, {50, 60, 550, 460}},
      {"maximised stays maximised", Stored(3, {50, 60, 550, 460}), true, 3, {50, 60, 550, 460}},
      {"fixed size keeps its size at the stored corner",
       Stored(1, {50, 60, 550, 460}),
       false,
       1,
       {50, 60, 350, 260}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowPlacement p =
        qorx::RestoredDialogPlacement(c.stored, kCurrent, c.resizable, kParent, kDisplays);
    EXPECT_EQ(p.showCmd, c.showCmd);
    EXPECT_EQ(p.rcNormalPosition.left, c.normal.left);
    EXPECT_EQ(p.rcNormalPosition.top, c.normal.top);
    EXPECT_EQ(p.rcNormalPosition.right, c.normal.right);
    EXPECT_EQ(p.rcNormalPosition.bottom, c.normal.bottom);
  }
}

TEST(QxDialogRules, SavedPlacementFlagsMaximised) {
  const WindowRect normal{10, 20, 310, 220};
  // The second argument marks maximised, the third minimised. The rectangle is saved as given in
  // each state, so a maximised dialog still remembers its normal size.
  const WindowPlacement maximised = qorx::SavedDialogPlacement(normal, true, false);
  EXPECT_EQ(maximised.showCmd, 3);
  // The flag is set for the maximised state alone; minimised stores 0.
  EXPECT_EQ(maximised.flags, 2);
  EXPECT_EQ(maximised.rcNormalPosition.right, 310);
  const WindowPlacement minimised = qorx::SavedDialogPlacement(normal, false, true);
  EXPECT_EQ(minimised.showCmd, 2);
  EXPECT_EQ(minimised.flags, 0);
  const WindowPlacement plain = qorx::SavedDialogPlacement(normal, false, false);
  EXPECT_EQ(plain.showCmd, 1);
  EXPECT_EQ(plain.rcNormalPosition.top, 20);
  // Stored minimised, it reopens normal at the remembered rectangle.
  const WindowPlacement reopened =
      qorx::RestoredDialogPlacement(minimised, kCurrent, true, kParent, kDisplays);
  // State 2 is stored but turns into 1 on opening, so the dialog does not come up minimised, while
  // its left edge stays at the saved 10 instead of the current 100.
  EXPECT_EQ(reopened.showCmd, 1);
  EXPECT_EQ(reopened.rcNormalPosition.left, 10);
}

}  // namespace
