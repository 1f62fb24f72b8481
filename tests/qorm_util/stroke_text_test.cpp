#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/string/code_page.h"
#include "libQorm/util/stroke_font.h"
#include "tests/qorm_util/stroke_font_builder.h"
#include "tests/support/temp_dir.h"

using qorm::math::kPi;
using qorm::math::Point;
using qorm::math::PolyArray;
using qorm::test::StrokeFontBytes;
using qorm::util::StrokeFont;
using qorm::util::StrokeFontHelper;
using qorm::util::StrokeTextToPolys;

namespace {

using Polyline = std::vector<std::pair<double, double>>;

std::vector<Polyline> Lines(const PolyArray& polys) {
  std::vector<Polyline> lines;
  for (const auto& poly : polys.polys) {
    Polyline line;
    for (const auto& v : poly.vertices) {
      // Rounded so that the expectations read as plain numbers.
      line.emplace_back(std::round(v.position.x * 1e6) / 1e6, std::round(v.position.y * 1e6) / 1e6);
    }
    lines.push_back(line);
  }
  return lines;
}

// A font of distinct glyphs:
//   0x8140 the worked example: (48, 0)-(96, 0), then an unterminated stroke;
//   0x8141 a stroke starting at the cell origin, then one through the origin;
//   0x8260 Ａ a horizontal stroke (24, 48)-(72, 48);
//   0x8261 Ｂ a vertical stroke (48, 24)-(48, 72);
//   0x815F ＼ and 0x8140 stand for the backslash and the blank.
class StrokeLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string bytes = StrokeFontBytes({
        {0x8140, 3, {{0, 48, 0}, {2, 96, 0}, {1, 96, 96}}},
        {0x8141, 5, {{0, 0, 0}, {2, 96, 0}, {0, 96, 96}, {0, 0, 0}, {3, 0, 96}}},
        {0x8142, 4, {{0, 96, 96}, {0, 0, 96}, {0, 96, 0}, {3, 48, 48}}},
        {0x8260, 2, {{0, 24, 48}, {3, 72, 48}}},
        {0x8261, 2, {{0, 48, 24}, {3, 48, 72}}},
        {0x815F, 2, {{0, 10, 10}, {3, 86, 86}}},
    });
    ASSERT_EQ(font_.Load(dir_.Write("font.dat", bytes), 96), 0);
    StrokeFontHelper::GetFont() = font_;
  }
  void TearDown() override { StrokeFontHelper::GetFont() = StrokeFont(); }

  qorm::test::TempDir dir_;
  StrokeFont font_;
};

TEST_F(StrokeLayout, WorkedExampleGivesOneHalfBaseLine) {
  PolyArray out;
  font_.GlyphToPolys(0x8140, out, 0, 0, 20, 10, 0, 0);
  EXPECT_EQ(Lines(out), (std::vector<Polyline>{{{0, -10}, {5, -10}}}));
}

TEST_F(StrokeLayout, PointsAtTheCellOriginAreDroppedWithThePointAfterThem) {
  PolyArray out;
  // First stroke: (0, 0) is kept as the first point, but (96, 0) follows the origin and is
  // dropped, so the stroke has one point. Second stroke: (0, 0) and (0, 96) are dropped too.
  font_.GlyphToPolys(0x8141, out, 0, 0, 1, 1, 0, 0);
  EXPECT_TRUE(out.polys.empty());
  // Without the origin every point is kept; a second call empties the output first.
  font_.GlyphToPolys(0x8142, out, 0.5, 0.5, 1, 1, 0, 0);
  EXPECT_EQ(Lines(out), (std::vector<Polyline>{{{1, 1}, {0, 1}, {1, 0}, {0.5, 0.5}}}));
}

TEST_F(StrokeLayout, SlantShearsAndAngleTurnsAboutTheCellCentre) {
  PolyArray out;
  font_.GlyphToPolys(0x8261, out, 0, 0, 96, 96, 0, kPi / 4);
  EXPECT_EQ(Lines(out), (std::vector<Polyline>{{{24, -24}, {72, 24}}}));
  font_.GlyphToPolys(0x8260, out, 10, 20, 96, 96, kPi / 2, 0);
  EXPECT_EQ(Lines(out), (std::vector<Polyline>{{{10, -4}, {10, 44}}}));
}

TEST_F(StrokeLayout, AMissingCodeDrawsTheFallbackBox) {
  PolyArray out;
  font_.GlyphToPolys(0x889F, out, 0, 0, 100, 100, 0, 0);
  EXPECT_EQ(Lines(out),
            (std::vector<Polyline>{{{-49, -49}, {49, -49}, {49, 49}, {-49, 49}, {-49, -49}}}));
}

TEST_F(StrokeLayout, TextABStepsByWidthPlusSpacingAlongTheAngle) {
  PolyArray out;
  ASSERT_EQ(StrokeTextToPolys(L"AB", out, Point(1, 2), 96, 96, 4, 0, 0), 0);
  EXPECT_EQ(Lines(out), (std::vector<Polyline>{{{-23, 2}, {25, 2}}, {{101, -22}, {101, 26}}}));
  ASSERT_EQ(StrokeTextToPolys(L"AB", out, Point(0, 0), 96, 96, 4, kPi / 2, 0), 0);
  EXPECT_EQ(Lines(out), (std::vector<Polyline>{{{0, -24}, {0, 24}}, {{24, 100}, {-24, 100}}}));
}

TEST_F(StrokeLayout, CharactersWithoutATwoByteCodeDrawTheBoxAndKeepThePairsAligned) {
  PolyArray out;
  // '€' has no CP932 code and a tab stays one byte: both draw the box, and Ｂ keeps its place.
  for (const wchar_t* text : {L"A\u20ACB", L"A\tB"}) {
    SCOPED_TRACE(qorm::string::WideToUtf8(text));
    ASSERT_EQ(StrokeTextToPolys(text, out, Point(0, 0), 96, 96, 0, 0, 0), 0);
    const std::vector<Polyline> lines = Lines(out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].size(), 5u);
    EXPECT_EQ(lines[2], (Polyline{{192, -24}, {192, 24}}));
  }
}

TEST_F(StrokeLayout, EraSignBecomesABlankAndBackslashDrawsItsFullWidthForm) {
  PolyArray out;
  ASSERT_EQ(StrokeTextToPolys(L"\u32FF\\", out, Point(0, 0), 96, 96, 0, 0, 0), 0);
  // The blank (0x8140) draws the worked example's stroke, the backslash ＼ (0x815F) its own.
  EXPECT_EQ(Lines(out), (std::vector<Polyline>{{{0, -48}, {48, -48}}, {{58, -38}, {134, 38}}}));
}

TEST_F(StrokeLayout, EmptyTextAndEmptyFont) {
  PolyArray out;
  out.polys.resize(2);
  EXPECT_EQ(StrokeTextToPolys(L"", out, Point(0, 0), 1, 1, 0, 0, 0), 0);
  EXPECT_TRUE(out.polys.empty());
  StrokeFontHelper::GetFont() = StrokeFont();
  out.polys.resize(2);
  EXPECT_EQ(StrokeTextToPolys(L"A", out, Point(0, 0), 1, 1, 0, 0, 0), 1);
  EXPECT_TRUE(out.polys.empty());
}

}  // namespace
