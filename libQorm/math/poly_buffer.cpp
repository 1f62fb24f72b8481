// Buffers of closed polygons and offset curves of open polylines over Boost.Geometry.
#include <algorithm>
#include <exception>
#include <iterator>

#include "libQorm/math/geometry_bridge.h"
#include "libQorm/math/poly.h"

namespace qorm::math {

namespace {

using namespace bridge;
namespace strategy = bg::strategy::buffer;

// Full circles of round joins, round ends and point buffers are drawn with this many points.
constexpr int kCirclePoints = 90;

// The Boost.Geometry buffer with straight sides, the join of `join_type` and point circles
// of 90 points; true when the result is a valid polygon set. May throw.
template <typename Geometry, typename Distance, typename End>
bool BufferInto(const Geometry& geometry, const Distance& distance, const End& end, int join_type,
                double miter_limit, BgMulti& result) {
  const strategy::side_straight side;
  const strategy::point_circle circle(kCirclePoints);
  if (join_type == kRoundJoin) {
    bg::buffer(geometry, result, distance, side, strategy::join_round(kCirclePoints), end, circle);
  } else {
    bg::buffer(geometry, result, distance, side, strategy::join_miter(std::max(1.0, miter_limit)),
               end, circle);
  }
  return bg::is_valid(result);
}

void ReverseAll(BgMulti& result) {
  for (BgPolygon& polygon : result) bg::reverse(polygon);
}

}  // namespace

int Poly::Offset(double distance, PolyArray& out, int joinType, double miterLimit) const {
  out.polys.clear();
  if (vertices.size() < 2) return 0;
  return IsClosed() ? Buffer(distance, out, joinType, miterLimit)
                    : OffsetPolyline(distance, out, joinType, miterLimit);
}

int Poly::Buffer(double distance, PolyArray& out, int joinType, double miterLimit) const {
  out.polys.clear();
  try {
    BgPolygon polygon = ToPolygon(*this);
    // The side follows the direction of travel: Boost.Geometry grows the clockwise ring it
    // is given, so a counter-clockwise polygon is buffered the other way round.
    const bool counter_clockwise = TwiceSignedArea(polygon.outer()) > 0;
    bg::correct(polygon);
    BgMulti result;
    const strategy::distance_symmetric<double> effective(counter_clockwise ? -distance : distance);
    if (!BufferInto(polygon, effective, strategy::end_round(kCirclePoints), joinType, miterLimit,
                    result)) {
      return kPolyOperationFailed;
    }
    if (counter_clockwise) ReverseAll(result);
    AppendPolygons(result, chordTolerance, out);
  } catch (const std::exception&) {
    out.polys.clear();
    return kPolyOperationFailed;
  }
  return static_cast<int>(out.polys.size());
}

int Poly::OffsetPolyline(double distance, PolyArray& out, int joinType, double miterLimit) const {
  out.polys.clear();
  if (vertices.size() < 2) return 0;
  try {
    const BgLinestring line = ToLinestring(*this);
    const bool left = distance >= 0;
    const strategy::distance_asymmetric<double> sides(left ? distance : 0, left ? 0 : -distance);
    BgMulti result;
    if (!BufferInto(line, sides, strategy::end_flat(), joinType, miterLimit, result)) {
      return kPolyOperationFailed;
    }
    if (result.empty()) return 0;
    if (distance < -kTolerance) ReverseAll(result);

    const Line first(vertices.front().position, std::next(vertices.begin())->position);
    const Line last(std::prev(vertices.end(), 2)->position, vertices.back().position);
    const Point start = first.GetOffsetLine(distance).start;
    const Point end = last.GetOffsetLine(distance).end;
    for (const BgPolygon& polygon : result) {
      const Poly outline = FromRing(polygon.outer(), chordTolerance);
      if (!outline.IsClosed()) {
        out.polys.clear();
        return 0;
      }
      Poly curve;
      if (outline.ExtractBetween(outline.FindNearestVertex(start)->position,
                                 outline.FindNearestVertex(end)->position, curve) != 0) {
        continue;
      }
      curve.divided = 1;
      curve.chordTolerance = chordTolerance;
      out.polys.push_back(std::move(curve));
    }
  } catch (const std::exception&) {
    out.polys.clear();
    return kPolyOperationFailed;
  }
  return static_cast<int>(out.polys.size());
}

}  // namespace qorm::math
