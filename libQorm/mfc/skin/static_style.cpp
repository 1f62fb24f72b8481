/*
 * Turns style bits and a label's state into plain values, a layout and a list of text passes,
 * without touching a window.
 */
#include "libQorm/mfc/skin/static_style.h"

namespace qorm::mfc {

StaticTextFormat StaticTextFormatOf(unsigned style, std::wstring_view text) {
  StaticTextFormat format;
  // Centre is tested first, so it wins when both alignment bits are set; word_wrap stays false for
  // either.
  if ((style & SS_CENTER) != 0) {
    format.align = StaticAlign::kCenter;
  } else if ((style & SS_RIGHT) != 0) {
    format.align = StaticAlign::kRight;
  } else {
    format.word_wrap = (style & 0xC) == 0;
  }
  // Only the pair "\r\n" counts as a line break; a lone "\n" still gives one centred line.
  if ((style & SS_CENTERIMAGE) != 0 && text.find(L"\r\n") == std::wstring_view::npos) {
    format.vertical_centre = true;
    format.word_wrap = false;
  }
  return format;
}

StaticPaintPlan PlanStaticPaint(const StaticLook& look) {
  StaticPaintPlan plan;
  if (!look.transparent) plan.fill = look.background.value_or(look.face);
  ColorRef text = look.text;
  if (look.blink_mode == 1 && !look.blink_phase) text = look.background.value_or(Rgb(0, 0, 0));
  if (look.engraved && !look.baseline_centred) {
    // With emboss_up the white copy lies at (-1, -1), otherwise at (1, 1).
    const int shift = look.emboss_up ? -1 : 1;
    plan.passes.push_back({Rgb(255, 255, 255), shift, shift});
    plan.passes.push_back({look.button_text, 0, 0});
  } else {
    plan.passes.push_back({text, 0, 0});
  }
  return plan;
}

}  // namespace qorm::mfc
