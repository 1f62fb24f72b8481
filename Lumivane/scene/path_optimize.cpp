// The path optimiser: the phase sequence, duplicate removal and the three thinning phases.
#include <cmath>
#include <cstdint>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/path_optimize_steps.h"
#include "libQorm/math/arc3_construct.h"
#include "libQorm/math/line.h"
#include "libQorm/string/format.h"

namespace lumivane {

namespace optimize {

void BeginPhase(OptimizeProgress* progress, const std::wstring& text, std::size_t count) {
  if (!progress) return;
  progress->SetText(text);
  progress->SetRange(static_cast<std::int64_t>(count));
}

bool Cancelled(OptimizeProgress* progress, std::size_t index) {
  if (!progress) return false;
  progress->SetPos(static_cast<std::int64_t>(index));
  return progress->CancelAsked();
}

}  // namespace optimize

namespace {

using optimize::HasText;
using optimize::IsMotion;
using optimize::Within;
using qorm::math::Point3;

// Both feed changes P0 → P1 and P1 → P2 within `percent`. A zero divisor makes the change
// infinite or undefined, so the point stays.
bool FeedWithin(double from, double to, double percent) {
  if (from == 0) return false;
  return Within(std::abs(to / from * 100 - 100), percent);
}

// The orientation change from `a` to `b`: all three differences within `t`, or all three
// within `t` of a half turn.
bool OrientationWithin(const PathPoint& a, const PathPoint& b, double t) {
  const Eigen::Vector3d d = b.angles - a.angles;
  bool same = true, flipped = true;
  for (int c = 0; c < 3; ++c) {
    same = same && Within(std::abs(d[c]), t);
    flipped = flipped && Within(std::abs(180 - std::abs(d[c])), t);
  }
  return same || flipped;
}

// The distance of `p` from the line through `a` and `b` in the XY plane; 0 when `a` and `b`
// coincide in XY (the line's foot is `p` itself).
double XYDistanceFromLine(const Point3& a, const Point3& b, const Point3& p) {
  const qorm::math::LineABC line(qorm::math::Point(a.x(), a.y()), qorm::math::Point(b.x(), b.y()));
  const qorm::math::Point q(p.x(), p.y());
  return qorm::math::Point::Distance(q, line.Project(q));
}

bool NearlyEqual(double a, double b) { return std::abs(a - b) < 1e-6; }

// Keeps the items at the indices `kept` (ascending), moved to the front in their order.
template <typename T>
void KeepOnly(std::vector<T>& items, const std::vector<std::size_t>& kept) {
  for (std::size_t w = 0; w < kept.size(); ++w) {
    if (kept[w] != w) items[w] = std::move(items[kept[w]]);  // kept[w] > w: not yet written
  }
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept.size()), items.end());
}

// The geometric test of a thinning phase for P1 between P0 and P2.
bool GeometryAllows(int phase, const Point3& p0, const Point3& p1, const Point3& p2, double x) {
  switch (phase) {
    case 2:
      return Within(std::abs(p1.z() - p0.z()), x) && Within(std::abs(p2.z() - p0.z()), x) &&
             Within(XYDistanceFromLine(p0, p2, p1), x);
    case 3:
      return NearlyEqual(p0.x(), p1.x()) && NearlyEqual(p1.x(), p2.x()) &&
             NearlyEqual(p0.y(), p1.y()) && NearlyEqual(p1.y(), p2.y());
    default:
      if (NearlyEqual(p0.z(), p1.z()) && NearlyEqual(p1.z(), p2.z())) return false;
      return Within(qorm::math::DistancePointToLine3(p0, p2, p1), x);
  }
}

// A point removed earlier between P0 and P2 still within the tolerance of their line.
bool StillWithin(int phase, const Point3& p0, const Eigen::Vector3d& q, const Point3& p2, double x) {
  if (phase == 2)
    return Within(std::abs(q.z() - p0.z()), x) && Within(XYDistanceFromLine(p0, p2, q), x);
  return Within(qorm::math::DistancePointToLine3(p0, p2, q), x);
}

}  // namespace

int PathObject::Optimize(const OptimizeSettings& settings, OptimizeProgress* progress) {
  if (points.size() < 4) return 1;
  const auto phaseText = [](int phase) {
    return kOptimizingText + qorm::string::FormatText(L"  Phase %d/4", phase);
  };
  if (RemoveDuplicatePoints(settings, phaseText(0), progress) != 0) return 1;
  if (settings.enableArc && FitArcs(settings, phaseText(1), progress) != 0) return 1;
  if (settings.enableXY && ThinXY(settings, phaseText(2), progress) != 0) return 1;
  if (settings.enableZ && ThinZ(settings, phaseText(3), progress) != 0) return 1;
  if (settings.enableXYZ && ThinXYZ(settings, phaseText(4), progress) != 0) return 1;
  // The phases leave room for the input's points; a path keeps only what it holds.
  points.shrink_to_fit();
  return 0;
}

