/*
 * Checks two window-free rules of the input box, its caption and its rectangle, by calling
 * InputBoxCaption and InputBoxRect with fixed values, so no application or window has to run.
 */
#include "libQorm/mfc/dialogs/input_box_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace qorm::mfc {
namespace {

TEST(InputBoxRules, Caption) {
  // The box's own caption comes first, then the second argument, then a built-in text that the
  // flag picks: Japanese for true, English for false.
  EXPECT_EQ(InputBoxCaption(L"Tool number", L"Lumivane", true), L"Tool number");
  EXPECT_EQ(InputBoxCaption(std::nullopt, L"Lumivane", true), L"Lumivane");
  EXPECT_EQ(InputBoxCaption(std::nullopt, std::nullopt, true), L"入力してください");
  EXPECT_EQ(InputBoxCaption(std::nullopt, std::nullopt, false), L"Input");
}

struct RectCase {
  const char* name;
  WindowRect last;
  bool always_center;
  WindowRect expected;
};

// Owner 0,0-801,601 (centre 400,300); box 431 x 201.
const RectCase kRects[] = {
    {"first_box_centres_on_owner", {}, false, {185, 200, 616, 401}},
    {"next_box_where_the_last_was", {1000, 500, 1431, 701}, false, {1000, 500, 1431, 701}},
    {"always_centre_on_owner", {1000, 500, 1431, 701}, true, {185, 200, 616, 401}},
    {"empty_last_rectangle", {50, 50, 50, 80}, false, {185, 200, 616, 401}},
};

class InputBoxPosition : public ::testing::TestWithParam<RectCase> {};

TEST_P(InputBoxPosition, CentresOnReference) {
  const RectCase& c = GetParam();
  // Centring gives left (801 - 431) / 2 = 185 and top (601 - 201) / 2 = 200. A last rectangle
  // without width, such as 50 to 50, counts as no last position even if it has height.
  const WindowRect r = InputBoxRect(c.last, {0, 0, 801, 601}, 431, 201, c.always_center);
  EXPECT_EQ(r.left, c.expected.left);
  EXPECT_EQ(r.top, c.expected.top);
  EXPECT_EQ(r.right, c.expected.right);
  EXPECT_EQ(r.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(InputBox, InputBoxPosition, ::testing::ValuesIn(kRects),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qorm::mfc
