// The window-free rules of the label control: text layout, colours of each phase, links.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "libQorm/mfc/skin/theme.h"

namespace qorm::mfc {

// Static-control style bits that decide the label's text layout.
inline constexpr unsigned SS_LEFT = 0x0;
inline constexpr unsigned SS_CENTER = 0x1;
inline constexpr unsigned SS_RIGHT = 0x2;
inline constexpr unsigned SS_CENTERIMAGE = 0x200;

// Notification code a plain (not hyperlink) label sends its parent when clicked.
inline constexpr int kStaticClickNotification = 0x8200;

enum class StaticAlign { kLeft, kCenter, kRight };

struct StaticTextFormat {
  StaticAlign align = StaticAlign::kLeft;
  bool word_wrap = false;        // long lines break at word ends
  bool vertical_centre = false;  // one line, centred vertically
};

// The layout of `text` under `style`: SS_CENTER centres it, else SS_RIGHT right-aligns it,
// else it is word-wrapped unless style bit 0x4 or 0x8 is set (left-aligned lines then). With
// SS_CENTERIMAGE and no "\r\n" in the text it is also one vertically centred line.
StaticTextFormat StaticTextFormatOf(unsigned style, std::wstring_view text);

// What decides a label's colours at one moment.
struct StaticLook {
  ColorRef text = 0;                   // the text colour
  std::optional<ColorRef> background;  // the own background colour, once set
  ColorRef face = 0;                   // the system face colour, the default background
  ColorRef button_text = 0;            // the system button-text colour (engraved text)
  bool transparent = false;            // draw over the parent, no background
  int blink_mode = 0;                  // 1: the text blinks
  bool blink_phase = false;            // toggled by the blink timer; off hides the text
  bool engraved = false;               // white shadow copy under the text
  bool emboss_up = false;              // shadow up-left instead of down-right
  bool baseline_centred = false;       // one copy on the centre's baseline, never engraved
};

// One drawing of the text: its colour and its offset from its place, in pixels.
struct StaticTextPass {
  ColorRef color = 0;
  int dx = 0;
  int dy = 0;
  bool operator==(const StaticTextPass&) const = default;
};

struct StaticPaintPlan {
  std::optional<ColorRef> fill;        // background fill; none when transparent
  std::vector<StaticTextPass> passes;  // drawn in this order
};

// The label's painting: the background is the own colour, else the face colour, and none
// when transparent. The text colour is the set one, except in the off phase of a blinking
// label, where it is the own background colour (black without one) so the text vanishes.
// Engraved text (not baseline-centred) is a white copy one pixel down-right (up-left with
// emboss_up) under a copy in the button-text colour; any other text is one copy in the
// text colour.
StaticPaintPlan PlanStaticPaint(const StaticLook& look);

}  // namespace qorm::mfc
