/*
 * Checks by table how a label's look becomes a paint plan and how its style bits become a text
 * format. PlanStaticPaint turns a StaticLook into an optional background fill and an ordered list
 * of text passes; StaticTextFormatOf turns style bits and the text into alignment, wrapping and
 * vertical centring. Each table row runs as its own parameterised test, with no window involved.
 * Paint rows start from one shared look and change just the fields under test, so an expected
 * colour tells which field it came from.
 */
#include "libQorm/mfc/skin/static_style.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_table.h"

namespace qorm::mfc {
namespace {

// Each colour source has its own value, so a wrong pick shows up in the comparison. White and
// black are never put into a look: where they are expected, the planner chose them itself.
constexpr ColorRef kRed = Rgb(200, 0, 0);
constexpr ColorRef kYellow = Rgb(255, 255, 0);
constexpr ColorRef kFace = Rgb(240, 240, 240);
constexpr ColorRef kButtonText = Rgb(10, 10, 10);
constexpr ColorRef kWhite = Rgb(255, 255, 255);
constexpr ColorRef kBlack = Rgb(0, 0, 0);

StaticLook Look() {
  StaticLook look;
  look.text = kRed;
  look.face = kFace;
  look.button_text = kButtonText;
  return look;
}

struct PaintCase {
  // Becomes part of the test's name, so it has to be unique within its table and hold only
  // letters, digits and underscores.
  const char* name;
  StaticLook look;
  // Empty means the background is not painted, which differs from a black fill, whose value is 0.
  std::optional<ColorRef> fill;
  // Compared in order, so the shadow must come before the text. Each pass is a colour followed by
  // its x and y offsets.
  std::vector<StaticTextPass> passes;
};

// Changes a copy, so rows cannot affect one another. The parameter is a plain function pointer:
// the lambdas in the table convert to it only as long as they capture nothing.
StaticLook With(void (*change)(StaticLook&)) {
  StaticLook look = Look();
  change(look);
  return look;
}

const PaintCase kPaints[] = {
    {"plain_on_face", Look(), kFace, {{kRed, 0, 0}}},
    {"own_background",
     With([](StaticLook& l) { l.background = kYellow; }),
     kYellow,
     {{kRed, 0, 0}}},
    {"transparent_has_no_fill",
     With([](StaticLook& l) {
       // Both are set to show that transparency wins over an explicit background.
       l.transparent = true;
       l.background = kYellow;
     }),
     std::nullopt,
     {{kRed, 0, 0}}},
    {"blink_off_phase_takes_background",
     With([](StaticLook& l) {
       // The phase keeps its default, which is the hidden half: the text is still drawn, but in
       // yellow on the yellow fill.
       l.blink_mode = 1;
       l.background = kYellow;
     }),
     kYellow,
     {{kYellow, 0, 0}}},
    {"blink_off_phase_without_background_is_black",
     With([](StaticLook& l) { l.blink_mode = 1; }),
     kFace,
     {{kBlack, 0, 0}}},
    {"blink_on_phase_shows_text",
     With([](StaticLook& l) {
       l.blink_mode = 1;
       l.blink_phase = true;
     }),
     kFace,
     {{kRed, 0, 0}}},
    {"blink_mode_other_than_one_never_hides",
     With([](StaticLook& l) { l.blink_mode = 2; }),
     kFace,
     {{kRed, 0, 0}}},
    {"engraved_shadow_down_right",
     With([](StaticLook& l) { l.engraved = true; }),
     kFace,
     {{kWhite, 1, 1}, {kButtonText, 0, 0}}},
    {"embossed_shadow_up_left",
     With([](StaticLook& l) {
       l.engraved = true;
       l.emboss_up = true;
     }),
     kFace,
     {{kWhite, -1, -1}, {kButtonText, 0, 0}}},
    {"baseline_centred_is_never_engraved",
     With([](StaticLook& l) {
       // Baseline centring cancels the engraving altogether: one pass in the normal text colour,
       // without the shadow or the button text colour.
       l.engraved = true;
       l.baseline_centred = true;
     }),
     kFace,
     {{kRed, 0, 0}}},
};

class StaticPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(StaticPaint, ColoursOfThePhase) {
  const PaintCase& c = GetParam();
  const StaticPaintPlan plan = PlanStaticPaint(c.look);
  EXPECT_EQ(plan.fill, c.fill);
  EXPECT_EQ(plan.passes, c.passes);
}

INSTANTIATE_TEST_SUITE_P(Static, StaticPaint, ::testing::ValuesIn(kPaints), CaseName<PaintCase>);

struct FormatCase {
  const char* name;
  unsigned style;
  const wchar_t* text;
  StaticAlign align;
  bool word_wrap;
  bool vertical_centre;
};

// SS_LEFT is 0, so the first row shows what happens with no bits set: left aligned and wrapped.
// SS_CENTER | SS_RIGHT is 1 | 2 = 3, and centring decides. With SS_CENTERIMAGE the text matters
// too: a line break in it switches from one vertically centred line to wrapped text at the top.
const FormatCase kFormats[] = {
    {"left_wraps", SS_LEFT, L"a long label", StaticAlign::kLeft, true, false},
    {"centre", SS_CENTER, L"x", StaticAlign::kCenter, false, false},
    {"right", SS_RIGHT, L"x", StaticAlign::kRight, false, false},
    {"centre_wins_over_right", SS_CENTER | SS_RIGHT, L"x", StaticAlign::kCenter, false, false},
    {"bit_4_no_wrap", 0x4, L"x", StaticAlign::kLeft, false, false},
    {"bit_8_no_wrap", 0x8, L"x", StaticAlign::kLeft, false, false},
    {"centre_image_one_line", SS_CENTERIMAGE, L"one line", StaticAlign::kLeft, false, true},
    {"centre_image_two_lines_wraps", SS_CENTERIMAGE, L"first\r\nsecond", StaticAlign::kLeft, true,
     false},
    {"centred_and_centre_image", SS_CENTER | SS_CENTERIMAGE, L"x", StaticAlign::kCenter, false,
     true},
};

class StaticFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(StaticFormat, FromStyle) {
  const FormatCase& c = GetParam();
  const StaticTextFormat format = StaticTextFormatOf(c.style, c.text);
  EXPECT_EQ(format.align, c.align);
  EXPECT_EQ(format.word_wrap, c.word_wrap);
  EXPECT_EQ(format.vertical_centre, c.vertical_centre);
}

INSTANTIATE_TEST_SUITE_P(Static, StaticFormat, ::testing::ValuesIn(kFormats), CaseName<FormatCase>);

}  // namespace
}  // namespace qorm::mfc
