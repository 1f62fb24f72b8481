// Bridge between the plane polygons and Boost.Geometry (registration, models, conversions).
// Only the sources of the polygon operations include it, so Boost.Geometry stays out of the
// public headers.
#pragma once

// GCC 12 at -O2/-O3 warns that the rescale policy of an overlay may be built from
// uninitialised values: Boost.Geometry fills them on every path, which the optimiser cannot
// follow through the inlined overlay.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/register/point.hpp>
#pragma GCC diagnostic pop
#include <iterator>

#include "libQorm/math/point.h"
#include "libQorm/math/poly.h"

BOOST_GEOMETRY_REGISTER_POINT_2D(qorm::math::Point, double, boost::geometry::cs::cartesian, x, y)

namespace qorm::math::bridge {

namespace bg = boost::geometry;

// Clockwise, closed polygons: one outer ring and any number of inner rings.
using BgPolygon = bg::model::polygon<Point, true, true>;
using BgRing = BgPolygon::ring_type;
using BgMulti = bg::model::multi_polygon<BgPolygon>;
using BgLinestring = bg::model::linestring<Point>;
using BgBox = bg::model::box<Point>;

// Twice the signed area enclosed by the points, positive counter-clockwise, over consecutive
// points as they stand (a closed list repeats its first point); 0 for fewer than 4 points.
// `position` gives the point of an element.
template <typename Elements, typename Position>
double TwiceSignedArea(const Elements& elements, Position&& position) {
  if (elements.size() < 4) return 0;
  double sum = 0;
  auto previous = elements.begin();
  for (auto it = std::next(previous); it != elements.end(); previous = it++) {
    const Point& a = position(*previous);
    const Point& b = position(*it);
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

inline double TwiceSignedArea(const BgRing& ring) {
  return TwiceSignedArea(ring, [](const Point& p) -> const Point& { return p; });
}

inline double TwiceSignedArea(const Poly& poly) {
  return TwiceSignedArea(poly.vertices, [](const Vertex& v) -> const Point& { return v.position; });
}

// The vertex positions in order. Throws std::invalid_argument for a coordinate that is not
// finite, which the polygon library cannot handle safely.
BgRing ToRing(const Poly& poly);
BgLinestring ToLinestring(const Poly& poly);
// The polygon whose outer ring holds the vertex positions in order (no inner rings); throws
// as ToRing does.
BgPolygon ToPolygon(const Poly& poly);
// A polygon of line vertices over the ring's points, marked divided with `tolerance`.
Poly FromRing(const BgRing& ring, double tolerance);
// Appends every polygon of `result` to `out`: its outer ring, then its inner rings.
void AppendPolygons(const BgMulti& result, double tolerance, PolyArray& out);
void AppendPolygon(const BgPolygon& polygon, double tolerance, PolyArray& out);

// The polygon with its arcs divided at 0.01 unless it is divided already; `poly` itself
// when there is nothing to divide.
const Poly& Divided(const Poly& poly, Poly& storage);

}  // namespace qorm::math::bridge
