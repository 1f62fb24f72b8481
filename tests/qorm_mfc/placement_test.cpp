/*
 * Checks where a dialog opens, given its stored placement, a forced position, initial values and
 * the displays, without creating a window. Each row of a table fills one DialogPlacementInput,
 * passes it with the optional stored placement to ResolveDialogPlacement and compares the show
 * command and the four edges of the result. The rows share one display and one created rectangle,
 * so their expected numbers can be worked out by hand. A separate test adds a second display with
 * negative coordinates.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "libQorm/mfc/dialogs/dialog_placement.h"

namespace qorm::mfc {
namespace {

// One 1920 x 1080 display; the dialog is created 400 x 300 and centred at (760, 390).
const WindowRect kDisplay{0, 0, 1920, 1080};
const WindowRect kCentred{760, 390, 1160, 690};

// Sets just the show command and the normal rectangle; the other fields of the placement keep
// their defaults.
WindowPlacement Stored(int show, WindowRect rect) {
  WindowPlacement p;
  p.showCmd = show;
  p.rcNormalPosition = rect;
  return p;
}

// One row: what is stored, what the caller asks for, and the show command and rectangle expected.
// In `forced`, `initial_position` and the two initial sizes, -1 stands for not set.
struct PlacementCase {
  const char* name;
  std::optional<WindowPlacement> stored;
  bool resizable;
  WindowPoint forced;
  WindowPoint initial_position;
  int initial_cx;
  int initial_cy;
  int show;
  WindowRect expected;
};

// A fixed-size dialog takes only the stored corner: (100, 50) plus the created 400 x 300 ends at
// (500, 350). The rectangle from (1800, 1000) to (2400, 1400) has its centre at (2100, 1200),
// outside the display, so it is dropped although its corner is visible. An initial width of 0
// means the created 400, giving 760 + 400 = 1160, while the height 480 gives 390 + 480 = 870. If
// either initial size is -1, the other is ignored too.
const PlacementCase kCases[] = {
    {"stored_resizable_taken_as_is",
     Stored(1, {100, 50, 700, 550}),
     true,
     {-1, -1},
     {-1, -1},
     -1,
     -1,
     1,
     {100, 50, 700, 550}},
    {"stored_minimised_opens_normal",
     Stored(2, {100, 50, 700, 550}),
     true,
     {-1, -1},
     {-1, -1},
     -1,
     -1,
     1,
     {100, 50, 700, 550}},
    {"stored_maximised_kept",
     Stored(3, {100, 50, 700, 550}),
     true,
     {-1, -1},
     {-1, -1},
     -1,
     -1,
     3,
     {100, 50, 700, 550}},
    {"fixed_size_keeps_created_size_at_stored_corner",
     Stored(1, {100, 50, 900, 850}),
     false,
     {-1, -1},
     {-1, -1},
     -1,
     -1,
     1,
     {100, 50, 500, 350}},
    {"forced_position_moves_stored_keeping_size",
     Stored(1, {100, 50, 700, 550}),
     true,
     {20, 30},
     {-1, -1},
     -1,
     -1,
     1,
     {20, 30, 620, 530}},
    {"centre_off_every_display_centres_on_parent",
     Stored(1, {1800, 1000, 2400, 1400}),
     true,
     {-1, -1},
     {-1, -1},
     -1,
     -1,
     1,
     {760, 390, 1160, 690}},
    {"nothing_stored_keeps_centred", std::nullopt, true, {-1, -1}, {-1, -1}, -1, -1, 1, kCentred},
    {"nothing_stored_initial_position",
     std::nullopt,
     true,
     {-1, -1},
     {10, 20},
     -1,
     -1,
     1,
     {10, 20, 410, 320}},
    {"nothing_stored_initial_size",
     std::nullopt,
     true,
     {-1, -1},
     {10, 20},
     640,
     480,
     1,
     {10, 20, 650, 500}},
    {"nothing_stored_initial_size_zero_is_created_size",
     std::nullopt,
     true,
     {-1, -1},
     {-1, -1},
     0,
     480,
     1,
     {760, 390, 1160, 870}},
    {"nothing_stored_one_initial_size_unset",
     std::nullopt,
     true,
     {-1, -1},
     {-1, -1},
     640,
     -1,
     1,
     kCentred},
};

class DialogPlacementResolve : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(DialogPlacementResolve, Rect) {
  const PlacementCase& c = GetParam();
  const std::vector<WindowRect> displays{kDisplay};
  DialogPlacementInput in;
  in.current = kCentred;
  in.resizable = c.resizable;
  in.forced = c.forced;
  in.initial_position = c.initial_position;
  in.initial_cx = c.initial_cx;
  in.initial_cy = c.initial_cy;
  // The parent covers the whole display, so centring a 400 x 300 dialog on it gives kCentred
  // again.
  in.parent = kDisplay;
  in.displays = displays;
  const WindowPlacement p = ResolveDialogPlacement(c.stored, in);
  EXPECT_EQ(p.showCmd, c.show);
  EXPECT_EQ(p.rcNormalPosition.left, c.expected.left);
  EXPECT_EQ(p.rcNormalPosition.top, c.expected.top);
  EXPECT_EQ(p.rcNormalPosition.right, c.expected.right);
  EXPECT_EQ(p.rcNormalPosition.bottom, c.expected.bottom);
}

// The case name becomes part of the test name, so it may hold only letters, digits and underscores
// and must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Dialog, DialogPlacementResolve, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

// A display left of the primary (negative coordinates) is a real place to open on.
TEST(DialogPlacementResolveDisplays, SecondDisplayLeftOfPrimaryKeepsPosition) {
  const std::vector<WindowRect> displays{kDisplay, {-1280, 0, 0, 1024}};
  DialogPlacementInput in;
  in.current = kCentred;
  in.resizable = true;
  in.parent = kDisplay;
  in.displays = displays;
  // The centre of this rectangle is (-800, 250), inside the second display, which spans -1280 to 0
  // across and 0 to 1024 down.
  const WindowPlacement p = ResolveDialogPlacement(Stored(1, {-1000, 100, -600, 400}), in);
  EXPECT_EQ(p.rcNormalPosition.left, -1000);
  EXPECT_EQ(p.rcNormalPosition.top, 100);
}

}  // namespace
}  // namespace qorm::mfc
