#include "libQorm/triangulate/cdt.h"

#include <geos_c.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

namespace qorm::triangulate {

namespace {

// A GEOS context of its own per call: reentrant, and its messages are not printed.
class Context {
 public:
  Context() : handle_(GEOS_init_r()) {
    if (handle_ == nullptr) return;
    GEOSContext_setErrorMessageHandler_r(handle_, &Ignore, nullptr);
    GEOSContext_setNoticeMessageHandler_r(handle_, &Ignore, nullptr);
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  ~Context() {
    if (handle_ != nullptr) GEOS_finish_r(handle_);
  }

  GEOSContextHandle_t get() const { return handle_; }

 private:
  static void Ignore(const char* /*message*/, void* /*userdata*/) {}

  GEOSContextHandle_t handle_;
};

struct GeometryDeleter {
  GEOSContextHandle_t context;
  void operator()(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(context, geometry); }
};
using GeometryPtr = std::unique_ptr<GEOSGeometry, GeometryDeleter>;

bool IsUsable(const Ring& ring) {
  if (ring.size() < 3) return false;
  for (const XY& p : ring) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  return true;
}

// A closed linear ring over the corners; null when GEOS refuses it.
GEOSGeometry* MakeRing(GEOSContextHandle_t context, const Ring& ring) {
  std::vector<double> coordinates;
  coordinates.reserve(2 * (ring.size() + 1));
  for (const XY& p : ring) {
    coordinates.push_back(p.x);
    coordinates.push_back(p.y);
  }
  coordinates.push_back(ring.front().x);
  coordinates.push_back(ring.front().y);
  GEOSCoordSequence* sequence =
      GEOSCoordSeq_copyFromBuffer_r(context, coordinates.data(), ring.size() + 1, 0, 0);
  if (sequence == nullptr) return nullptr;
  return GEOSGeom_createLinearRing_r(context, sequence);  // takes the sequence
}

GeometryPtr MakePolygon(GEOSContextHandle_t context, const std::vector<Ring>& rings) {
  const GeometryDeleter deleter{context};
  GeometryPtr shell(MakeRing(context, rings.front()), deleter);
  std::vector<GeometryPtr> holes;
  for (std::size_t i = 1; i < rings.size(); ++i) {
    holes.emplace_back(MakeRing(context, rings[i]), deleter);
    if (holes.back() == nullptr) return GeometryPtr(nullptr, deleter);
  }
  if (shell == nullptr) return GeometryPtr(nullptr, deleter);
  std::vector<GEOSGeometry*> raw_holes;
  for (GeometryPtr& hole : holes) raw_holes.push_back(hole.release());
  // The polygon takes the shell and the holes, also when it fails.
  return GeometryPtr(GEOSGeom_createPolygon_r(context, shell.release(), raw_holes.data(),
                                              static_cast<unsigned>(raw_holes.size())),
                     deleter);
}

// Twice the signed area of the triangle: positive when a, b, c turn counter-clockwise.
double DoubleArea(const XY& a, const XY& b, const XY& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Reads the triangles of GEOS's result, each turned counter-clockwise; flat ones cover
// nothing and are left out. Returns the sum of their areas, or -1 when a member is not a
// triangle.
double ReadTriangles(GEOSContextHandle_t context, const GEOSGeometry* collection,
                     std::vector<Tri>& out) {
  const int count = GEOSGetNumGeometries_r(context, collection);
  if (count < 0) return -1;
  out.reserve(static_cast<std::size_t>(count));
  double area = 0;
  for (int i = 0; i < count; ++i) {
    const GEOSGeometry* triangle = GEOSGetGeometryN_r(context, collection, i);
    const GEOSGeometry* ring =
        triangle == nullptr ? nullptr : GEOSGetExteriorRing_r(context, triangle);
    const GEOSCoordSequence* sequence =
        ring == nullptr ? nullptr : GEOSGeom_getCoordSeq_r(context, ring);
    unsigned int size = 0;
    if (sequence == nullptr || GEOSCoordSeq_getSize_r(context, sequence, &size) == 0 || size != 4) {
      return -1;
    }
    XY corners[3];
    for (unsigned int k = 0; k < 3; ++k) {
      if (GEOSCoordSeq_getXY_r(context, sequence, k, &corners[k].x, &corners[k].y) == 0) {
        return -1;
      }
    }
    const double twice = DoubleArea(corners[0], corners[1], corners[2]);
    if (twice == 0) continue;
    if (twice > 0) {
      out.push_back({corners[0], corners[1], corners[2]});
    } else {
      out.push_back({corners[0], corners[2], corners[1]});
    }
    area += std::abs(twice) / 2;
  }
  return area;
}

}  // namespace

int TriangulatePolygon(const std::vector<Ring>& rings, std::vector<Tri>& out) {
  out.clear();
  if (rings.empty()) return 0;
  for (const Ring& ring : rings) {
    if (!IsUsable(ring)) return 0;
  }
  const Context context;
  GEOSContextHandle_t handle = context.get();
  if (handle == nullptr) return 0;

  const GeometryPtr polygon = MakePolygon(handle, rings);
  if (polygon == nullptr || GEOSisValid_r(handle, polygon.get()) != 1) return 0;
  double polygon_area = 0;
  if (GEOSArea_r(handle, polygon.get(), &polygon_area) == 0) return 0;

  const GeometryPtr triangles(GEOSConstrainedDelaunayTriangulation_r(handle, polygon.get()),
                              GeometryDeleter{handle});
  if (triangles == nullptr) return 0;
  const double covered = ReadTriangles(handle, triangles.get(), out);
  // Triangles that overlap or leave gaps would not add up to the polygon's area.
  if (!(std::abs(covered - polygon_area) <= 1e-9 * (covered + polygon_area))) {
    out.clear();
    return 0;
  }
  return static_cast<int>(out.size());
}

}  // namespace qorm::triangulate
