// The drawing points of a path's three-point arcs, bounded however large the arc.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "libQorm/math/point3.h"

namespace lumivane {

// At most this many chords for one arc of a drawing polyline.
inline constexpr int kMaxDrawArcChords = 10000;
// Once a drawing polyline holds this many vertices, each further arc adds only its middle
// and end points.
inline constexpr std::size_t kArcDetailVertexLimit = 50000000;

// The vertices the drawing polylines of the paths of one read may hold before their arcs add
// only middle and end points: one file with many paths (a tool change starts a new one) is
// bounded as one path is. Each path takes its vertex count when its polyline is built and
// gives it back when it is built anew.
struct ArcVertexBudget {
  explicit ArcVertexBudget(std::size_t limit = kArcDetailVertexLimit) : limit(limit) {}
  const std::size_t limit;
  std::atomic<std::size_t> used{0};

  // The detail limit for one more polyline, given what the others took.
  std::size_t Remaining() const {
    const std::size_t taken = used.load();
    return taken < limit ? limit - taken : 0;
  }
  void Take(std::size_t count) { used += count; }
  // Gives back at most what is held (a copied path gives back what its original took).
  void GiveBack(std::size_t count) {
    std::size_t taken = used.load();
    while (!used.compare_exchange_weak(taken, taken - std::min(taken, count))) {
    }
  }
};

// Appends to `xyz` (x, y, z floats per vertex) the arc from p1 through p2 to p3 as a path
// draws it: p1, then the chord points up to the arc's end, chords within `tolerance` (at
// least 1e-6) as qorm::math::DivideArc3Points makes them, but never more than
// kMaxDrawArcChords of them: an arc that needs more gets that many equal chords. When `xyz`
// already holds `detailLimit` vertices or more, only the arc's middle and end points are
// added. An arc that does not run through the three points adds nothing. Returns the number
// of vertices added.
std::size_t AppendArcVertices(const qorm::math::Point3& p1, const qorm::math::Point3& p2,
                              const qorm::math::Point3& p3, double tolerance,
                              std::vector<float>& xyz,
                              std::size_t detailLimit = kArcDetailVertexLimit);

// What WriteArcVertices returns when the arc needs more room than it was given.
inline constexpr std::size_t kArcRoomShort = static_cast<std::size_t>(-1);

// Writes the vertices AppendArcVertices adds below its detail limit (x, y, z floats each) to
// `out`, which has room for `room` vertices, and returns their number; kArcRoomShort (with
// nothing written) when the arc may need more room. The floats are those AppendArcVertices
// appends, so that parts of a polyline can be filled side by side.
std::size_t WriteArcVertices(const qorm::math::Point3& p1, const qorm::math::Point3& p2,
                             const qorm::math::Point3& p3, double tolerance, float* out,
                             std::size_t room);

// The most vertices AppendArcVertices adds for the arc when `xyz` holds `held` vertices: an
// upper bound from the arc's chord plan without computing its points, so that a polyline's
// array can be sized once before it is filled.
std::size_t ArcVertexBound(const qorm::math::Point3& p1, const qorm::math::Point3& p2,
                           const qorm::math::Point3& p3, double tolerance, std::size_t held,
                           std::size_t detailLimit = kArcDetailVertexLimit);

}  // namespace lumivane
