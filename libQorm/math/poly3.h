// Polygons in space whose arcs are given by three points (Vertex3, Poly3, Poly3Array).
#pragma once

#include <list>
#include <vector>

#include "libQorm/math/point3.h"
#include "libQorm/math/poly.h"

namespace qorm::math {

// A vertex in space. It describes the edge that ends at it: a segment from the previous
// position, or (kind 2) the arc from the previous position through `via` to this one.
class Vertex3 {
 public:
  int kind = kLineVertex;
  Point3 position;
  Point3 via;

  Vertex3() = default;
  // A line vertex at `p`.
  explicit Vertex3(const Point3& p) : position(p) {}
  // An arc vertex ending at `end` whose arc passes `via_point`.
  Vertex3(const Point3& end, const Point3& via_point)
      : kind(kArcVertex), position(end), via(via_point) {}
  Vertex3(const Vertex3&) = default;
  Vertex3& operator=(const Vertex3&) = default;
  virtual ~Vertex3() = default;

  bool IsArc() const { return kind == kArcVertex; }
};

// A polygon in space (closed when its first and last positions are equal, IsEqualXYZ) or an
// open polyline.
class Poly3 {
 public:
  std::list<Vertex3> vertices;

  Poly3() = default;
  Poly3(const Poly3&) = default;
  Poly3& operator=(const Poly3&) = default;
  Poly3(Poly3&&) = default;
  Poly3& operator=(Poly3&&) = default;
  virtual ~Poly3() = default;

  // Appends a line vertex at `p`.
  void AddPoint(const Point3& p);
  // Appends an arc vertex ending at `end` whose arc passes `via`.
  void AddArc(const Point3& end, const Point3& via);
  // Appends a line vertex at the first position when the last differs from it; does nothing
  // on an empty polygon.
  void Close();
  // True when the polygon is not empty and its first and last positions are equal.
  bool IsClosed() const;
  // True when both have as many vertices, both or neither are closed, and (closed ones
  // aligned to a common start) every vertex agrees in kind, position and arc `via` within
  // 1e-6. The direction of travel must agree.
  bool IsSame(const Poly3& other) const;
  // Makes the closed polygon start and end at its vertex at `p`: 0, or 1 (unchanged) for an
  // empty or open polygon or when no vertex lies at `p`.
  int SetStartPoint(const Point3& p);
  // Writes to `out` the piece from the first vertex at `from` to the next vertex at `to`
  // (on a closed polygon the walk may wrap round the seam once), without repeated points.
  // Returns 0 on success, or 1 with `out` empty when no vertex lies at `from` or no vertex at
  // `to` follows it.
  int ExtractBetween(const Point3& from, const Point3& to, Poly3& out) const;
  // Drops every vertex nearer than `tolerance` to the last kept one (arc vertices too) and
  // keeps a closed polygon closed. Polygons of fewer than 2 vertices stay as they are.
  void Simplify(double tolerance);
  // Rounds x, y and z of every position and arc `via` to 3 decimals (two-step rounding of
  // qorm::string::RoundDecimals).
  void RoundCoordinates();
  // Reverses the direction of travel; every arc keeps its `via` point.
  void Reverse();
};

// A set of space polygons.
class Poly3Array {
 public:
  std::vector<Poly3> polys;

  Poly3Array() = default;
  Poly3Array(const Poly3Array&) = default;
  Poly3Array& operator=(const Poly3Array&) = default;
  Poly3Array(Poly3Array&&) = default;
  Poly3Array& operator=(Poly3Array&&) = default;
  virtual ~Poly3Array() = default;
};

}  // namespace qorm::math
