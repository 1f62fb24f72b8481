// The drawing points of a path's three-point arcs, bounded however large the arc.
#pragma once

#include <cstddef>
#include <vector>

#include "libQorm/math/point3.h"

namespace lumivane {

// At most this many chords for one arc of a drawing polyline.
inline constexpr int kMaxDrawArcChords = 10000;
// Once a drawing polyline holds this many vertices, each further arc adds only its middle
// and end points.
inline constexpr std::size_t kArcDetailVertexLimit = 50000000;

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

}  // namespace lumivane
