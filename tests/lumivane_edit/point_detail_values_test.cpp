// The point detail dialog's values: texts, preview rule, spin and slider steps, variable list.
#include "Lumivane/edit/point_detail_values.h"

#include <gtest/gtest.h>

#include "tests/lumivane_edit/point_editor_samples.h"

namespace lumivane {
namespace {

// The second argument of FromPoint decides the type lock: an arc type locks the choice, linear
// leaves it open for the same point.
TEST(PointDetailValues, TextsOfOnePointAndTheTypeLock) {
  PathPoint p = test::Pt(PathPoint::kArcMiddle, 1.25, -2, 3.0004, 15, 0, -90, 1200);
  p.SetComment(L"c");
  p.SetVariable(L"P1,P2");
  const PointDetailValues v = PointDetailValues::FromPoint(p, p.type);
  // Trailing zeros are dropped and 3.0004 becomes 3, so the texts are shorter than the stored
  // values.
  EXPECT_EQ(
      (std::vector<std::wstring>{v.x, v.y, v.z, v.i, v.j, v.k, v.feed, v.comment, v.variable}),
      (std::vector<std::wstring>{L"1.25", L"-2", L"3", L"15", L"0", L"-90", L"1200", L"c",
                                 L"P1,P2"}));
  EXPECT_FALSE(v.TypeEnabled());
  EXPECT_TRUE(PointDetailValues::FromPoint(p, 1).TypeEnabled());
}

TEST(PointDetailValues, SliderAndSpinArithmetic) {
  // The position is the angle plus 180. Empty text counts as 0, and -400 is held at the left end.
  EXPECT_EQ(AngleSliderPosition(L"15"), 195);
  EXPECT_EQ(AngleSliderPosition(L""), 180);
  EXPECT_EQ(AngleSliderPosition(L"-400"), 0);
  EXPECT_EQ(AngleTextOfSlider(195), L"15");
  EXPECT_EQ(AngleTextOfSlider(0), L"-180");
  // Up adds a tenth, down takes it away; angles stop at ±180.
  EXPECT_EQ(SpinStep(L"1", true, false), L"1.1");
  EXPECT_EQ(SpinStep(L"1", false, false), L"0.9");
  // The last argument marks an angle and turns on the limit; without it 250 steps on freely.
  EXPECT_EQ(SpinStep(L"180", true, true), L"180");
  EXPECT_EQ(SpinStep(L"-180", false, true), L"-180");
  EXPECT_EQ(SpinStep(L"", false, false), L"-0.1");
  EXPECT_EQ(SpinStep(L"250", true, false), L"250.1");
}

TEST(PointDetailValues, PreviewRule) {
  PointDetailValues several;
  several.several = 1;
  several.marker = {7, 8, 9};
  several.z = L"5";
  // A typed z alone gives no preview for several points.
  EXPECT_FALSE(DetailPreview(several));  // no angle typed
  several.k = L"30";
  const auto preview = DetailPreview(several);
  ASSERT_TRUE(preview);
  // The position is the marker's, not the typed z of 5, and the empty angles count as 0.
  EXPECT_EQ(preview->position, qorm::math::Point3(7, 8, 9));
  EXPECT_EQ(preview->angles, Eigen::Vector3d(0, 0, 30));

  PointDetailValues one = PointDetailValues::FromPoint(test::Pt(1, 1, 2, 3), 1);
  one.x = L"4";
  one.i = L"";
  ASSERT_TRUE(DetailPreview(one));
  EXPECT_EQ(DetailPreview(one)->position, qorm::math::Point3(4, 2, 3));
  // Without a chosen type there is nothing to preview.
  one.type = -1;
  EXPECT_FALSE(DetailPreview(one));
}

TEST(PointDetailValues, VariableListDropsEmptyFields) {
  // Splitting keeps empty fields and joining drops them, so a round trip removes the gap.
  EXPECT_EQ(SplitVariableText(L"P1,,P2"), (std::vector<std::wstring>{L"P1", L"", L"P2"}));
  EXPECT_EQ(SplitVariableText(L""), (std::vector<std::wstring>{L""}));
  EXPECT_EQ(JoinVariableLines(SplitVariableText(L"P1,,P2")), L"P1,P2");
  EXPECT_EQ(JoinVariableLines({L"", L"A", L""}), L"A");
}

TEST(PointDetailValues, CommentOver255KeepsTheDialogOpen) {
  PointDetailValues v;
  // The limit counts characters, not UTF-8 bytes: 255 pass, 256 do not.
  v.comment.assign(255, L'あ');
  EXPECT_TRUE(CheckPointDetail(v).empty());
  v.comment += L'x';
  EXPECT_EQ(CheckPointDetail(v), kCommentTooLong);
}

}  // namespace
}  // namespace lumivane
