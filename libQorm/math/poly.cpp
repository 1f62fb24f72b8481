/*
 * Builds and edits plane contours held as linked lists in which a vertex carries the edge that
 * ends at it, so cutting, reversing or rounding must keep edge data with the right end point.
 * Closure is not stored: it is the equality of the first and last positions, and an operation that
 * drops or moves an end has to restore it. ExtractBetween is the walk that SetStartPoint relies on
 * to move the seam, and SetStartPointFromList tries that for several points. PolyArray mostly
 * forwards to its polygons one by one.
 */
#include "libQorm/math/poly.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "libQorm/math/intersect.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/math/vertex_list.h"

namespace qorm::math {

Arc::Arc(const Vertex& previous, const Vertex& arc_vertex)
    : centre(arc_vertex.centre), radius(arc_vertex.radius) {
  const double a = Point::Angle(centre, previous.position);
  const double b = Point::Angle(centre, arc_vertex.position);
  // The start and end angles are stored in counter-clockwise order, so a clockwise edge swaps
  // them. With centre (0, 0), a previous position (0, 1), an end (1, 0) and radius -1, a is π/2
  // and b is 0, which gives start 0 and end π/2.
  if (radius > 0 || IsNearZero(radius)) {
    startAngle = a;
    endAngle = b;
  } else {
    startAngle = b;
    endAngle = a;
  }
  NormalizeArcAngles(startAngle, endAngle);
}

void Poly::Init() {
  vertices.clear();
  divided = 0;
  chordTolerance = 0;
}

void Poly::AddPoint(const Point& p) {
  vertices.emplace_back(p);
}

void Poly::AddArc(double radius, const Point& end, const Point& centre) {
  vertices.emplace_back(end, centre, radius);
}

// The closing edge is a segment, even when the other edges are arcs. A polygon of one vertex
// already counts as closed and gains nothing.
void Poly::Close() {
  if (vertices.empty() || IsClosed()) return;
  const Point first = vertices.front().position;
  vertices.emplace_back(first);
}

bool Poly::IsClosed() const {
  return !vertices.empty() && vertices.front().position.IsEqual(vertices.back().position);
}

// A closed polygon yields its seam position twice, as first and as last point.
int Poly::GetPoints(PointArray& out) const {
  out.points.clear();
  out.points.reserve(vertices.size());
  for (const Vertex& v : vertices) out.points.push_back(v.position);
  return out.GetCount();
}

bool Poly::HasVertexAt(const Point& p) const {
  for (const Vertex& v : vertices) {
    if (v.position.IsEqual(p)) return true;
  }
  return false;
}

namespace {

// The vertex nearest to `p` in a list; a later one wins only when nearer by 1e-6 or more.
template <typename List>
auto NearestVertex(List& vertices, const Point& p) {
  auto best = vertices.end();
  double best_distance = 0;
  for (auto it = vertices.begin(); it != vertices.end(); ++it) {
    const double distance = Point::Distance(it->position, p);
    // The first vertex is taken unconditionally, which makes the initial distance of 0 harmless.
    // After that a gain below the tolerance is ignored: distances 5 and 4.9999995 keep the first
    // vertex.
    if (best == vertices.end() || best_distance - distance >= kTolerance) {
      best = it;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace

std::list<Vertex>::iterator Poly::FindNearestVertex(const Point& p) {
  return NearestVertex(vertices, p);
}

std::list<Vertex>::const_iterator Poly::FindNearestVertex(const Point& p) const {
  return NearestVertex(vertices, p);
}

void Poly::Move(double dx, double dy) {
  for (Vertex& v : vertices) {
    v.position.Move(dx, dy);
    if (v.IsArc()) v.centre.Move(dx, dy);
  }
}

void Poly::Mirror(const Line& axis) {
  const Line mirror_axis = axis;  // `axis` may be built on this polygon's own points
  for (Vertex& v : vertices) {
    v.position = MirrorPoint(mirror_axis, v.position);
    if (!v.IsArc()) continue;
    v.centre = MirrorPoint(mirror_axis, v.centre);
    v.radius = -v.radius;
  }
}

void Poly::Rotate(const Point& centre, double angle) {
  const Point pivot = centre;  // `centre` may be one of this polygon's points
  for (Vertex& v : vertices) {
    v.position = RotatePoint(pivot, angle, v.position);
    if (v.IsArc()) v.centre = RotatePoint(pivot, angle, v.centre);
  }
}

// The result is gathered in a separate list and `out` is touched only after the walk, so `out` may
// be this polygon. On the closed list A B C D A, going from C to C visits D, A, A, B, C and yields
// C D A B C.
int Poly::ExtractBetween(const Point& from, const Point& to, Poly& out) const {
  auto start = vertices.begin();
  while (start != vertices.end() && !start->position.IsEqual(from)) ++start;
  if (start == vertices.end()) {
    out.Init();
    return 1;
  }

  std::list<Vertex> piece;
  piece.emplace_back(start->position);
  // Appends `v` unless it repeats the last position; true once `to` is reached.
  const auto visit = [&piece, &to](const Vertex& v) {
    // At the seam the last vertex carries the edge data while the first one's is unused, so
    // dropping the repeated first vertex loses no edge. Reaching `to` is reported even when the
    // vertex itself is dropped.
    if (!v.position.IsEqual(piece.back().position)) piece.push_back(v);
    return v.position.IsEqual(to);
  };
  bool found = false;
  for (auto it = std::next(start); !found && it != vertices.end(); ++it) found = visit(*it);
  if (!found && IsClosed()) {
    for (auto it = vertices.begin(); !found && it != vertices.end(); ++it) found = visit(*it);
  }

  out.Init();
  if (!found) return 1;
  out.vertices = std::move(piece);
  return 0;
}

// Only the vertex list is replaced, so `divided` and `chordTolerance` keep their values although
// the cut piece has them cleared.
int Poly::SetStartPoint(const Point& p) {
  if (!IsClosed()) return 1;
  if (vertices.front().position.IsEqual(p)) return 0;
  Poly cut;
  if (ExtractBetween(p, p, cut) != 0) return 1;
  vertices = std::move(cut.vertices);
  return 0;
}

int Poly::SetStartPointFromList(const PointArray& points) {
  if (!IsClosed()) return 1;
  for (const Point& p : points.points) {
    if (SetStartPoint(p) == 0) return 0;
  }
  return 1;
}

void Poly::Simplify(double tolerance) {
  if (vertices.size() < 3) return;
  const bool closed = IsClosed();

  std::list<Vertex> kept;
  kept.push_back(vertices.front());
  for (auto it = std::next(vertices.begin()); it != vertices.end(); ++it) {
    const Point& last_kept = kept.back().position;
    // The distance runs from the last kept vertex, not from the direct predecessor, so short steps
    // add up: with tolerance 0.001 and points at 0, 0.0006 and 0.0012 on a line, the second is
    // dropped and the third stays.
    if (Point::Distance(last_kept, it->position) < tolerance) continue;
    const auto next = std::next(it);
    // Both edges at the vertex must be segments, since removing it joins them into one; an arc on
    // either side would lose its end or get a different start.
    if (next != vertices.end() && !it->IsArc() && !next->IsArc() &&
        Line(last_kept, next->position).DistanceToPoint(it->position) < tolerance) {
      continue;
    }
    kept.push_back(*it);
  }
  vertices = std::move(kept);
  // The closing vertex may itself have been dropped as too near the last kept one; closure was
  // noted beforehand because it can no longer be read from the list.
  if (closed) Close();

  // Dropped neighbours move the ends of arcs: fit each radius to its end point again.
  for (Vertex& v : vertices) {
    if (!v.IsArc()) continue;
    const double distance = Point::Distance(v.centre, v.position);
    if (std::abs(std::abs(v.radius) - distance) < kTolerance) continue;
    // The size comes from the end point and the sign, which holds the direction, from the old
    // radius: centre (0, 0), end (5, 0) and radius -4.9 give -5.
    v.radius = IsNearZero(v.radius) ? 0.0 : std::copysign(distance, v.radius);
  }
}

void Poly::Reverse() {
  // Every arc keeps its circle and turns the other way.
  vertices = ReversedVertices(vertices, [](const Vertex& follower, const Point& end) {
    // Backwards, an edge ends where it used to start, so its circle moves from the vertex that
    // followed to the one before it.
    return Vertex(end, follower.centre, -follower.radius);
  });
}

void Poly::FilletCorner(double r, const Point& p) {
  if (vertices.size() <= 2 || IsNearZero(r)) return;
  const Point corner = p;  // `p` may be a vertex position that moves below
  const bool closed = IsClosed();
  for (auto it = vertices.begin(); it != vertices.end(); ++it) {
    if (!it->position.IsEqual(corner)) continue;
    const bool first = it == vertices.begin();
    const auto next = std::next(it);
    // An open polyline has no edge into its first vertex, and no last vertex has an edge out. On a
    // closed polygon the seam corner is handled at the first vertex.
    if ((first && !closed) || next == vertices.end()) continue;
    // The corner is rounded between two segments only: the edge into the first vertex of a
    // closed polygon is carried by the last vertex.
    const Vertex& incoming = first ? vertices.back() : *it;
    if (incoming.IsArc() || next->IsArc()) continue;

    const Point previous = first ? std::prev(vertices.end(), 2)->position : std::prev(it)->position;
    const Line into(previous, it->position);
    const Line out_of(it->position, next->position);
    const double reach = std::abs(r);
    if (!(Point::Distance(into.start, into.end) - reach > kTolerance) ||
        !(Point::Distance(out_of.start, out_of.end) - reach > kTolerance)) {
      continue;
    }
    const int turn = SideOfLine(previous, it->position, next->position);
    if (turn == 0) continue;
    // The centre lies where both edges, shifted towards the inside of the turn, meet. For (0, 0),
    // (10, 0), (10, 10) and r = 2 the turn is left, rho is 2, the shifted lines are y = 2 and x =
    // 8, the centre is (8, 2) and the tangent points are (8, 0) and (10, 2).
    const double rho = turn * reach;  // positive offsets and radii turn left
    Point centre;
    if (IntersectLines(into.GetOffsetLine(rho), out_of.GetOffsetLine(rho), centre) == 0) continue;
    const Point foot_in = into.GetFootPoint(centre);
    const Point foot_out = out_of.GetFootPoint(centre);
    // At the seam both copies of the corner must move: the last vertex ends the incoming edge at
    // its tangent point, and the appended arc ends on the new first position, so the polygon stays
    // closed.
    if (first) {
      it->position = foot_out;
      vertices.back().position = foot_in;
      vertices.emplace_back(foot_out, centre, rho);
    } else {
      it->position = foot_in;
      vertices.insert(next, Vertex(foot_out, centre, rho));
    }
  }
}

int PolyArray::CollectPoints(PointArray& out) const {
  out.points.clear();
  PointArray one;
  for (const Poly& poly : polys) {
    poly.GetPoints(one);
    out.points.insert(out.points.end(), one.points.begin(), one.points.end());
  }
  return out.GetCount();
}

void PolyArray::Scale(const Point& base, double sx, double sy) {
  const Point origin = base;  // `base` may be one of the polygons' points
  for (Poly& poly : polys) {
    for (Vertex& v : poly.vertices) {
      v.position.Scale(origin, sx, sy);
      if (!v.IsArc()) continue;
      v.centre.Scale(origin, sx, sy);
      v.radius *= sx;
    }
  }
  // Unequal factors leave radii that no longer match their end points. For centre (0, 0), end (0,
  // 5) and radius 5, factors 2 and 1 give radius 10 with the end still at (0, 5); simplifying sets
  // it back to 5.
  if (!IsNear(sx, sy)) Simplify(0.001);
}

PolyArray& PolyArray::Simplify(double tolerance) {
  for (Poly& poly : polys) poly.Simplify(tolerance);
  return *this;
}

PolyArray& PolyArray::DivideArcs(double tolerance) {
  for (Poly& poly : polys) poly.DivideArcs(tolerance);
  return *this;
}

}  // namespace qorm::math
