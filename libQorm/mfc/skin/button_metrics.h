// Measures of the themed button and the rules for where its menu opens.
#pragma once

namespace qorm::mfc {

// What the button draws beside its text: 0 none, 1 down triangle, 2 right triangle,
// 3 three bars.
enum ButtonArrowKind : int {
  kArrowNone = 0,
  kArrowDown = 1,
  kArrowRight = 2,
  kArrowBars = 3,
};

// Measures at 96 DPI (scale them with ScaleX / ScaleY).
inline constexpr int kButtonArrowWidth = 7;
inline constexpr int kButtonArrowAreaWidth = 28;
inline constexpr int kButtonBarsWidth = 8;
inline constexpr int kButtonBarsSpacing = 3;
inline constexpr int kButtonSeparatorInset = 4;

// Margin between the button's edge and its icon: icon height / 8, at least 6, and 16 for
// icons of 128 pixels or more.
int ButtonEdgeMargin(int icon_height);

// Gap between icon and text: icon width / 8, at least 4, and 16 for icons of 128 pixels or
// more.
int ButtonIconGap(int icon_width);

// Horizontal centre of the arrow in a button `width` pixels wide: half the (scaled) arrow
// area left of the right edge, or the button's centre when it has no text.
int ButtonArrowCenterX(int width, bool has_text, int arrow_area_width);

// Whether a click at `click_x` opens the button's menu. Without a menu never. A split button
// with text opens it only for clicks within half the (scaled) arrow area of the arrow's
// centre, edges included; the click elsewhere goes to the parent. Otherwise always.
bool ButtonClickOpensMenu(bool has_menu, bool split, bool has_text, int click_x, int arrow_center_x,
                          int arrow_area_width);

struct ButtonPoint {
  int x = 0;
  int y = 0;
};

// Where the menu opens for a button at (left, top) of size width x height: for the right
// triangle (kind 2) at the top edge on the right side, else at the bottom edge on the left
// side; `right_align` takes the other side in both cases.
ButtonPoint ButtonMenuAnchor(int left, int top, int width, int height, int arrow_kind,
                             bool right_align);

}  // namespace qorm::mfc
