/*
 * Checks how a font file becomes glyphs: where each glyph's records start, where reading stops,
 * and what is returned for codes or bytes that are not there. Each test builds the file in memory,
 * writes it to a temporary folder and loads it with a cell size of 96, which turns a stored 48
 * into 0.5. Load takes in the index, while a glyph's records can still be read from the file at a
 * later GetGlyph, so the file has to stay in place while the font is used.
 */
#include "libQorm/util/stroke_font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/qorm_util/stroke_font_builder.h"
#include "tests/support/temp_dir.h"

using qorm::test::FontEntry;
using qorm::test::StrokeFontBytes;
using qorm::util::StrokeChar;
using qorm::util::StrokeFont;

namespace {

// The records of the worked example: a stroke from (48, 0) to (96, 0), then a point that
// starts a stroke that never ends.
const std::vector<qorm::test::FontRecord> kHalfBase = {{0, 48, 0}, {2, 96, 0}, {1, 96, 96}};

// Flattens each point to flags, x, y so that a whole glyph compares with a literal; the glyph's
// offset is not part of the comparison.
std::vector<std::vector<double>> PointsOf(const StrokeChar& glyph) {
  std::vector<std::vector<double>> points;
  for (const auto& p : glyph) points.push_back({double(p.flags), p.x, p.y});
  return points;
}

// A closed square just inside a cell of size 1: the fifth point repeats the first. Tests compare
// against it to tell "code not in the font" from a glyph without points.
const std::vector<std::vector<double>> kFallbackBox = {
    {0, 0.01, 0.01}, {0, 0.99, 0.01}, {0, 0.99, 0.99}, {0, 0.01, 0.99}, {3, 0.01, 0.01}};

class StrokeFontFile : public ::testing::Test {
 protected:
  // Every call overwrites the same file, so finish with one font's glyphs before loading the next.
  // EXPECT is used because ASSERT cannot return from a function with a result.
  StrokeFont LoadFont(const std::string& bytes, int expected_result = 0) {
    file_ = dir_.Write("Glyvex.dat", bytes);
    StrokeFont font;
    EXPECT_EQ(font.Load(file_, 96), expected_result);
    return font;
  }