int PathObject::RemoveDuplicatePoints(const OptimizeSettings& /*settings*/,
                                      const std::wstring& text, OptimizeProgress* progress) {
  optimize::BeginPhase(progress, text, points.size());
  if (points.empty()) return 0;
  // The scan lists the points it keeps; they replace the path's points once it has finished,
  // so a cancelled scan leaves the points as they were.
  std::vector<std::size_t> kept;
  kept.reserve(points.size());
  kept.push_back(0);
  std::size_t reference = 0;
  for (std::size_t q = 1; q < points.size(); ++q) {
    if (optimize::Cancelled(progress, q)) return 1;
    const PathPoint& r = points[reference];
    const PathPoint& p = points[q];
    const bool repeats = !HasText(p) && (r.type == 0 || r.type == 1 || r.type == 4) &&
                         (p.type == 0 || p.type == 1) &&
                         Point3::Distance(r.position, p.position) < 0.002 &&
                         qorm::math::IsEqualXYZ(r.angles, p.angles);
    if (repeats) continue;
    kept.push_back(q);
    reference = q;
  }
  KeepOnly(points, kept);
  return 0;
}

int PathObject::ThinXY(const OptimizeSettings& settings, const std::wstring& text,
                       OptimizeProgress* progress) {
  return ThinPoints(2, settings, text, progress);
}

int PathObject::ThinZ(const OptimizeSettings& settings, const std::wstring& text,
                      OptimizeProgress* progress) {
  return ThinPoints(3, settings, text, progress);
}

int PathObject::ThinXYZ(const OptimizeSettings& settings, const std::wstring& text,
                        OptimizeProgress* progress) {
  return ThinPoints(4, settings, text, progress);
}

int PathObject::ThinPoints(int phase, const OptimizeSettings& settings, const std::wstring& text,
                           OptimizeProgress* progress) {
  optimize::BeginPhase(progress, text, points.size());
  const double x = settings.toleranceXYZ;
  // Every point removed by an earlier pass is checked again against the line that replaces
  // it: the positions of the phase's input motion points, and for each current point its
  // rank among them (a statement: the rank of the next motion point).
  const bool recheck = phase != 3;
  std::vector<Eigen::Vector3d> motion;
  std::vector<std::uint32_t> rank;
  if (recheck) {
    rank.reserve(points.size());
    for (const PathPoint& p : points) {
      rank.push_back(static_cast<std::uint32_t>(motion.size()));
      if (IsMotion(p)) motion.push_back(p.position);
    }
  }
  // Each pass lists the points it keeps (indices into the current points); they replace the
  // points when the pass has finished.
  std::vector<std::size_t> kept;
  kept.reserve(points.size());
  for (int pass = 1;; ++pass) {
    const std::size_t n = points.size();
    if (n < 3) return 0;
    if (progress) progress->SetText(text + qorm::string::FormatText(L" (Pass%d)", pass));
    kept.clear();
    const auto keep = [&kept](std::size_t index) { kept.push_back(index); };
    keep(0);
    std::size_t p0 = 0;
    std::size_t i = 1;
    while (i < n - 1) {
      if (optimize::Cancelled(progress, i)) return 1;
      const PathPoint& p1 = points[i];
      if (p1.type > 4) {  // a statement is kept and P0 stays
        keep(i);
        ++i;
        continue;
      }
      const PathPoint& a = points[p0];
      const PathPoint& b = points[i + 1];
      bool removable = !HasText(p1) && a.type == p1.type && p1.type == b.type &&
                       (p1.type == 0 || p1.type == 1) &&
                       OrientationWithin(a, p1, settings.toleranceIJK) &&
                       GeometryAllows(phase, a.position, p1.position, b.position, x) &&
                       FeedWithin(a.feed, p1.feed, settings.toleranceFeed) &&
                       FeedWithin(p1.feed, b.feed, settings.toleranceFeed) &&
                       (!settings.sectionOnly || (p1.flags & PathPoint::kFlagEditorMark) != 0);
      if (removable && recheck) {
        for (std::uint32_t r = rank[p0] + 1; removable && r < rank[i + 1]; ++r)
          removable = StillWithin(phase, a.position, motion[r], b.position, x);
      }
      if (removable) {
        keep(i + 1);
        p0 = i + 1;
        i += 2;
      } else {
        keep(i);
        p0 = i;
        i += 1;
      }
    }
    if (i == n - 1) keep(n - 1);  // else the last point was kept as a removal's P2
    if (kept.size() == n) return 0;
    KeepOnly(points, kept);
    if (recheck) KeepOnly(rank, kept);
  }
}

}  // namespace lumivane
