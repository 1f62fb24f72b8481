// Reader of Hershey glyph files (.jhf) that lays each glyph into the stroke font's cell.
#pragma once

#include <filesystem>
#include <vector>

#include "libQorm/util/fontgen/cell_glyph.h"

namespace qorm::fontgen {

// Reads a .jhf file whose glyphs stand for the characters 32, 33, ... in file order (the
// layout of the Hershey ASCII fonts). Glyph i is returned at index i, centred across the
// cell on its advance box with its baseline at kHersheyBaseline. Each glyph's two margin
// characters are followed by coordinate pairs where " R" lifts the pen; lines may wrap.
// Returns false when the file cannot be read or a glyph is malformed.
bool ReadHersheyFont(const std::filesystem::path& file, std::vector<CellGlyph>& glyphs);

// Where Hershey glyphs sit in the cell: the baseline height and the cell units per Hershey
// unit. Capitals (21 units) reach 76, the lowest descenders (7 units) stay above 0.
inline constexpr double kHersheyBaseline = 19.0;
inline constexpr double kHersheyScale = 2.7;

}  // namespace qorm::fontgen
