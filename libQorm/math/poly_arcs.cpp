// Arcs of plane polygons replaced by chords (DivideArcs, ArcToPoints) and fitted back over
// chords (RestoreArcs).
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "libQorm/math/chord_walk.h"
#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"

namespace qorm::math {

void Poly::DivideArcs(double tolerance) {
  divided = 1;
  if (tolerance < kTolerance) {
    // Nothing to divide; a negative tolerance is recorded like 0.
    chordTolerance = tolerance <= -kTolerance ? 0.0 : tolerance;
    return;
  }
  chordTolerance = tolerance;

  std::list<Vertex> chords;
  for (auto it = vertices.begin(); it != vertices.end(); ++it) {
    if (it == vertices.begin() || !it->IsArc()) {
      chords.push_back(*it);
      continue;
    }
    const ChordWalk walk(chords.back().position, *it, tolerance);
    walk.ForEach([&chords](const Point& p) { chords.emplace_back(p); });
  }
  vertices = std::move(chords);
}

int ArcToPoints(const Arc& arc, PointArray& out, double chordTolerance) {
  out.points.clear();
  ForEachArcPoint(
      arc, chordTolerance, [&out](int count) { out.points.reserve(count); },
      [&out](const Point& p) { out.points.push_back(p); });
  return out.GetCount();
}

namespace {

Point Midpoint(const Point& a, const Point& b) {
  return Point((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// True when the chord from `a` to `b` keeps its midpoint within `allowed` of the arc's
// circle, i.e. the chord could have come from dividing that arc.
bool ChordFits(const Arc& arc, const Point& a, const Point& b, double allowed) {
  return std::abs(std::abs(arc.radius) - Point::Distance(arc.centre, Midpoint(a, b))) <= allowed;
}

// Replaces runs of at least four points on one circle (chords within `tolerance`) by arc
// vertices, then lets the last arc of a closed result run on over the seam when it continues
// the first one (centres and radii within `merge_tolerance`).
void FitArcs(std::list<Vertex>& vertices, double tolerance, double merge_tolerance) {
  if (vertices.size() < 4) return;
  std::vector<Point> p;
  p.reserve(vertices.size());
  for (const Vertex& v : vertices) p.push_back(v.position);
  const std::size_t last = p.size() - 1;
  const double allowed = 2 * tolerance;

  std::list<Vertex> fitted;
  fitted.emplace_back(p[0]);
  std::size_t a = 0, b = 1, c = 2;  // the window A, B, C
  for (;;) {
    Arc arc;
    int extensions = 0;
    if (ArcFrom3Points(p[a], p[b], p[c], arc) == 0 && ChordFits(arc, p[a], p[b], allowed) &&
        ChordFits(arc, p[b], p[c], allowed)) {
      for (std::size_t q = c + 1; q <= last; ++q) {
        if (!ChordFits(arc, p[c], p[q], allowed)) break;
        if (!(std::abs(Point::Distance(arc.centre, p[q]) - std::abs(arc.radius)) < allowed)) break;
        Arc longer;
        if (ArcFrom3Points(p[a], arc.GetMidPoint(), p[q], longer) != 0) break;
        arc = longer;
        c = q;
        ++extensions;
      }
    }
    if (extensions > 0) {
      fitted.emplace_back(arc.GetEndPoint(), arc.centre, arc.radius);
      if (c == last) break;
      if (c + 1 == last) {
        fitted.emplace_back(p[last]);
        break;
      }
      a = c;
      b = c + 1;
      c = c + 2;
    } else {
      fitted.emplace_back(p[b]);
      if (c == last) {
        fitted.emplace_back(p[c]);
        break;
      }
      a = b;
      b = c;
      c = c + 1;
    }
  }

  const Vertex& second = *std::next(fitted.begin());
  const Vertex& final_vertex = fitted.back();
  if (fitted.size() >= 3 && fitted.front().position.IsEqual(final_vertex.position) &&
      second.IsArc() && final_vertex.IsArc() &&
      std::abs(second.centre.x - final_vertex.centre.x) < merge_tolerance &&
      std::abs(second.centre.y - final_vertex.centre.y) < merge_tolerance &&
      std::abs(second.radius - final_vertex.radius) < merge_tolerance) {
    fitted.pop_front();
    fitted.front() = Vertex(fitted.front().position);
    fitted.back().position = fitted.front().position;
  }
  vertices = std::move(fitted);
}

}  // namespace

void Poly::RestoreArcs() {
  const double tolerance = IsNearZero(chordTolerance) ? 0.01 : chordTolerance;
  FitArcs(vertices, tolerance, 0.001);
  divided = 0;
  chordTolerance = 0;
}

}  // namespace qorm::math
