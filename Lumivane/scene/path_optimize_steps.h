// What the optimiser's phases share: the tolerance rule, point kinds and progress steps.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>

#include "Lumivane/scene/path_optimize.h"
#include "Lumivane/scene/path_point.h"

namespace lumivane::optimize {

// `a` is within the tolerance `t`: below it, or equal to it within 1e-6.
inline bool Within(double a, double t) { return a < t || std::abs(a - t) < 1e-6; }

// A point with a variable text is never removed or made part of an arc.
inline bool HasText(const PathPoint& p) { return !p.variable().empty(); }

// A move: rapid, linear or an arc point (types 0 to 4).
inline bool IsMotion(const PathPoint& p) {
  return p.type >= PathPoint::kRapid && p.type <= PathPoint::kArcEnd;
}

// A phase begins over `count` points: its text, the bar back to its start.
void BeginPhase(OptimizeProgress* progress, const std::wstring& text, std::size_t count);

// Before point `index` of a scan: the bar moved there; true when the user cancelled.
bool Cancelled(OptimizeProgress* progress, std::size_t index);

}  // namespace lumivane::optimize
