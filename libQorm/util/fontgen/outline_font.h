// Outline font glyphs (read with FreeType) flattened into closed strokes on the font's cell.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "libQorm/util/fontgen/cell_glyph.h"

namespace qorm::fontgen {

// One face of an OpenType/TrueType font file or collection. The face's typographic
// ascender-descender box (the ideographic em box of a CJK font) is mapped onto the cell, with
// the same scale across; a glyph whose advance is narrower than the cell is centred on it.
class OutlineFont {
 public:
  OutlineFont();
  ~OutlineFont();
  OutlineFont(const OutlineFont&) = delete;
  OutlineFont& operator=(const OutlineFont&) = delete;

  // Opens the face whose family name is `family` (the first face when `family` is empty).
  // Returns false, with `error` set, when the file cannot be read or has no such face.
  bool Open(const std::filesystem::path& file, const std::string& family, std::string& error);

  // The outline of the character's glyph, each contour closed, its curves divided into
  // chords that stay within `tolerance` cell units. False when the font has no glyph for
  // the character (or the glyph cannot be loaded); true with no strokes for a blank glyph.
  bool GetGlyph(char32_t character, double tolerance, CellGlyph& glyph) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qorm::fontgen
