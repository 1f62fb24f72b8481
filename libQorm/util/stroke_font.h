// Single-line stroke font: the Glyvex.dat glyph file, glyphs loaded on first use, text layout.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

namespace qorm::math {
class Point;
class PolyArray;
}  // namespace qorm::math

namespace qorm::util {

// One record of a glyph, in cells (font units divided by the font's size); y grows upwards.
class StrokePoint {
 public:
  // Bit 0 marks the glyph's last record in the file; bit 1 ends a stroke.
  unsigned char flags = 0;
  double x = 0;
  double y = 0;

  StrokePoint() = default;
  StrokePoint(unsigned char flag_bits, double x_value, double y_value)
      : flags(flag_bits), x(x_value), y(y_value) {}
  StrokePoint(const StrokePoint&) = default;
  StrokePoint& operator=(const StrokePoint&) = default;
  virtual ~StrokePoint() = default;
};

// One glyph: its points in drawing order and where its records start in the font file. A
// glyph without points has not been loaded yet.
class StrokeChar : public std::vector<StrokePoint> {
 public:
  std::uint64_t offset = 0;

  StrokeChar() = default;
  StrokeChar(const StrokeChar&) = default;
  StrokeChar& operator=(const StrokeChar&) = default;
  virtual ~StrokeChar() = default;

  // Appends the glyph's records read from `offset` of the file: 3-byte records (flags, x, y)
  // up to and including the first whose flags have bit 0 set, or up to the end of the file.
  // Coordinates are divided by `size`. Returns 0, also when nothing could be read, or 1 when
  // the file cannot be opened.
  int Load(const std::filesystem::path& path, int size);
};

// A stroke font keyed by two-byte Shift-JIS (CP932) codes: lead byte high, trail byte low.
// Only the file's index is read by Load; each glyph's records are read when it is first
// used. Codes the font does not hold draw the fallback glyph, a box spanning 98 % of the cell.
class StrokeFont {
 public:
  StrokeFont();
  StrokeFont(const StrokeFont&) = default;
  StrokeFont& operator=(const StrokeFont&) = default;
  virtual ~StrokeFont() = default;

  // Reads the index of the font file (3-byte entries: 16-bit little-endian code and a record
  // count, ended by the code 0) and replaces all glyphs; `size` is the font units per cell.
  // An index cut short ends early and keeps what was read. Then ＿ (0x8151) and ／ (0x815E)
  // get fixed strokes when present, and ＇ (0xFA56) and ＂ (0xFA57) copies of ´ (0x814C) and
  // ゛ (0x814A) when absent. Returns 0 when the index was read (also when it is empty), or 1,
  // with the font left empty, when the file cannot be opened.
  int Load(const std::filesystem::path& path, int size);

  // The glyph of `code`, its records read from the file on first use (a glyph that reads
  // no points is tried again next time); the fallback box when the font has no such code.
  const StrokeChar& GetGlyph(std::uint16_t code);

  // True when the font holds no glyph (never loaded, or the last load failed).
  bool IsEmpty() const { return glyphs_.empty(); }

  // Turns one character into open polylines in `out` (emptied first): each point is
  // sheared by `slant` (x + tan(slant)·y), strokes of fewer than two points are dropped, and
  // points at the cell origin (0, 0) are skipped together with the point after them. The
  // cell's centre is then put on the origin, scaled by (width, height), rotated by `angle`
  // (radians) and moved to (x, y). Never fails.
  void GlyphToPolys(std::uint16_t code, math::PolyArray& out, double x, double y, double height,
                    double width, double angle, double slant);

 private:
  std::map<std::uint16_t, StrokeChar> glyphs_;
  std::filesystem::path path_;
  int size_ = 0;
  StrokeChar fallback_;
};

// Owner of the one stroke font of the program. It is created empty on first access, lives
// until the program exits and is used on the UI thread only.
class StrokeFontHelper {
 public:
  static StrokeFont& GetFont();

  // The programs' font file "Glyvex.dat": in $QORM_DATA_DIR when that variable is set, else
  // the first that exists of the program's folder, its "data" subfolder and the build tree's
  // data folder; the program's folder when none exists (loading it then fails).
  static std::filesystem::path GetFontFile();
};

// Lays a text out with the shared font: "㋿" becomes a blank, the text is made full width,
// '\' becomes '￥', and each character is drawn at its CP932 code. `origin` is the centre of
// the first character's cell and each next one lies width + spacing further along `angle`
// (radians). A character that CP932 cannot hold as two bytes draws the fallback box.
// Empties `out`; returns 0 when laid out (an empty text gives no polylines), or 1 when the
// shared font holds no glyph.
int StrokeTextToPolys(std::wstring_view text, math::PolyArray& out, const math::Point& origin,
                      double height, double width, double spacing, double angle, double slant);

}  // namespace qorm::util
