// Large generated paths for the scene benchmarks: CAM-like five-axis moves and arcs.
#pragma once

#include <cstddef>

#include "Lumivane/scene/path_object.h"

namespace lumivane::bench {

// A path of `count` points on a winding band with tilted, varying tool angles and feeds,
// the same on every call. With `halfArcs`, every other group of three points is a
// three-point arc (C1, C2, C3) of radius 5 mm and a quarter turn, so half the points are
// arc points. Neither bounds nor vertices are computed.
PathObject MakeGeneratedPath(std::size_t count, bool halfArcs);

}  // namespace lumivane::bench
