/*
 * Opens one face of a font file through FreeType and turns its glyph outlines into polylines in
 * cell units. Open has to succeed first: it fixes the face, the scale and the descender that
 * GetGlyph applies to each point. GetGlyph loads the unscaled outline, and FT_Outline_Decompose
 * then calls MoveTo, LineTo, ConicTo and CubicTo with a Flattener as their user pointer. These
 * callbacks share the Flattener's current point, from which the next line or curve starts.
 */
#include "libQorm/util/fontgen/outline_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace qorm::fontgen {

struct OutlineFont::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  double scale = 1;      // cell units per font unit
  double descender = 0;  // font units, negative below the baseline

  // The face goes before the library, because FT_Done_FreeType also destroys the faces still open
  // and would leave this pointer dangling. Either may be null after an Open that failed.
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

// Collects the flattened contours while FreeType walks an outline.
struct Flattener {
  double scale;
  double descender;
  double left;  // cell x of the glyph's origin
  double tolerance;
  CellGlyph* glyph;
  CellPoint current;

  // Subtracting the descender puts the bottom of the box at y = 0. With a descender of -120 and an
  // ascender of 880, font y -120 becomes 0 and 880 becomes kCellSize.
  CellPoint ToCell(const FT_Vector* v) const { return {v->x * scale, (v->y - descender) * scale}; }
  // Needs a stroke to append to, which MoveTo starts at the head of each contour.
  void Add(const CellPoint& p) {
    glyph->strokes.back().push_back(p);
    current = p;
  }
  // Chords enough that a curve whose control polygon spans `reach` bends by at most the
  // tolerance on each chord.
  int Steps(double reach) const {
    // The count grows with the square root of the reach, as halving a chord quarters its distance
    // from the curve. A reach of 36 with a tolerance of 0.5 gives sqrt(36 / 4) * 2 = 6 chords. The
    // tolerance must be above zero, and the cap of 64 bounds the points of very large curves.
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(reach / (8 * tolerance)) * 2)), 1, 64);
  }
};

double Dist(const CellPoint& a, const CellPoint& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

Flattener& Self(void* user) {
  return *static_cast<Flattener*>(user);
}

// A return value of 0 tells FreeType to go on; any other value would end the walk with an error.
int MoveTo(const FT_Vector* to, void* user) {
  Flattener& f = Self(user);
  f.glyph->strokes.emplace_back();
  f.Add(f.ToCell(to));
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  Flattener& f = Self(user);
  f.Add(f.ToCell(to));
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  Flattener& f = Self(user);
  // The start point is copied because Add overwrites current in the loop.
  const CellPoint p0 = f.current, p1 = f.ToCell(control), p2 = f.ToCell(to);
  const int n = f.Steps(Dist(p0, p1) + Dist(p1, p2));
  // Starts at 1 since p0 is already in the stroke, and ends at t = 1 exactly on p2. For (0,0),
  // (10,20), (20,0) the middle point, t = 0.5, is (10,10).
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    f.Add({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
           u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
  }
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  Flattener& f = Self(user);
  const CellPoint p0 = f.current, p1 = f.ToCell(c1), p2 = f.ToCell(c2), p3 = f.ToCell(to);
  const int n = f.Steps(Dist(p0, p1) + Dist(p1, p2) + Dist(p2, p3));
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    f.Add({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
  return 0;
}

}  // namespace

OutlineFont::OutlineFont() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs for deleting it.
OutlineFont::~OutlineFont() = default;

bool OutlineFont::Open(const std::filesystem::path& file, const std::string& family,
                       std::string& error) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    error = "FreeType cannot start";
    return false;
  }
  const std::string name = file.string();
  FT_Face probe = nullptr;
  // Face index -1 opens no real face and only tells how many the file holds.
  if (FT_New_Face(impl_->library, name.c_str(), -1, &probe) != 0) {
    error = "cannot read the font file " + name;
    return false;
  }
  const FT_Long faces = probe->num_faces;
  FT_Done_Face(probe);
  for (FT_Long i = 0; i < faces; ++i) {
    FT_Face face = nullptr;
    // A face that cannot be opened is passed over, so one bad member does not hide the others of a
    // collection.
    if (FT_New_Face(impl_->library, name.c_str(), i, &face) != 0) continue;
    if (family.empty() || (face->family_name && family == face->family_name)) {
      impl_->face = face;
      // The typographic ascender and descender of a CJK font bound its ideographic em box;
      // the line metrics of FreeType's ascender/descender include the line gap.
      double ascender = face->ascender, descender = face->descender;
      if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
          os2 && os2->sTypoAscender > os2->sTypoDescender) {
        ascender = os2->sTypoAscender;
        descender = os2->sTypoDescender;
      }
      const double height = ascender > descender ? ascender - descender : face->units_per_EM;
      impl_->scale = kCellSize / height;
      impl_->descender = descender;
      return true;
    }
    FT_Done_Face(face);
  }
  error = "no face of the family \"" + family + "\" in " + name;
  return false;
}

bool OutlineFont::GetGlyph(char32_t character, double tolerance, CellGlyph& glyph) const {
  glyph.strokes.clear();
  FT_Face face = impl_->face;
  if (!face) return false;
  const FT_UInt index = FT_Get_Char_Index(face, character);
  // Index 0 is the font's missing-glyph box, which must not pass for the character.
  if (index == 0) return false;
  // The outline stays in font units, as impl_->scale expects. It lands in the face's single glyph
  // slot, so calls on the same object must not overlap even though the method is const.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    return false;
  }
  // A glyph narrower than the cell (proportional Greek, Cyrillic or symbols) is centred on
  // its advance.
  const double advance = static_cast<double>(face->glyph->metrics.horiAdvance) * impl_->scale;
  const double left = advance > 0 && advance < kCellSize ? (kCellSize - advance) / 2 : 0.0;
  Flattener flattener{impl_->scale, impl_->descender, left, tolerance, &glyph, {}};
  // Zeroed shift and delta make FreeType pass the coordinates on unchanged.
  FT_Outline_Funcs funcs{};
  funcs.move_to = MoveTo;
  funcs.line_to = LineTo;
  funcs.conic_to = ConicTo;
  funcs.cubic_to = CubicTo;
  if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &flattener) != 0) return false;
  for (CellStroke& contour : glyph.strokes) {
    if (!contour.empty()) contour.push_back(contour.front());
  }
  return true;
}

}  // namespace qorm::fontgen
