// Checks of the stroke font file generated at build time (Glyvex.dat in the data folder).
#include <gtest/gtest.h>

#include <string>

#include "libQorm/string/code_page.h"
#include "libQorm/util/stroke_font.h"

using qorm::util::StrokeChar;
using qorm::util::StrokeFont;
using qorm::util::StrokeFontHelper;

namespace {

bool IsJisX0208Lead(int lead) {
  return (lead >= 0x81 && lead <= 0x84) || (lead >= 0x88 && lead <= 0x9F) ||
         (lead >= 0xE0 && lead <= 0xEA);
}

TEST(ShippedStrokeFont, EveryJisX0208CharacterHasAGlyphWithinTheFormatLimits) {
  StrokeFont font;
  ASSERT_EQ(font.Load(StrokeFontHelper::GetFontFile(), 96), 0) << StrokeFontHelper::GetFontFile();
  const StrokeChar* fallback = &font.GetGlyph(0);
  int characters = 0;
  for (int lead = 0x81; lead <= 0xEA; ++lead) {
    if (!IsJisX0208Lead(lead)) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const std::wstring wide = qorm::string::AnsiToWide(bytes);
      if (wide.size() != 1 || wide[0] == 0xFFFD || qorm::string::WideToAnsi(wide) != bytes) {
        continue;  // no character, or a duplicate code that conversions never produce
      }
      ++characters;
      const StrokeChar& glyph = font.GetGlyph(static_cast<std::uint16_t>(lead << 8 | trail));
      SCOPED_TRACE(qorm::string::WideToUtf8(wide));
      ASSERT_NE(&glyph, fallback);
      ASSERT_FALSE(glyph.empty());
      ASSERT_LE(glyph.size(), 255u);
      ASSERT_TRUE(glyph.back().flags & 2);  // the last stroke ends with the glyph
      for (const auto& p : glyph) ASSERT_FALSE(p.x == 0 && p.y == 0);
    }
  }
  EXPECT_EQ(characters, 6879);
}

}  // namespace
