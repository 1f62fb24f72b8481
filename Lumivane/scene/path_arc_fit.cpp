// Phase 1 of the path optimiser: runs of linear moves on one circle become three-point arcs.
#include <cmath>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/path_optimize_steps.h"
#include "libQorm/math/arc3.h"
#include "libQorm/math/arc3_construct.h"
#include "libQorm/math/tolerance.h"

namespace lumivane {

namespace {

using optimize::HasText;
using optimize::IsMotion;
using qorm::math::kPi;
using qorm::math::Point3;

// Points closer than this are one position for the arc fit.
constexpr double kMinStep = 0.002;

struct Circle {
  Point3 centre;
  double radius = 0;
  double sweep = 0;
};

bool CircleThrough(const Eigen::Vector3d& a, const Eigen::Vector3d& b, const Eigen::Vector3d& c,
                   Circle& out) {
  return qorm::math::CircleFrom3Points3D(a, b, c, out.centre, out.radius, out.sweep) == 0;
}

// The orientation change from `a` to `b` for an arc: all three differences, or all three
// differences taken from a half turn, at most `t` (no allowance).
bool ArcOrientation(const Eigen::Vector3d& a, const Eigen::Vector3d& b, double t) {
  const Eigen::Vector3d d = b - a;
  bool same = true, flipped = true;
  for (int c = 0; c < 3; ++c) {
    same = same && std::abs(d[c]) <= t;
    flipped = flipped && std::abs(180 - d[c]) <= t;
  }
  return same || flipped;
}

// The first window A, B, C of an arc: three moves without texts at one height (or any with
// 3D arcs), B and C linear, B off the chord and no step too short, a circle through them of
// less than a half turn whose chord midpoints stay within the radial tolerance.
bool WindowQualifies(const PathPoint& a, const PathPoint& b, const PathPoint& c,
                     const OptimizeSettings& settings, Circle& circle) {
  for (const PathPoint* p : {&a, &b, &c}) {
    if (!IsMotion(*p) || HasText(*p)) return false;
  }
  if (!settings.enable3DArc && !(std::abs(a.position.z() - b.position.z()) < 1e-6 &&
                                 std::abs(b.position.z() - c.position.z()) < 1e-6))
    return false;
  const double t = settings.toleranceArcIJK;
  if (!ArcOrientation(a.angles, b.angles, t) && !ArcOrientation(b.angles, c.angles, t))
    return false;
  if (qorm::math::DistancePointToLine3(a.position, c.position, b.position) < kMinStep ||
      Point3::Distance(a.position, b.position) < kMinStep ||
      Point3::Distance(b.position, c.position) < kMinStep)
    return false;
  if (b.type != PathPoint::kLinear || c.type != PathPoint::kLinear) return false;
  if (!CircleThrough(a.position, b.position, c.position, circle) || kPi - circle.sweep < 1e-6)
    return false;
  const double r = settings.toleranceArc;
  const double radius = std::abs(circle.radius);
  for (const Eigen::Vector3d& mid : {Eigen::Vector3d((a.position + b.position) / 2),
                                     Eigen::Vector3d((b.position + c.position) / 2)}) {
    if (!(std::abs(Point3::Distance(circle.centre, mid) - radius) <= r)) return false;
  }
  return true;
}

// D lies in the plane of the arc: the planes through A, O, C and A, O, D (normals turned up)
// meet at less than 0.002 rad, a half turn counting as no turn.
bool InArcPlane(const Eigen::Vector3d& a, const Eigen::Vector3d& o, const Eigen::Vector3d& c,
                const Eigen::Vector3d& d) {
  Eigen::Vector3d n1 = qorm::math::PlaneNormal(a, o, c);
  Eigen::Vector3d n2 = qorm::math::PlaneNormal(a, o, d);
  if (n1.z() < 0) n1 = -n1;
  if (n2.z() < 0) n2 = -n2;
  double angle = qorm::math::AngleBetween(n1, n2);
  if (angle - kPi >= 1e-6) angle -= kPi;
  if (angle >= kPi / 2 - 1e-6 && angle <= kPi + 1e-6) angle = kPi - angle;
  return angle < 0.002;
}

// The angle at `centre` between the directions to `from` and to `to`, in [0, π].
double TurnAbout(const Eigen::Vector3d& centre, const Eigen::Vector3d& from,
                 const Eigen::Vector3d& to) {
  const Eigen::Vector3d u = from - centre;
  const Eigen::Vector3d v = to - centre;
  return std::atan2(u.cross(v).norm(), u.dot(v));
}

// A copy of `from` at `position` with `type`.
PathPoint Emitted(const PathPoint& from, const Eigen::Vector3d& position, std::int32_t type) {
  PathPoint p(from);
  p.position = position;
  p.type = type;
  return p;
}

}  // namespace

int PathObject::FitArcs(const OptimizeSettings& settings, const std::wstring& text,
                        OptimizeProgress* progress) {
  optimize::BeginPhase(progress, text, points.size());
  const std::size_t n = points.size();
  if (n < 3) return 0;
  const double r = settings.toleranceArc;
  const double t = settings.toleranceArcIJK;
  const double limit = settings.arcBreak == 1 ? kPi : settings.arcBreak == 2 ? kPi / 2 : 0;
  // Until the first arc the output is the input's first `unchanged` points: a path without
  // arcs is never copied.
  std::vector<PathPoint> out;
  std::size_t unchanged = 0;
  bool copying = false;
  const auto keep = [&](std::size_t index) {
    if (copying) {
      out.push_back(points[index]);
    } else {
      unchanged = index + 1;
    }
  };
  std::size_t k = 2;
  while (k < n) {
    if (optimize::Cancelled(progress, k)) return 1;
    const PathPoint& a = points[k - 2];
    Circle circle;
    std::size_t count = 0;
    std::size_t e = k;
    if (WindowQualifies(a, points[k - 1], points[k], settings, circle)) {
      // The run grows while each next point lies on the circle, in its plane, with a like
      // orientation; the via point moves to the middle of the arc so far. It ends before it
      // would reach a full turn: three points cannot tell an arc past its start from the
      // short arc the other way round, so the rest goes on as a new run.
      Eigen::Vector3d end = points[k].position;
      Eigen::Vector3d viaAngles = points[k - 1].angles;
      double travel = TurnAbout(circle.centre, a.position, points[k - 1].position) +
                      TurnAbout(circle.centre, points[k - 1].position, end);
      for (std::size_t j = k + 1; j < n; ++j) {
        if (optimize::Cancelled(progress, j)) return 1;
        const PathPoint& d = points[j];
        if (Point3::Distance(end, d.position) < kMinStep) continue;
        if (!ArcOrientation(viaAngles, d.angles, t) || d.type != PathPoint::kLinear) break;
        Circle through;
        if (!CircleThrough(a.position, end, d.position, through)) break;
        if (!InArcPlane(a.position, circle.centre, end, d.position)) break;
        if (!optimize::Within(
                std::abs(std::abs(circle.radius) - Point3::Distance(circle.centre, d.position)), r))
          break;
        const double step = TurnAbout(circle.centre, end, d.position);
        if (travel + step >= 2 * kPi - 1e-6) break;
        const PathPoint& m = points[k - 2 + (count + 2) / 2];
        if (!CircleThrough(a.position, m.position, d.position, through) ||
            !(qorm::math::DistancePointToLine3(a.position, d.position, m.position) > 0.001))
          break;
        Point3 via;
        Circle grown;
        if (qorm::math::ArcMidPoint3D(a.position, m.position, d.position, via) != 0 ||
            !CircleThrough(a.position, via, d.position, grown))
          break;
        ++count;
        travel += step;
        end = d.position;
        viaAngles = m.angles;
        circle = grown;
        e = j;
      }
    }
    // The arc through A, the run's middle point moved onto the arc, and the run's last point.
    PathPoint b;
    Point3 via;
    Circle arcCircle;
    if (count > 0) {
      b = points[k - 2 + (count + 2) / 2];
      if (qorm::math::ArcMidPoint3D(a.position, b.position, points[e].position, via) != 0 ||
          !CircleThrough(a.position, via, points[e].position, arcCircle))
        count = 0;
    }
    if (count == 0) {
      keep(k - 2);
      if (k == n - 1) {
        keep(k - 1);
        keep(k);
      }
      ++k;
      continue;
    }
    const PathPoint& c = points[e];
    b.position = via;
    if (!copying) {
      copying = true;
      out.reserve(n);
      out.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(unchanged));
    }
    out.push_back(a);
    const qorm::math::Arc3 arc = qorm::math::Arc3::FromThreePoints(a.position, via, c.position);
    std::vector<qorm::math::Arc3> pieces;
    if (limit > 0 && arcCircle.sweep > limit) arc.Split(limit, pieces);
    if (!pieces.empty()) {
      for (const qorm::math::Arc3& piece : pieces) {
        out.push_back(Emitted(a, piece.GetStartPoint(), PathPoint::kArcStart));
        out.push_back(Emitted(b, piece.GetMidPoint(), PathPoint::kArcMiddle));
        out.push_back(Emitted(c, piece.GetEndPoint(), PathPoint::kArcEnd));
        for (std::size_t m = out.size() - 3; m < out.size(); ++m) out[m].feed = b.feed;
      }
    } else {
      out.push_back(Emitted(a, a.position, PathPoint::kArcStart));
      out.back().feed = b.feed;
      out.push_back(Emitted(b, b.position, PathPoint::kArcMiddle));
      out.push_back(Emitted(c, c.position, PathPoint::kArcEnd));
    }
    // The scan goes on after the run; fewer than three points left are kept as they are.
    if (n - 1 - e < 3) {
      for (std::size_t m = e + 1; m < n; ++m) keep(m);
      break;
    }
    k = e + 3;
  }
  if (copying && out.size() <= n) points = std::move(out);
  return 0;
}

}  // namespace lumivane
