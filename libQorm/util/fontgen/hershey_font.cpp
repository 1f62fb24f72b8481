#include "libQorm/util/fontgen/hershey_font.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace qorm::fontgen {
namespace {

// Hershey coordinates are letters offset from 'R'; y grows downwards, the baseline is at 9.
constexpr int kOrigin = 'R';
constexpr int kBaseline = 9;

// The next `count` characters of `text` from `pos` that are not line ends.
bool TakeChars(const std::string& text, std::size_t& pos, std::size_t count, std::string& out) {
  out.clear();
  while (out.size() < count && pos < text.size()) {
    const char c = text[pos++];
    if (c != '\n' && c != '\r') out.push_back(c);
  }
  return out.size() == count;
}

}  // namespace

bool ReadHersheyFont(const std::filesystem::path& file, std::vector<CellGlyph>& glyphs) {
  glyphs.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t pos = 0;
  std::string field;
  for (;;) {
    while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r')) ++pos;
    if (pos >= text.size()) break;
    // Five characters of glyph number, three of vertex count (the margins count as one).
    if (!TakeChars(text, pos, 8, field)) return false;
    const int count = std::atoi(field.c_str() + 5);
    if (count < 1) return false;
    if (!TakeChars(text, pos, 2 * static_cast<std::size_t>(count), field)) return false;
    const int left = field[0] - kOrigin;
    const int right = field[1] - kOrigin;
    const double centre = (left + right) / 2.0;
    CellGlyph glyph;
    CellStroke stroke;
    for (int i = 1; i < count; ++i) {
      const char cx = field[2 * i];
      const char cy = field[2 * i + 1];
      if (cx == ' ' && cy == 'R') {
        if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
        stroke.clear();
        continue;
      }
      stroke.push_back({kCellSize / 2 + (cx - kOrigin - centre) * kHersheyScale,
                        kHersheyBaseline + (kBaseline - (cy - kOrigin)) * kHersheyScale});
    }
    if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
    glyphs.push_back(std::move(glyph));
  }
  return !glyphs.empty();
}

}  // namespace qorm::fontgen
