// The link control's window-free rules: sizing to its text and eliding at a word.
#include "libQorm/mfc/controls/link_rules.h"

#include <gtest/gtest.h>

namespace qorm::mfc {
namespace {

TEST(LinkSizeToContent, GrowsTwelvePixelsAndCentresOnlyAlongTheAxesAsked) {
  // Rectangles are x, y, width, height. Centring gives x = 10 + (200 - 93) / 2 = 63 and y = 20 +
  // (40 - 27) / 2 = 26. For the narrow control x = 10 + (40 - 93) / 2 = 10 - 26 = -16, where
  // rounding down would give -17.
  const LinkRect current{10, 20, 200, 40};
  struct Case {
    const char* name;
    bool vertical;
    bool horizontal;
    LinkRect expected;
  };
  // Text of 81 x 15: the control becomes 93 x 27.
  for (const Case c : {Case{"size only", false, false, {10, 20, 93, 27}},
                       Case{"horizontal keeps the top", false, true, {63, 20, 93, 27}},
                       Case{"vertical keeps the left", true, false, {10, 26, 93, 27}},
                       Case{"both", true, true, {63, 26, 93, 27}}}) {
    EXPECT_EQ(SizeLinkToText(current, 81, 15, c.vertical, c.horizontal), c.expected) << c.name;
  }
  // A control narrower than its text moves left; halves truncate toward zero.
  EXPECT_EQ(SizeLinkToText({10, 20, 40, 10}, 81, 15, true, true), (LinkRect{-16, 12, 93, 27}));
}

TEST(LinkElide, CutsAfterTheLastWholeWordThatFits) {
  const auto measure = [](std::wstring_view text) { return static_cast<int>(text.size()) * 10; };
  struct Case {
    const wchar_t* text;
    int width;
    const wchar_t* shown;
  };
  // Twelve characters fill 120 exactly and stay whole. At 200, "Product information..." would need
  // 220, so the cut falls back to the first word. Where no word end fits, the cut is made by
  // character: five plus three dots fill 80. At width 0 the dots remain although they do not fit.
  for (const Case c : {Case{L"Product page", 120, L"Product page"},
                       Case{L"Product information page", 200, L"Product..."},
                       Case{L"Product information page", 230, L"Product information..."},
                       Case{L"Extraordinarily", 80, L"Extra..."},
                       Case{L"製品情報はこちらから", 80, L"製品情報は..."},
                       Case{L"ab", 0, L"..."}}) {
    EXPECT_EQ(ElideAtWord(c.text, c.width, measure), c.shown) << c.width;
  }
}

TEST(LinkWrap, BreaksAtWordEndsAndKeepsLongWordsWhole) {
  const auto measure = [](std::wstring_view text) { return static_cast<int>(text.size()) * 10; };
  using Lines = std::vector<std::wstring>;
  // "open the" takes 80 of the 100 pixels; "product page" would take 120, so "page" gets its own
  // line.
  EXPECT_EQ(WrapWords(L"open the product page", 100, measure),
            (Lines{L"open the", L"product", L"page"}));
  // The first word needs 150 pixels and overruns the width of 50 instead of being split.
  EXPECT_EQ(WrapWords(L"extraordinarily long", 50, measure), (Lines{L"extraordinarily", L"long"}));
  // Text without spaces may break between characters, here four to a line of 40.
  EXPECT_EQ(WrapWords(L"製品情報はこちらから", 40, measure),
            (Lines{L"製品情報", L"はこちら", L"から"}));
  // A newline ends the line although both letters would fit on one.
  EXPECT_EQ(WrapWords(L"a\nb", 100, measure), (Lines{L"a", L"b"}));
}

}  // namespace
}  // namespace qorm::mfc