  qorm::test::TempDir dir_;
  std::filesystem::path file_;
};

TEST_F(StrokeFontFile, OneEntryPutsTheRecordsAtOffsetFive) {
  StrokeFont font = LoadFont(StrokeFontBytes({{0x8140, 2, {{0, 10, 20}, {3, 30, 40}}}}));
  const StrokeChar& glyph = font.GetGlyph(0x8140);
  // One index entry takes 3 bytes and the closing code 0 takes 2, so the records begin at byte 5.
  EXPECT_EQ(glyph.offset, 5u);
  const std::vector<std::vector<double>> expected = {{0, 10 / 96.0, 20 / 96.0},
                                                     {3, 30 / 96.0, 40 / 96.0}};
  EXPECT_EQ(PointsOf(glyph), expected);
}

TEST_F(StrokeFontFile, CountsPositionTheGlyphsAndARepeatedCodeKeepsTheFirst) {
  StrokeFont font = LoadFont(StrokeFontBytes(
      {{0x8260, 1, {{3, 1, 1}}}, {0x8261, 2, {{0, 2, 2}, {3, 3, 3}}}, {0x8260, 1, {{3, 9, 9}}}}));
  EXPECT_EQ(font.GetGlyph(0x8260).offset, 11u);  // 3 entries · 3 bytes + the 0 code
  // The first glyph has one record of 3 bytes, so the second starts at 11 + 3 = 14.
  EXPECT_EQ(font.GetGlyph(0x8261).offset, 14u);
  EXPECT_DOUBLE_EQ(font.GetGlyph(0x8260)[0].x, 1 / 96.0);
  EXPECT_EQ(font.GetGlyph(0x8261).size(), 2u);
}

TEST_F(StrokeFontFile, AGlyphReadsUpToItsLastRecordBitOrIntoTheNextGlyph) {
  // 0x8141 has no record with bit 0, so it runs on through the records of 0x8142.
  StrokeFont font = LoadFont(StrokeFontBytes(
      {{0x8140, 3, kHalfBase}, {0x8141, 1, {{2, 5, 5}}}, {0x8142, 2, {{0, 6, 6}, {3, 7, 7}}}}));
  // The third record has flags 1, so bit 0 ends the glyph there.
  EXPECT_EQ(font.GetGlyph(0x8140).size(), 3u);
  // The stated count of 1 only places the next glyph. Reading takes flags 2, then 0 and 3 from
  // 0x8142, and stops at the 3: three points.
  EXPECT_EQ(font.GetGlyph(0x8141).size(), 3u);
  EXPECT_EQ(font.GetGlyph(0x8142).size(), 2u);
}

TEST_F(StrokeFontFile, ACodeTheFontLacksGivesTheFallbackBox) {
  StrokeFont font = LoadFont(StrokeFontBytes({{0x8140, 3, kHalfBase}}));
  EXPECT_EQ(PointsOf(font.GetGlyph(0x889F)), kFallbackBox);
  // A font that was never loaded answers with the box as well, so GetGlyph needs no check
  // beforehand.
  EXPECT_EQ(PointsOf(StrokeFont().GetGlyph(0x8140)), kFallbackBox);
}

TEST_F(StrokeFontFile, AMissingFileReturnsOneAndEmptiesTheFont) {
  StrokeFont font = LoadFont(StrokeFontBytes({{0x8140, 3, kHalfBase}}));
  EXPECT_FALSE(font.IsEmpty());
  // A failed load does not keep the old glyphs: 0x8140 was there before and gives the box
  // afterwards.
  EXPECT_EQ(font.Load(dir_ / "none.dat", 96), 1);
  EXPECT_TRUE(font.IsEmpty());
  EXPECT_EQ(PointsOf(font.GetGlyph(0x8140)), kFallbackBox);
}

TEST_F(StrokeFontFile, AnEmptyIndexLoadsAndHoldsOnlyTheCopiedQuotes) {
  StrokeFont font = LoadFont(std::string(2, '\0'));
  // The quotes are copied from glyphs the font lacks, so they are fallback boxes.
  EXPECT_FALSE(font.IsEmpty());
  EXPECT_EQ(PointsOf(font.GetGlyph(0xFA56)), kFallbackBox);
  EXPECT_EQ(PointsOf(font.GetGlyph(0x8140)), kFallbackBox);
}

TEST_F(StrokeFontFile, ATruncatedFileKeepsWhatWasRead) {
  const std::string whole =
      StrokeFontBytes({{0x8140, 3, kHalfBase}, {0x8141, 2, {{0, 1, 1}, {3, 2, 2}}}});
  // Cut inside the second index entry: the first entry survives, its records are gone.
  StrokeFont cut_index = LoadFont(whole.substr(0, 4));
  // The 4 bytes hold one full entry and one byte of the next. A code that is indexed but has no
  // records gives an empty glyph, not the box.
  EXPECT_TRUE(cut_index.GetGlyph(0x8140).empty());
  EXPECT_EQ(PointsOf(cut_index.GetGlyph(0x8141)), kFallbackBox);
  // Cut inside the first glyph's records: the whole records read, the partial one does not.
  StrokeFont cut_glyph = LoadFont(whole.substr(0, 8 + 3 + 3 + 1));
  // The index takes 2 · 3 + 2 = 8 bytes; of the 7 bytes after it, two records are whole and the
  // last byte is dropped.
  EXPECT_EQ(cut_glyph.GetGlyph(0x8140).size(), 2u);
}

TEST_F(StrokeFontFile, AGlyphThatReadsNothingIsTriedAgainOnItsNextUse) {
  const std::string whole = StrokeFontBytes({{0x8140, 3, kHalfBase}});
  // Five bytes are the entry and the closing code, so the glyph is known but has nothing to read
  // yet.
  StrokeFont font = LoadFont(whole.substr(0, 5));
  EXPECT_TRUE(font.GetGlyph(0x8140).empty());
  dir_.Write("Glyvex.dat", whole);
  // The same font object now finds the records without another Load, so an empty result is not
  // kept as final.
  EXPECT_EQ(font.GetGlyph(0x8140).size(), 3u);
}

TEST_F(StrokeFontFile, FixUpsReplaceLowLineAndSlashAndFillMissingQuotes) {
  StrokeFont font = LoadFont(StrokeFontBytes({{0x8151, 1, {{3, 9, 9}}},
                                              {0x815E, 1, {{3, 9, 9}}},
                                              {0x814C, 2, {{0, 40, 60}, {3, 50, 90}}},
                                              {0xFA57, 2, {{0, 10, 10}, {3, 20, 20}}}}));
  // These replacement strokes are already in cell units and are not divided by 96; the file's own
  // records (9, 9) for both codes are ignored.
  const std::vector<std::vector<double>> low_line = {{0, 0.1, 0.05}, {2, 0.9, 0.05}};
  const std::vector<std::vector<double>> slash = {{0, 0.15, 0.1}, {2, 0.8, 0.85}};
  EXPECT_EQ(PointsOf(font.GetGlyph(0x8151)), low_line);
  EXPECT_EQ(PointsOf(font.GetGlyph(0x815E)), slash);
  // ＇ was missing and copies ´; ＂ was present and keeps its own strokes.
  EXPECT_EQ(PointsOf(font.GetGlyph(0xFA56)), PointsOf(font.GetGlyph(0x814C)));
  // Only a missing quote is filled in, so this one still starts at the file's 10.
  EXPECT_DOUBLE_EQ(font.GetGlyph(0xFA57)[0].x, 10 / 96.0);
}

TEST_F(StrokeFontFile, FixUpsDoNotAddLowLineOrSlashToAFontWithoutThem) {
  StrokeFont font = LoadFont(StrokeFontBytes({{0x8140, 3, kHalfBase}}));
  // The replacements apply only to codes the index lists; here both stay unknown and give the box.
  EXPECT_EQ(PointsOf(font.GetGlyph(0x8151)), kFallbackBox);
  EXPECT_EQ(PointsOf(font.GetGlyph(0x815E)), kFallbackBox);
}

}  // namespace
