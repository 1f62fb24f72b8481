#include "Lumivane/doc/commands/extrude_models.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <utility>

#include "libQorm/math/intersect.h"
#include "libQorm/math/triangle.h"
#include "libQorm/platform/guid_text.h"

namespace lumivane {

using qorm::math::Point;
using qorm::math::Point3;
using qorm::math::Poly;
using qorm::math::PolyArray;

namespace {

constexpr double kChordTolerance = 0.01;
constexpr double kSimplifyTolerance = 0.001;
// Boxes are widened by this so that edges meeting within the 1e-6 of the segment test are
// never told apart by their boxes.
constexpr double kBoxMargin = 1e-5;

// Closed, arcs divided, simplified and turned to `orientation` (1 or -1).
void Prepare(PolyArray& polys, int orientation) {
  for (Poly& poly : polys.polys) {
    poly.Close();
    poly.DivideArcs(kChordTolerance);
    poly.Simplify(kSimplifyTolerance);
  }
  polys.SetOrientation(orientation);
}

// The box of a polygon's positions (its arcs are divided), widened.
struct Box {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;

  explicit Box(const Poly& poly) {
    for (const auto& v : poly.vertices) Add(v.position);
    minX -= kBoxMargin;
    minY -= kBoxMargin;
    maxX += kBoxMargin;
    maxY += kBoxMargin;
  }
  void Add(const Point& p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  bool Overlaps(const Box& o) const {
    return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
  }
  bool Holds(const Box& o) const {
    return minX <= o.minX && o.maxX <= maxX && minY <= o.minY && o.maxY <= maxY;
  }
  bool OverlapsSegment(const Point& a, const Point& b) const {
    return std::min(a.x, b.x) <= maxX && minX <= std::max(a.x, b.x) && std::min(a.y, b.y) <= maxY &&
           minY <= std::max(a.y, b.y);
  }
};

// Calls visit(from, to) for every edge of the polygon, arcs taken as their chords.
template <typename Visit>
void ForEachChord(const Poly& poly, Visit&& visit) {
  if (poly.vertices.empty()) return;
  for (auto previous = poly.vertices.begin(), it = std::next(previous); it != poly.vertices.end();
       previous = it++) {
    visit(previous->position, it->position);
  }
}

// True when an edge of `a` meets an edge of `b` (within the 1e-6 of the segment test). Only
// the edges of `a` inside the box of `b` are tried, so a small hole against a long outline
// costs one pass over the outline.
bool BoundariesMeet(const Poly& a, const Box& aBox, const Poly& b, const Box& bBox) {
  if (!aBox.Overlaps(bBox)) return false;
  std::vector<qorm::math::Line> chords;
  ForEachChord(b, [&](const Point& from, const Point& to) { chords.emplace_back(from, to); });
  bool met = false;
  ForEachChord(a, [&](const Point& from, const Point& to) {
    if (met || !bBox.OverlapsSegment(from, to)) return;
    const qorm::math::Line edge(from, to);
    Point at;
    for (const auto& chord : chords) {
      if (qorm::math::IntersectSegments(edge, chord, at) == 1) {
        met = true;
        return;
      }
    }
  });
  return met;
}

// True when `p` lies inside the closed polygon (even-odd rule, arcs as chords); a point on
// the boundary may go either way, so callers first make sure the boundaries do not meet.
bool Contains(const Poly& poly, const Point& p) {
  bool inside = false;
  ForEachChord(poly, [&](const Point& a, const Point& b) {
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
      inside = !inside;
    }
  });
  return inside;
}

// True when the closed polygon `inner`, whose boundary meets none of `outer`, lies inside it.
bool LiesInside(const Poly& inner, const Box& innerBox, const Poly& outer, const Box& outerBox) {
  return !inner.vertices.empty() && outerBox.Holds(innerBox) &&
         Contains(outer, inner.vertices.front().position);
}

// The pair of a vertex at the top and the bottom.
OutlineEdge Pair(const Point& p, const ExtrudeSpan& span) {
  return {Point3(p.x, p.y, span.Top()), Point3(p.x, p.y, span.bottom)};
}

void AddFacet(std::vector<MeshFacet>& facets, const Point3& a, const Point3& b, const Point3& c) {
  MeshFacet& f = facets.emplace_back();
  for (int i = 0; i < 3; ++i) {
    f.vertex[0][i] = static_cast<float>(a[i]);
    f.vertex[1][i] = static_cast<float>(b[i]);
    f.vertex[2][i] = static_cast<float>(c[i]);
  }
  f.CalcNormal();
}

// The outline strip, the edge set and the side walls of one polygon.
void AddSides(const Poly& poly, const ExtrudeSpan& span, ModelObject& model) {
  OutlineLoop& strip = model.outlines.emplace_back();
  strip.reserve(poly.vertices.size());
  for (const auto& v : poly.vertices) strip.push_back(Pair(v.position, span));

  Poly corners = poly;
  corners.Simplify(kSimplifyTolerance);
  corners.RestoreArcs();
  OutlineLoop& edges = model.cornerOutlines.emplace_back();
  edges.reserve(corners.vertices.size());
  for (const auto& v : corners.vertices) edges.push_back(Pair(v.position, span));

  const double top = span.Top();
  ForEachChord(poly, [&](const Point& u, const Point& v) {
    const Point3 ub(u.x, u.y, span.bottom);
    const Point3 vb(v.x, v.y, span.bottom);
    const Point3 ut(u.x, u.y, top);
    const Point3 vt(v.x, v.y, top);
    AddFacet(model.facets, ub, vb, vt);
    AddFacet(model.facets, vt, ut, ub);
  });
}

}  // namespace

ExtrudeSpan ExtrudeSpanOf(double startZ, double thickness) {
  if (thickness < 0) return {startZ + thickness, -thickness};
  return {startZ, thickness};
}

std::vector<ExtrudeRegion> PrepareExtrudeRegions(const PolyArray& outlines, const PolyArray& holes,
                                                 PolyOperations& ops) {
  PolyArray outer = outlines;
  PolyArray inner = holes;
  Prepare(outer, 1);
  Prepare(inner, -1);
  ops.UnionAll(inner);
  // Holes that cross an outline become notches; the rest stay holes.
  ops.CombineWith(outer, inner, inner);
  outer.SplitSelfIntersecting();
  outer.RemoveOrientation(-1);
  inner.SplitSelfIntersecting();
  inner.RemoveOrientation(1);
  outer.SetOrientation(1);
  inner.SetOrientation(-1);

  std::vector<Box> outerBoxes;
  outerBoxes.reserve(outer.polys.size());
  for (const Poly& p : outer.polys) outerBoxes.emplace_back(p);
  std::vector<Box> innerBoxes;
  innerBoxes.reserve(inner.polys.size());
  for (const Poly& p : inner.polys) innerBoxes.emplace_back(p);

  std::vector<ExtrudeRegion> regions(outer.polys.size());
  std::vector<char> refused(outer.polys.size(), 0);
  for (std::size_t i = 0; i < inner.polys.size(); ++i) {
    const Poly& hole = inner.polys[i];
    const Box& holeBox = innerBoxes[i];
    // A hole the cut left meeting an outline: that outline cannot be triangulated.
    bool meets = false;
    for (std::size_t k = 0; k < outer.polys.size(); ++k) {
      if (BoundariesMeet(outer.polys[k], outerBoxes[k], hole, holeBox)) {
        refused[k] = 1;
        meets = true;
      }
    }
    if (meets) continue;
    bool nested = false;
    for (std::size_t j = 0; j < inner.polys.size() && !nested; ++j) {
      nested = j != i && LiesInside(hole, holeBox, inner.polys[j], innerBoxes[j]) &&
               !BoundariesMeet(hole, holeBox, inner.polys[j], innerBoxes[j]);
    }
    if (nested) continue;
    for (std::size_t k = 0; k < outer.polys.size(); ++k) {
      if (LiesInside(hole, holeBox, outer.polys[k], outerBoxes[k])) {
        regions[k].holes.polys.push_back(hole);
        break;
      }
    }
  }

  std::vector<ExtrudeRegion> kept;
  for (std::size_t k = 0; k < outer.polys.size(); ++k) {
    if (refused[k] != 0) continue;
    regions[k].outline = std::move(outer.polys[k]);
    kept.push_back(std::move(regions[k]));
  }
  return kept;
}

bool BuildExtrudeModel(const ExtrudeRegion& region, const ExtrudeSpan& span, ModelObject& model) {
  std::list<qorm::math::Triangle> triangles;
  if (region.outline.Triangulate(region.holes, triangles) <= 0) return false;

  ModelObject built;
  built.type = kModelExtrusion;
  built.name = kExtrudeModelName;
  built.uuID = qorm::mfc::NewGuidText();
  std::size_t edges = region.outline.vertices.size();
  for (const Poly& hole : region.holes.polys) edges += hole.vertices.size();
  built.facets.reserve(2 * triangles.size() + 2 * edges);

  const double top = span.Top();
  for (const auto& t : triangles) {
    AddFacet(built.facets, Point3(t.a.x, t.a.y, span.bottom), Point3(t.c.x, t.c.y, span.bottom),
             Point3(t.b.x, t.b.y, span.bottom));
  }
  for (const auto& t : triangles) {
    AddFacet(built.facets, Point3(t.a.x, t.a.y, top), Point3(t.b.x, t.b.y, top),
             Point3(t.c.x, t.c.y, top));
  }
  AddSides(region.outline, span, built);
  for (const Poly& hole : region.holes.polys) AddSides(hole, span, built);

  built.CalcBoundsBox();
  built.BuildVertexArrays();
  model = std::move(built);
  return true;
}

std::vector<ModelObject> BuildExtrudeModels(const PolyArray& outlines, const PolyArray& holes,
                                            const ExtrudeSpan& span, PolyOperations& ops) {
  std::vector<ModelObject> models;
  for (const ExtrudeRegion& region : PrepareExtrudeRegions(outlines, holes, ops)) {
    ModelObject model;
    if (BuildExtrudeModel(region, span, model)) models.push_back(std::move(model));
  }
  return models;
}

}  // namespace lumivane
