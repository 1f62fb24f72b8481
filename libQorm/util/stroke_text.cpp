// Text layout with the stroke font: one character's polylines and a line of text.
#include <cmath>
#include <string>

#include "libQorm/math/poly.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"
#include "libQorm/util/stroke_font.h"

namespace qorm::util {
namespace {

// Not a code of any glyph (the index ends at code 0): draws the fallback box.
constexpr std::uint16_t kNoGlyph = 0;

// The CP932 code of one character, or kNoGlyph when the code page has no two-byte code for it.
std::uint16_t CodeOf(wchar_t c) {
  const std::string bytes = string::WideToAnsi(std::wstring_view(&c, 1));
  if (bytes.size() != 2) return kNoGlyph;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                    static_cast<unsigned char>(bytes[1]));
}

}  // namespace

void StrokeFont::GlyphToPolys(std::uint16_t code, math::PolyArray& out, double x, double y,
                              double height, double width, double angle, double slant) {
  out.polys.clear();
  const StrokeChar& glyph = GetGlyph(code);
  const math::Point origin(0, 0);
  const double shear = std::tan(slant);
  math::Poly current;
  int count = 0;
  math::Point previous;
  for (const StrokePoint& p : glyph) {
    const math::Point q(p.x + shear * p.y, p.y);
    if (count == 0 || (!q.IsEqual(previous) && !previous.IsEqual(origin) && !q.IsEqual(origin))) {
      current.AddPoint(q);
    }
    ++count;
    previous = q;
    if (p.flags & 2) {
      if (current.vertices.size() >= 2) out.polys.push_back(std::move(current));
      current = math::Poly();
      count = 0;
    }
  }
  // Centre the cell on the origin, scale it to the character's size, turn it and place it.
  const double c = std::cos(angle), s = std::sin(angle);
  for (math::Poly& poly : out.polys) {
    for (math::Vertex& v : poly.vertices) {
      const double u = (v.position.x - 0.5) * width;
      const double w = (v.position.y - 0.5) * height;
      v.position = math::Point(x + c * u - s * w, y + s * u + c * w);
    }
  }
}

int StrokeTextToPolys(std::wstring_view text, math::PolyArray& out, const math::Point& origin,
                      double height, double width, double spacing, double angle, double slant) {
  out.polys.clear();
  StrokeFont& font = StrokeFontHelper::GetFont();
  if (font.IsEmpty()) return 1;

  std::wstring prepared(text);
  for (wchar_t& ch : prepared) {
    if (ch == 0x32FF) ch = L' ';  // ㋿, the square era name, has no glyph
  }
  prepared = string::ToFullWidth(prepared);
  for (wchar_t& ch : prepared) {
    if (ch == L'\\') ch = 0xFFE5;  // ￥
  }

  const double advance = width + spacing;
  const double step_x = std::cos(angle) * advance;
  const double step_y = std::sin(angle) * advance;
  double x = origin.x, y = origin.y;
  math::PolyArray glyph;
  for (wchar_t ch : prepared) {
    font.GlyphToPolys(CodeOf(ch), glyph, x, y, height, width, angle, slant);
    for (math::Poly& poly : glyph.polys) out.polys.push_back(std::move(poly));
    x += step_x;
    y += step_y;
  }
  return 0;
}

}  // namespace qorm::util
