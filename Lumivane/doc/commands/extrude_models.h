// Extruded solids: the outline and hole polygons of an extrusion prepared and sorted into
// regions, and one model of type 5 per region with its caps, side walls, outline strips and
// edge sets. UI-free and view-free; the polygon operations come in through PolyOperations.
#pragma once

#include <vector>

#include "Lumivane/doc/commands/command_base.h"
#include "Lumivane/scene/model_object.h"
#include "libQorm/math/poly.h"

namespace lumivane {

inline constexpr wchar_t kExtrudeModelName[] = L"押し出し";

// The heights of an extrusion from its start height and thickness: the bottom is the start
// and the height the thickness; a negative thickness puts the bottom |t| below the start. A
// thickness of 0 gives coinciding caps.
struct ExtrudeSpan {
  double bottom = 0;
  double height = 0;
  double Top() const { return bottom + height; }
};
ExtrudeSpan ExtrudeSpanOf(double startZ, double thickness);
// The largest start height or thickness the parameter page accepts (either sign): with both
// within it, the bottom and the top of the span stay within the range of the facets'
// single-precision coordinates.
inline constexpr double kExtrudeValueLimit = 1e38;

// One outer polygon (counter-clockwise) and the holes that lie inside it (clockwise), as
// divided and simplified polygons.
struct ExtrudeRegion {
  qorm::math::Poly outline;
  qorm::math::PolyArray holes;
};

// Prepares the outlines and holes of an extrusion and sorts the holes into the outlines:
// - outlines closed, arcs divided (0.01), simplified (0.001), turned counter-clockwise;
// - holes the same but clockwise, and merged where they meet (ops.UnionAll);
// - holes that meet an outline cut out of it (ops.CombineWith), which may split it;
// - self-intersecting polygons split, pieces running the wrong way dropped.
// Every remaining hole then goes to the first outline that contains it; a hole inside no
// outline or inside another hole is left out. An outline that a hole still meets (its cut
// failed) gives no region, as it could not be triangulated. Never fails; the regions keep the
// order of their outlines.
std::vector<ExtrudeRegion> PrepareExtrudeRegions(const qorm::math::PolyArray& outlines,
                                                 const qorm::math::PolyArray& holes,
                                                 PolyOperations& ops);

// The model of one region between the span's bottom and top: type 5, name "押し出し", a new
// uuID; bottom cap facets a, c, b and top cap facets a, b, c of every triangle of the region;
// two wall facets per edge of the outline and of each hole; per polygon an outline strip
// (pairs top, bottom at every vertex) and an edge set (the same at every vertex of the polygon
// simplified with its arcs restored); bounds and drawing arrays. False, with `model` left as
// it was, when the region cannot be triangulated.
bool BuildExtrudeModel(const ExtrudeRegion& region, const ExtrudeSpan& span, ModelObject& model);

// PrepareExtrudeRegions and BuildExtrudeModel for each region in turn: the models of the
// regions that could be triangulated, in order.
std::vector<ModelObject> BuildExtrudeModels(const qorm::math::PolyArray& outlines,
                                            const qorm::math::PolyArray& holes,
                                            const ExtrudeSpan& span, PolyOperations& ops);

}  // namespace lumivane
