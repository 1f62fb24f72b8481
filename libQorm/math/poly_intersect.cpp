// Intersections of plane polygons with segments, arcs and other polygons.
#include <iterator>
#include <vector>

#include "libQorm/math/intersect.h"
#include "libQorm/math/poly.h"

namespace qorm::math {

namespace {

void Append(const PointPair& points, int count, std::vector<Point>& out) {
  out.insert(out.end(), points.begin(), points.begin() + count);
}

// Calls visit(previous vertex, vertex) for every edge, from the second vertex on.
template <typename Visit>
void ForEachEdge(const std::list<Vertex>& vertices, Visit&& visit) {
  if (vertices.empty()) return;
  for (auto previous = vertices.begin(), it = std::next(previous); it != vertices.end();
       previous = it++) {
    visit(*previous, *it);
  }
}

// Appends the points where the edges meet the segment `line`.
void AppendLineHits(const std::list<Vertex>& vertices, const Line& line, std::vector<Point>& out) {
  ForEachEdge(vertices, [&line, &out](const Vertex& previous, const Vertex& v) {
    if (v.IsArc()) {
      PointPair points;
      Append(points, IntersectLineArc(line, Arc(previous, v), points), out);
      return;
    }
    Point point;
    if (IntersectSegments(Line(previous.position, v.position), line, point) == 1) {
      out.push_back(point);
    }
  });
}

// Appends the points where the edges meet `arc`; a segment edge crossing it twice gives both.
void AppendArcHits(const std::list<Vertex>& vertices, const Arc& arc, std::vector<Point>& out) {
  ForEachEdge(vertices, [&arc, &out](const Vertex& previous, const Vertex& v) {
    PointPair points;
    const int count = v.IsArc()
                          ? IntersectArcs(Arc(previous, v), arc, points)
                          : IntersectLineArc(Line(previous.position, v.position), arc, points);
    Append(points, count, out);
  });
}

// Appends the points where the edges of `vertices` meet the edge from `previous` to `v`.
void AppendEdgeHits(const std::list<Vertex>& vertices, const Vertex& previous, const Vertex& v,
                    std::vector<Point>& out) {
  if (v.IsArc()) {
    AppendArcHits(vertices, Arc(previous, v), out);
  } else {
    AppendLineHits(vertices, Line(previous.position, v.position), out);
  }
}

}  // namespace

int Poly::IntersectLine(const Line& line, PointArray& out) const {
  out.points.clear();
  AppendLineHits(vertices, line, out.points);
  return out.GetCount();
}

int Poly::IntersectArc(const Arc& arc, PointArray& out) const {
  out.points.clear();
  AppendArcHits(vertices, arc, out.points);
  return out.GetCount();
}

int Poly::GetIntersections(const Poly& other, PointArray& out) const {
  out.points.clear();
  ForEachEdge(other.vertices, [this, &out](const Vertex& previous, const Vertex& v) {
    AppendEdgeHits(vertices, previous, v, out.points);
  });
  return out.GetCount();
}

bool Poly::Intersects(const Poly& other) const {
  std::vector<Point> hits;
  bool found = false;
  ForEachEdge(other.vertices, [this, &hits, &found](const Vertex& previous, const Vertex& v) {
    if (!found) AppendEdgeHits(vertices, previous, v, hits);
    found = !hits.empty();
  });
  return found;
}

}  // namespace qorm::math
