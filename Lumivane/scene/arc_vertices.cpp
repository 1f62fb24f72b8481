#include "Lumivane/scene/arc_vertices.h"

#include <algorithm>

#include "libQorm/math/arc3.h"
#include "libQorm/math/arc3_construct.h"
#include "libQorm/math/chord_walk.h"
#include "libQorm/math/tolerance.h"

namespace lumivane {

namespace {

void AppendVertex(std::vector<float>& xyz, const Eigen::Vector3d& v) {
  xyz.push_back(static_cast<float>(v.x()));
  xyz.push_back(static_cast<float>(v.y()));
  xyz.push_back(static_cast<float>(v.z()));
}

// The chord points of the arc through the three points at full detail, handed to
// reserve(count) once and then to add(vertex) one by one; false when the arc does not run
// through the three points (nothing is handed over).
template <typename Reserve, typename Add>
bool ForEachArcVertex(const qorm::math::Point3& p1, const qorm::math::Point3& p2,
                      const qorm::math::Point3& p3, double tolerance, Reserve&& reserve,
                      Add&& add) {
  // The same test as DivideArc3Points: p2 off the chord line, and a circle through the
  // three points in their plane.
  if (qorm::math::IsNearZero(qorm::math::DistancePointToLine3(p1, p3, p2))) return false;
  const qorm::math::PlaneArcThrough3Points plane(p1, p2, p3);
  if (!plane.ok) return false;
  qorm::math::ForEachArcPoint(
      plane.arc, tolerance, reserve,
      [&add, &plane](const qorm::math::Point& p) { add(plane.ToSpace(p)); }, kMaxDrawArcChords);
  return true;
}

}  // namespace

std::size_t AppendArcVertices(const qorm::math::Point3& p1, const qorm::math::Point3& p2,
                              const qorm::math::Point3& p3, double tolerance,
                              std::vector<float>& xyz, std::size_t detailLimit) {
  const std::size_t before = xyz.size();
  if (before / 3 >= detailLimit) {
    if (qorm::math::IsNearZero(qorm::math::DistancePointToLine3(p1, p3, p2))) return 0;
    const qorm::math::PlaneArcThrough3Points plane(p1, p2, p3);
    if (!plane.ok) return 0;
    AppendVertex(xyz, plane.ToSpace(plane.arc.GetMidPoint()));
    AppendVertex(xyz, plane.ToSpace(plane.arc.GetEndPoint()));
    return 2;
  }
  ForEachArcVertex(
      p1, p2, p3, tolerance,
      [&xyz](int count) {
        // Growth stays geometric: an exact reserve per arc would copy the array every arc.
        const std::size_t needed = xyz.size() + 3 * static_cast<std::size_t>(count);
        if (needed > xyz.capacity()) xyz.reserve(std::max(needed, 2 * xyz.capacity()));
      },
      [&xyz](const Eigen::Vector3d& v) { AppendVertex(xyz, v); });
  return (xyz.size() - before) / 3;
}

std::size_t WriteArcVertices(const qorm::math::Point3& p1, const qorm::math::Point3& p2,
                             const qorm::math::Point3& p3, double tolerance, float* out,
                             std::size_t room) {
  bool fits = true;
  std::size_t written = 0;
  ForEachArcVertex(
      p1, p2, p3, tolerance,
      [&fits, room](int count) { fits = static_cast<std::size_t>(count) <= room; },
      [&](const Eigen::Vector3d& v) {
        if (!fits) return;
        out[written * 3] = static_cast<float>(v.x());
        out[written * 3 + 1] = static_cast<float>(v.y());
        out[written * 3 + 2] = static_cast<float>(v.z());
        ++written;
      });
  return fits ? written : kArcRoomShort;
}

std::size_t ArcVertexBound(const qorm::math::Point3& p1, const qorm::math::Point3& p2,
                           const qorm::math::Point3& p3, double tolerance, std::size_t held,
                           std::size_t detailLimit) {
  if (qorm::math::IsNearZero(qorm::math::DistancePointToLine3(p1, p3, p2))) return 0;
  const qorm::math::PlaneArcThrough3Points plane(p1, p2, p3);
  if (!plane.ok) return 0;
  if (held >= detailLimit) return 2;
  // The count ForEachArcPoint reserves: the travel start and the walk's points.
  if (tolerance < qorm::math::kTolerance) return 2;
  const qorm::math::Vertex end(plane.arc.GetEndPoint(), plane.arc.centre, plane.arc.radius);
  const qorm::math::ChordWalk walk(plane.arc.GetStartPoint(), end, tolerance, kMaxDrawArcChords);
  return static_cast<std::size_t>(walk.MaxPoints()) + 1;
}

}  // namespace lumivane
