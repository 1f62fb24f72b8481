/*
 * The tests drive a window placement through its two stages: conversion to and from the labelled
 * text, and storage of that text in the application profile. Tables of cases feed the text
 * conversion and the rule that brings a window back when it lies on none of the known displays.
 * The profile tests then join both stages, since a read parses the stored text and afterwards
 * applies the display rule. They install an in-memory profile as the application's profile before
 * the test body runs and take it out again afterwards, and they pass in the displays, so no real
 * screen matters.
 */
#include "libQorm/platform/window_placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "libQorm/platform/profile.h"

using qorm::mfc::WindowPlacement;
using qorm::mfc::WindowRect;

namespace {

// The length field is left out because the text form does not carry it: a placement built with
// length 0 still has to equal the one that was read back. The profile tests check length on its
// own.
bool SameFields(const WindowPlacement& a, const WindowPlacement& b) {
  return a.flags == b.flags && a.showCmd == b.showCmd && a.ptMinPosition.x == b.ptMinPosition.x &&
         a.ptMinPosition.y == b.ptMinPosition.y && a.ptMaxPosition.x == b.ptMaxPosition.x &&
         a.ptMaxPosition.y == b.ptMaxPosition.y &&
         a.rcNormalPosition.left == b.rcNormalPosition.left &&
         a.rcNormalPosition.top == b.rcNormalPosition.top &&
         a.rcNormalPosition.right == b.rcNormalPosition.right &&
         a.rcNormalPosition.bottom == b.rcNormalPosition.bottom;
}

// The name becomes the last part of the generated test name, so it has to be unique within its
// table and made of letters, digits and underscores.
struct TextCase {
  const char* name;
  WindowPlacement placement;
  const wchar_t* text;
};

// The first label carries showCmd, the second flags; rcNormal is left, right, top, bottom.
const TextCase kTexts[] = {
    {"labels_swapped_rect_left_right_top_bottom",
     {0, 2, 1, {-1, -1}, {-1, -1}, {10, 20, 300, 400}},
     L"flags(1),showCmd(2),ptMin(-1,-1),ptMax(-1,-1),rcNormal(10,300,20,400)"},
    {"maximised_on_left_monitor",
     {0, 0, 3, {-32000, -32000}, {-1920, 0}, {-1800, 100, -600, 900}},
     L"flags(3),showCmd(0),ptMin(-32000,-32000),ptMax(-1920,0),rcNormal(-1800,-600,100,900)"},
    {"int_limits",
     {0, INT_MIN, INT_MAX, {0, 0}, {0, 0}, {INT_MIN, 0, INT_MAX, 0}},
     L"flags(2147483647),showCmd(-2147483648),ptMin(0,0),ptMax(0,0),"
     L"rcNormal(-2147483648,2147483647,0,0)"},
};

class PlacementText : public ::testing::TestWithParam<TextCase> {};

// One text serves as the expected output and as the input for parsing, so a change of the format
// on one side alone fails here.
TEST_P(PlacementText, FormatsAndParsesBackIntoSameFields) {
  const TextCase& c = GetParam();
  EXPECT_EQ(qorm::mfc::FormatWindowPlacement(c.placement), c.text);
  WindowPlacement back;
  ASSERT_TRUE(qorm::mfc::ParseWindowPlacement(c.text, back));
  EXPECT_TRUE(SameFields(back, c.placement));
}

INSTANTIATE_TEST_SUITE_P(Platform, PlacementText, ::testing::ValuesIn(kTexts),
                         [](const auto& i) { return std::string(i.param.name); });

struct BadTextCase {
  const char* name;
  const wchar_t* text;
};

// The texts differ from a valid one in a single respect: too few numbers, nothing at all, a wrong
// pair of labels, or empty brackets where a number belongs.
const BadTextCase kBadTexts[] = {
    {"nine_numbers", L"flags(1),showCmd(2),ptMin(-1,-1),ptMax(-1,-1),rcNormal(10,300,20)"},
    {"empty", L""},
    {"other_labels", L"show(1),flags(2),ptMin(-1,-1),ptMax(-1,-1),rcNormal(10,300,20,400)"},
    {"number_missing", L"flags(1),showCmd(),ptMin(-1,-1),ptMax(-1,-1),rcNormal(10,300,20,400)"},
};

class BadPlacementText : public ::testing::TestWithParam<BadTextCase> {};

// The return value alone is checked; what p holds after a failed parse is not promised here.
TEST_P(BadPlacementText, IsNotAStoredPlacement) {
  WindowPlacement p;
  EXPECT_FALSE(qorm::mfc::ParseWindowPlacement(GetParam().text, p));
}

INSTANTIATE_TEST_SUITE_P(Platform, BadPlacementText, ::testing::ValuesIn(kBadTexts),
                         [](const auto& i) { return std::string(i.param.name); });

struct DisplayCase {
  const char* name;
  WindowRect rect;
  std::vector<WindowRect> displays;
  WindowRect expected;
};

// Rectangles are left, top, right, bottom in one coordinate system shared by the displays, so a
// display to the left of the primary or above it has negative coordinates.
const WindowRect kPrimary{0, 0, 1920, 1080};
const WindowRect kLeftOfPrimary{-1920, 0, 0, 1080};
const WindowRect kAbovePrimary{0, -1200, 1920, 0};

// A window that overlaps no display keeps its size and goes to the origin: {2000, 50, 2400, 350}
// is 400 wide and 300 high and becomes {0, 0, 400, 300}. Right and bottom edges are exclusive, so
// a window starting at x = 1920 does not overlap a display ending there. With an empty display
// list nothing is moved. In the last case the distance from INT_MIN to the display does not fit in
// an int, while the width of 10 does.
const DisplayCase kDisplays[] = {
    {"on_primary_kept", {100, 100, 500, 400}, {kPrimary}, {100, 100, 500, 400}},
    {"monitor_gone_moved_to_origin_keeping_size",
     {2000, 50, 2400, 350},
     {kPrimary},
     {0, 0, 400, 300}},
    {"monitor_left_of_primary_keeps_position",
     {-1500, 100, -1000, 500},
     {kPrimary, kLeftOfPrimary},
     {-1500, 100, -1000, 500}},
    {"monitor_above_primary_keeps_position",
     {100, -1000, 600, -500},
     {kAbovePrimary, kPrimary},
     {100, -1000, 600, -500}},
    {"partly_visible_kept", {1800, 1000, 2200, 1300}, {kPrimary}, {1800, 1000, 2200, 1300}},
    {"touching_edge_only_is_outside", {1920, 0, 2000, 100}, {kPrimary}, {0, 0, 80, 100}},
    {"no_displays_known_left_alone", {5000, 5000, 5100, 5100}, {}, {5000, 5000, 5100, 5100}},
    {"huge_span_does_not_overflow",
     {INT_MIN, 5000, INT_MIN + 10, 5010},
     {kPrimary},
     {0, 0, 10, 10}},
};

class KeepOnDisplays : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(KeepOnDisplays, MovesOnlyWhenOnNoDisplay) {
  const DisplayCase& c = GetParam();
  WindowRect r = c.rect;
  // The rectangle is changed in place. The qualified name is needed, because inside this test the
  // bare name means the fixture class.
  qorm::mfc::KeepOnDisplays(r, c.displays);
  EXPECT_EQ(r.left, c.expected.left);
  EXPECT_EQ(r.top, c.expected.top);
  EXPECT_EQ(r.right, c.expected.right);
  EXPECT_EQ(r.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(Platform, KeepOnDisplays, ::testing::ValuesIn(kDisplays),
                         [](const auto& i) { return std::string(i.param.name); });

// The test framework builds a new fixture for each test, so no stored text passes from one test to
// the next.
class PlacementInProfile : public ::testing::Test {
 protected:
  void SetUp() override { qorm::platform::SetApplicationProfile(&profile_); }
  // This runs before profile_ is destroyed, so the application is not left with a pointer to a
  // dead profile.
  void TearDown() override { qorm::platform::SetApplicationProfile(nullptr); }
  qorm::platform::MemoryProfile profile_;
  const std::vector<WindowRect> displays_{kPrimary};
};

TEST_F(PlacementInProfile, WrittenPlacementReadsBack) {
  // The length is 0 here but has to come back as the size of the structure. The rectangle overlaps
  // the primary display, so the display rule leaves it alone and the fields can be compared
  // directly.
  const WindowPlacement saved{0, 2, 1, {-1, -1}, {-1, -1}, {10, 20, 300, 400}};
  ASSERT_TRUE(qorm::mfc::WriteWindowPlacement(L"Dialog:356", saved));
  // Looking at the raw entry fixes the section name, the key and the text, which a plain write and
  // read back would not notice changing.
  EXPECT_EQ(profile_.GetString(L"WindowPlacement", L"Dialog:356", L""),
            L"flags(1),showCmd(2),ptMin(-1,-1),ptMax(-1,-1),rcNormal(10,300,20,400)");
  WindowPlacement read;
  ASSERT_TRUE(qorm::mfc::ReadWindowPlacement(L"Dialog:356", read, displays_));
  EXPECT_EQ(read.length, static_cast<int>(sizeof(WindowPlacement)));
  EXPECT_TRUE(SameFields(read, saved));
}

TEST_F(PlacementInProfile, MissingOrIncompleteIsNotStored) {
  WindowPlacement p;
  EXPECT_FALSE(qorm::mfc::ReadWindowPlacement(L"Dialog:1", p, displays_));
  // The length is expected to be filled in even though the read failed.
  EXPECT_EQ(p.length, static_cast<int>(sizeof(WindowPlacement)));
  profile_.WriteString(L"WindowPlacement", L"Dialog:2",
                       L"flags(1),showCmd(2),ptMin(-1,-1),ptMax(-1,-1),rcNormal(10,300,20)");
  EXPECT_FALSE(qorm::mfc::ReadWindowPlacement(L"Dialog:2", p, displays_));
}

// The text gives left 3000, right 3400, top 50, bottom 350, which is beyond the display's right
// edge at 1920. The size of 400 by 300 survives the move to the origin.
TEST_F(PlacementInProfile, OffScreenPlacementComesBackAtOrigin) {
  profile_.WriteString(L"WindowPlacement", L"Property:Settings",
                       L"flags(1),showCmd(0),ptMin(-1,-1),ptMax(-1,-1),rcNormal(3000,3400,50,350)");
  WindowPlacement p;
  ASSERT_TRUE(qorm::mfc::ReadWindowPlacement(L"Property:Settings", p, displays_));
  EXPECT_EQ(p.rcNormalPosition.left, 0);
  EXPECT_EQ(p.rcNormalPosition.top, 0);
  EXPECT_EQ(p.rcNormalPosition.right, 400);
  EXPECT_EQ(p.rcNormalPosition.bottom, 300);
}

TEST_F(PlacementInProfile, WriteFailureIsPassedOn) {
  profile_.set_fail_writes(true);
  EXPECT_FALSE(qorm::mfc::WriteWindowPlacement(L"Dialog:356", WindowPlacement{}));
}

}  // namespace
