/*
 * Builds, compares, re-cuts and cleans contours in space, and projects them to the plane. An arc
 * edge is held by a point it passes through instead of a centre and signed radius, so moving its
 * ends needs no radius fitting. ExtractBetween does the walking for SetStartPoint, which IsSame
 * uses to bring two closed contours to a common start before comparing them vertex by vertex.
 */
#include "libQorm/math/poly3.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "libQorm/math/arc3.h"
#include "libQorm/math/vertex_list.h"
#include "libQorm/string/number.h"

namespace qorm::math {

void Poly3::AddPoint(const Point3& p) {
  vertices.emplace_back(p);
}

void Poly3::AddArc(const Point3& end, const Point3& via) {
  vertices.emplace_back(end, via);
}

void Poly3::Close() {
  if (vertices.empty() || IsClosed()) return;
  const Point3 first = vertices.front().position;
  vertices.emplace_back(first);
}

bool Poly3::IsClosed() const {
  return !vertices.empty() && IsEqualXYZ(vertices.front().position, vertices.back().position);
}

// Closed contours may start at different vertices but must run the same way. For A B C A and B C A
// B the first shared position is A, the second is re-cut to A B C A, and the lists match. Open
// polylines are compared as they stand.
bool Poly3::IsSame(const Poly3& other) const {
  if (vertices.size() != other.vertices.size() || IsClosed() != other.IsClosed()) return false;
  Poly3 mine = *this;
  Poly3 theirs = other;
  if (mine.IsClosed()) {
    for (const Vertex3& v : mine.vertices) {
      const bool shared =
          std::any_of(theirs.vertices.begin(), theirs.vertices.end(),
                      [&v](const Vertex3& w) { return IsEqualXYZ(v.position, w.position); });
      if (!shared) continue;
      const Point3 start = v.position;  // `v` goes away when `mine` is re-cut
      mine.SetStartPoint(start);
      theirs.SetStartPoint(start);
      break;
    }
  }
  // Re-cutting drops repeated positions, so the sizes can differ again here; the comparison below
  // takes its length from `mine` alone and would otherwise run past the end of `theirs`.
  if (mine.vertices.size() != theirs.vertices.size()) return false;
  return std::equal(mine.vertices.begin(), mine.vertices.end(), theirs.vertices.begin(),
                    [](const Vertex3& a, const Vertex3& b) {
                      return a.kind == b.kind && IsEqualXYZ(a.position, b.position) &&
                             (!a.IsArc() || IsEqualXYZ(a.via, b.via));
                    });
}

int Poly3::SetStartPoint(const Point3& p) {
  if (!IsClosed()) return 1;
  Poly3 cut;
  // The cut is made even when the contour already starts at `p`, which also removes consecutive
  // repeated positions.
  if (ExtractBetween(p, p, cut) != 0) return 1;
  vertices = std::move(cut.vertices);
  return 0;
}

int Poly3::ExtractBetween(const Point3& from, const Point3& to, Poly3& out) const {
  auto start = vertices.begin();
  while (start != vertices.end() && !IsEqualXYZ(start->position, from)) ++start;

  Poly3 piece;
  bool found = false;
  if (start != vertices.end()) {
    piece.AddPoint(start->position);
    // Appends `v`; true once `to` is reached.
    const auto visit = [&piece, &to](const Vertex3& v) {
      piece.vertices.push_back(v);
      return IsEqualXYZ(v.position, to);
    };
    for (auto it = std::next(start); !found && it != vertices.end(); ++it) found = visit(*it);
    if (!found && IsClosed()) {
      for (auto it = vertices.begin(); !found && it != vertices.end(); ++it) found = visit(*it);
    }
  }

  // `out` is cleared only after the walk has finished reading, so it may be this polygon; on
  // failure it is left empty.
  out.vertices.clear();
  if (!found) return 1;
  piece.Simplify(1e-6);  // drops the repeated seam point of a wrapped walk
  if (piece.vertices.empty()) return 1;
  out.vertices = std::move(piece.vertices);
  return 0;
}

void Poly3::Simplify(double tolerance) {
  if (vertices.size() < 2) return;
  const bool closed = IsClosed();
  std::list<Vertex3> kept;
  kept.push_back(vertices.front());
  for (auto it = std::next(vertices.begin()); it != vertices.end(); ++it) {
    // Nearness to the last kept vertex is the sole test, so vertices in the middle of a straight
    // run stay. A tolerance of 0 drops nothing, as the comparison is strict.
    if (!(Point3::Distance(kept.back().position, it->position) < tolerance)) kept.push_back(*it);
  }
  vertices = std::move(kept);
  // When the end vertex was dropped for lying near its kept predecessor, this appends the start
  // position again.
  if (closed) Close();
}

void Poly3::RoundCoordinates() {
  const auto round = [](Point3& p) {
    for (int i = 0; i < 3; ++i) p[i] = qorm::string::RoundDecimals(3, p[i]);
  };
  for (Vertex3& v : vertices) {
    round(v.position);
    // The via point is rounded too because it helps define the arc; a segment does not depend on
    // it.
    if (v.IsArc()) round(v.via);
  }
}

void Poly3::Reverse() {
  // An arc through three points needs no sign: its via point simply moves with it.
  vertices = ReversedVertices(vertices, [](const Vertex3& follower, const Point3& end) {
    return Vertex3(end, follower.via);
  });
}

Poly::Poly(const Poly3& poly3) {
  const Vertex3* previous = nullptr;
  for (const Vertex3& v : poly3.vertices) {
    const Point end(v.position.x(), v.position.y());
    // The first vertex has no edge leading to it, so it becomes a line vertex whatever its kind.
    if (previous != nullptr && v.IsArc()) {
      // The circle is found from the space points before z is dropped, and the sign of its radius
      // carries the direction over to the plane arc.
      const Arc3 arc = Arc3::FromThreePoints(previous->position, v.via, v.position);
      // A radius of exactly 0 marks three points without a circle: the edge stays straight.
      if (arc.radius != 0) {
        AddArc(arc.radius, end, Point(arc.centre.x(), arc.centre.y()));
      } else {
        AddPoint(end);
      }
    } else {
      AddPoint(end);
    }
    previous = &v;
  }
}

}  // namespace qorm::math
