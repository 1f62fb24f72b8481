// Orientation, the self-intersection test and the booleans of plane polygons over
// Boost.Geometry.
#include <cmath>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "libQorm/math/geometry_bridge.h"
#include "libQorm/math/poly.h"

namespace qorm::math {

namespace bridge {

namespace {

template <typename Points>
Points Positions(const Poly& poly) {
  Points points;
  points.reserve(poly.vertices.size());
  for (const Vertex& v : poly.vertices) {
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) {
      throw std::invalid_argument("polygon coordinate is not finite");
    }
    points.push_back(v.position);
  }
  return points;
}

}  // namespace

BgRing ToRing(const Poly& poly) {
  return Positions<BgRing>(poly);
}

BgLinestring ToLinestring(const Poly& poly) {
  return Positions<BgLinestring>(poly);
}

BgPolygon ToPolygon(const Poly& poly) {
  BgPolygon polygon;
  polygon.outer() = ToRing(poly);
  return polygon;
}

Poly FromRing(const BgRing& ring, double tolerance) {
  Poly poly;
  for (const Point& p : ring) poly.AddPoint(Point(p.x, p.y));
  poly.divided = 1;
  poly.chordTolerance = tolerance;
  return poly;
}

void AppendPolygon(const BgPolygon& polygon, double tolerance, PolyArray& out) {
  out.polys.push_back(FromRing(polygon.outer(), tolerance));
  for (const BgRing& inner : polygon.inners()) out.polys.push_back(FromRing(inner, tolerance));
}

void AppendPolygons(const BgMulti& result, double tolerance, PolyArray& out) {
  for (const BgPolygon& polygon : result) AppendPolygon(polygon, tolerance, out);
}

const Poly& Divided(const Poly& poly, Poly& storage) {
  if (poly.divided != 0) return poly;
  bool has_arcs = false;
  for (const Vertex& v : poly.vertices) has_arcs = has_arcs || v.IsArc();
  if (!has_arcs) return poly;
  storage = poly;
  storage.DivideArcs(0.01);
  return storage;
}

}  // namespace bridge

namespace {

using namespace bridge;

// The polygon's positions as a corrected Boost.Geometry polygon: clockwise and closed.
BgPolygon Corrected(const Poly& poly) {
  BgPolygon polygon = ToPolygon(poly);
  bg::correct(polygon);
  return polygon;
}

// Runs an overlay that writes a multi-polygon and appends the result to `out`. Returns the
// number of polygons written, or kPolyOperationFailed with `out` empty when it throws.
template <typename Overlay>
int RunOverlay(double tolerance, PolyArray& out, Overlay&& overlay) {
  try {
    BgMulti result;
    overlay(result);
    AppendPolygons(result, tolerance, out);
  } catch (const std::exception&) {
    out.polys.clear();
    return kPolyOperationFailed;
  }
  return static_cast<int>(out.polys.size());
}

// The polygons of `others` whose edges meet those of `poly`.
std::vector<const Poly*> TakingPart(const Poly& poly, const PolyArray& others) {
  std::vector<const Poly*> taking_part;
  for (const Poly& other : others.polys) {
    if (poly.Intersects(other)) taking_part.push_back(&other);
  }
  return taking_part;
}

BgMulti Corrected(const std::vector<const Poly*>& polys) {
  BgMulti multi;
  for (const Poly* poly : polys) multi.push_back(Corrected(*poly));
  return multi;
}

// The polygons of `others` that take part, or `other` when it does.
std::vector<const Poly*> TakingPart(const Poly& poly, const Poly& other) {
  if (!poly.Intersects(other)) return {};
  return {&other};
}

// The pattern of the booleans: `out` emptied; 0 when `poly` is not closed or nothing takes
// part; else `overlay(poly, the polygons taking part, result)` run into `out` (RunOverlay).
// The second operand is one polygon when a single Poly is given, else a multi-polygon.
template <typename Others, typename Overlay>
int OverlayWith(const Poly& poly, const Others& others, PolyArray& out, Overlay&& overlay) {
  out.polys.clear();
  if (!poly.IsClosed()) return 0;
  const std::vector<const Poly*> taking_part = TakingPart(poly, others);
  if (taking_part.empty()) return 0;
  return RunOverlay(poly.chordTolerance, out, [&](BgMulti& result) {
    if constexpr (std::is_same_v<Others, Poly>) {
      overlay(Corrected(poly), Corrected(*taking_part.front()), result);
    } else {
      overlay(Corrected(poly), Corrected(taking_part), result);
    }
  });
}

}  // namespace

int Poly::GetOrientation() const {
  if (vertices.empty() || !IsClosed()) return 0;
  Poly storage;
  return TwiceSignedArea(Divided(*this, storage)) > 0 ? 1 : -1;
}

bool Poly::HasSelfIntersections() const {
  if (vertices.empty()) return false;
  if (!IsClosed()) {
    PointArray hits;
    GetIntersections(*this, hits);
    for (const Point& p : hits.points) {
      if (!HasVertexAt(p)) return true;
    }
    return false;
  }
  Poly storage;
  bg::validity_failure_type failure = bg::no_failure;
  try {
    bg::is_valid(Corrected(Divided(*this, storage)), failure);
  } catch (const std::exception&) {
    return false;
  }
  return failure == bg::failure_self_intersections;
}

int Poly::Union(const Poly& other, PolyArray& out) const {
  return OverlayWith(*this, other, out, [](const auto& a, const auto& b, BgMulti& result) {
    bg::union_(a, b, result);
  });
}

int Poly::Subtract(const Poly& other, PolyArray& out) const {
  return OverlayWith(*this, other, out, [](const auto& a, const auto& b, BgMulti& result) {
    bg::difference(a, b, result);
  });
}

int Poly::Difference(const PolyArray& others, PolyArray& out) const {
  return OverlayWith(*this, others, out, [](const auto& a, const auto& b, BgMulti& result) {
    bg::difference(a, b, result);
  });
}

int Poly::Intersection(const PolyArray& others, PolyArray& out) const {
  return OverlayWith(*this, others, out, [](const auto& a, const auto& b, BgMulti& result) {
    bg::intersection(a, b, result);
  });
}

void PolyArray::SetOrientation(int orientation) {
  for (Poly& poly : polys) {
    if (poly.GetOrientation() != orientation) poly.Reverse();
  }
}

void PolyArray::RemoveOrientation(int orientation) {
  std::erase_if(polys,
                [orientation](const Poly& poly) { return poly.GetOrientation() == orientation; });
}

}  // namespace qorm::math
