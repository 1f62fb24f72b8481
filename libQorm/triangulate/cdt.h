// Constrained Delaunay triangulation of a polygon with holes (qorm::triangulate).
#pragma once

#include <vector>

namespace qorm::triangulate {

struct XY {
  double x = 0;
  double y = 0;
};

// One boundary of the polygon, as a list of corners without a repeated closing corner.
using Ring = std::vector<XY>;

// A triangle with its corners a, b, c counter-clockwise.
struct Tri {
  XY a;
  XY b;
  XY c;
};

// Triangulates the polygon whose outer boundary is `rings[0]` and whose holes are the
// further rings; either orientation is accepted for each ring. Appends to `out` (emptied
// first) triangles that cover the polygon without overlap, every one counter-clockwise, and
// returns their count. Returns 0 with `out` empty when there is no outer ring, a ring has
// fewer than 3 corners or a coordinate is not finite, when the rings do not form a valid
// polygon (crossing edges, a hole crossing or outside the outline, a self-touching ring),
// or when the triangles found do not cover the polygon's area. Never throws.
int TriangulatePolygon(const std::vector<Ring>& rings, std::vector<Tri>& out);

}  // namespace qorm::triangulate
