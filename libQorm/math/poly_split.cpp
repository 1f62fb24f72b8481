// Splitting self-intersecting polygons into simple ones (Clipper) and triangulating polygons
// with holes (the constrained Delaunay triangulation of qorm_triangulate).
#include <clipper.hpp>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/math/triangle.h"
#include "libQorm/triangulate/cdt.h"

namespace qorm::math {

namespace {

// Clipper works on integers: positions are scaled by 1e6 and truncated toward zero.
constexpr double kClipperScale = 1e6;
// Clipper refuses coordinates beyond this (its 62-bit range); larger doubles would not even
// convert to its integers.
constexpr double kClipperRange = 4.0e18;

// Only vertex positions are copied. After a false return `path` may hold the vertices before the
// refused one and is not to be used.
bool ToClipperPath(const Poly& poly, ClipperLib::Path& path) {
  path.reserve(poly.vertices.size());
  for (const Vertex& v : poly.vertices) {
    const double x = v.position.x * kClipperScale;
    const double y = v.position.y * kClipperScale;
    // The negated form also refuses NaN, for which both comparisons are false. A coordinate of
    // 5e12 scales to 5e18 and is refused, while 3e12 passes.
    if (!(std::abs(x) <= kClipperRange && std::abs(y) <= kClipperRange)) return false;
    path.emplace_back(static_cast<ClipperLib::cInt>(x), static_cast<ClipperLib::cInt>(y));
  }
  return true;
}

Poly FromClipperPath(const ClipperLib::Path& path, double tolerance) {
  Poly poly;
  for (const ClipperLib::IntPoint& p : path) {
    poly.AddPoint(
        Point(static_cast<double>(p.X) / kClipperScale, static_cast<double>(p.Y) / kClipperScale));
  }
  // Clipper leaves the edge from the last point to the first implicit, so the closing is added
  // here.
  poly.Close();
  poly.divided = 1;
  poly.chordTolerance = tolerance;
  return poly;
}

// The positions of a triangulation boundary: repeated positions and the closing one dropped.
triangulate::Ring ToCdtRing(const Poly& poly) {
  triangulate::Ring ring;
  ring.reserve(poly.vertices.size());
  const Point* previous = nullptr;
  for (const Vertex& v : poly.vertices) {
    if (previous != nullptr && previous->IsEqual(v.position)) continue;
    ring.push_back({v.position.x, v.position.y});
    previous = &v.position;
  }
  // Positions A, B, B, C, A give A, B, C. The size test keeps a ring of one position and, for an
  // empty polygon, stops before `front()` and the null `previous` are touched.
  if (ring.size() > 1 && poly.vertices.front().position.IsEqual(*previous)) ring.pop_back();
  return ring;
}

}  // namespace

int Poly::SplitSelfIntersections(PolyArray& out) const {
  out.polys.clear();
  if (!IsClosed() || !HasSelfIntersections()) return 0;
  ClipperLib::Path path;
  if (!ToClipperPath(*this, path)) return 0;
  // The source's winding is noted before the union. A symmetric bow-tie such as (0,0), (2,2),
  // (2,0), (0,2) has area 0 and counts as positive.
  const bool positive = ClipperLib::Area(path) >= 0;
  try {
    ClipperLib::Clipper clipper;
    // Contours that touch at a vertex are separated as well, so that bow-tie gives two triangles
    // meeting at (1,1).
    clipper.StrictlySimple(true);
    clipper.AddPath(path, ClipperLib::ptSubject, true);
    ClipperLib::Paths solution;
    if (!clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftEvenOdd,
                         ClipperLib::pftEvenOdd)) {
      return 0;
    }
    for (ClipperLib::Path& piece : solution) {
      // Clipper winds outer contours and holes in opposite directions; turning each piece to the
      // source's sign means direction no longer tells them apart.
      if ((ClipperLib::Area(piece) >= 0) != positive) ClipperLib::ReversePath(piece);
      out.polys.push_back(FromClipperPath(piece, chordTolerance));
    }
  } catch (const std::exception&) {
    // Pieces stored before the exception are dropped, so a result of 0 goes with an empty `out`.
    out.polys.clear();
    return 0;
  }
  return static_cast<int>(out.polys.size());
}

void PolyArray::SplitSelfIntersecting() {
  std::vector<Poly> result;
  result.reserve(polys.size());
  PolyArray pieces;
  for (Poly& poly : polys) {
    // A result of 0 covers both a simple polygon and a failed split; the polygon is then kept
    // whole at its place in the order.
    if (poly.SplitSelfIntersections(pieces) > 0) {
      for (Poly& piece : pieces.polys) result.push_back(std::move(piece));
    } else {
      result.push_back(std::move(poly));
    }
  }
  polys = std::move(result);
}

int Poly::Triangulate(const PolyArray& holes, std::list<Triangle>& out) const {
  out.clear();
  if (vertices.empty()) return 0;
  std::vector<triangulate::Ring> rings;
  // The outline goes in as the first ring, ahead of the holes.
  rings.push_back(ToCdtRing(*this));
  for (const Poly& hole : holes.polys) {
    if (!hole.vertices.empty()) rings.push_back(ToCdtRing(hole));
  }
  std::vector<triangulate::Tri> triangles;
  triangulate::TriangulatePolygon(rings, triangles);
  for (const triangulate::Tri& t : triangles) {
    out.emplace_back(Point(t.a.x, t.a.y), Point(t.b.x, t.b.y), Point(t.c.x, t.c.y));
  }
  return static_cast<int>(out.size());
}

}  // namespace qorm::math
