// Glyph strokes on the stroke font's cell and their encoding as font file records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorm::fontgen {

// The font's cell: 96 units square, x to the right, y upwards; records hold unsigned bytes.
inline constexpr double kCellSize = 96.0;

struct CellPoint {
  double x = 0;
  double y = 0;
};

// One pen-down polyline; a closed outline repeats its first point at the end.
using CellStroke = std::vector<CellPoint>;

// The strokes of one character in cell units.
struct CellGlyph {
  std::vector<CellStroke> strokes;
};

// The most records one glyph may have: the index stores the count in one byte.
inline constexpr std::size_t kMaxRecords = 255;

// Encodes the glyph as 3-byte records (flags, x, y). Coordinates are rounded and clamped to
// 0-255; (0, 0) becomes (1, 0), since the reader drops a point at the origin together with
// the point after it. Repeated points are dropped, and strokes that shrink to one point are
// left out. When more than kMaxRecords remain, the strokes are simplified with a growing
// tolerance (and at last cut) until they fit. Bit 1 ends each stroke, bit 0 marks the last
// record. A glyph without ink becomes one record (3, 48, 48), so that it still exists and
// draws nothing. Never fails.
std::string EncodeGlyphRecords(const CellGlyph& glyph);

}  // namespace qorm::fontgen
