// Plane polygons and polylines with segment and arc edges (Vertex, Poly, PolyArray).
#pragma once

#include <list>
#include <vector>

#include "libQorm/math/arc.h"
#include "libQorm/math/line.h"
#include "libQorm/math/point.h"
#include "libQorm/math/point_array.h"

namespace qorm::math {

class Poly3;
class PolyArray;
class Triangle;

// The result of a boolean, buffer or offset when the polygon library failed (it threw, or a
// buffer came out invalid). The output is then empty. It differs from every count, so a
// caller can tell a failure from a result of one polygon.
inline constexpr int kPolyOperationFailed = -1;

// The join types of Offset and Buffer: round joins; any other value gives miter joins.
inline constexpr int kRoundJoin = 1;

// The kinds of a vertex; every test asks for kArcVertex, any other kind is a line vertex.
inline constexpr int kLineVertex = 0;
inline constexpr int kArcVertex = 2;

// A polygon vertex. It describes the edge that ends at it: a segment from the previous
// position, or (kind 2) the arc from the previous position to this one about `centre`,
// counter-clockwise for a positive `radius` and clockwise for a negative one. The arc data
// of a polygon's first vertex is never used.
class Vertex {
 public:
  int kind = kLineVertex;
  Point position;
  Point centre;
  double radius = 0;

  Vertex() = default;
  // A line vertex at `p`.
  explicit Vertex(const Point& p) : position(p) {}
  // An arc vertex ending at `end` on the circle about `arc_centre`.
  Vertex(const Point& end, const Point& arc_centre, double signed_radius)
      : kind(kArcVertex), position(end), centre(arc_centre), radius(signed_radius) {}
  Vertex(const Vertex&) = default;
  Vertex& operator=(const Vertex&) = default;
  virtual ~Vertex() = default;

  bool IsArc() const { return kind == kArcVertex; }
};

// A polygon (closed when its first and last positions are equal, Point::IsEqual) or an open
// polyline. `divided` is 1 after DivideArcs replaced the arcs by chords within
// `chordTolerance`. Operations that need a closed polygon test the equality themselves.
class Poly {
 public:
  std::list<Vertex> vertices;
  int divided = 0;
  double chordTolerance = 0;

  Poly() = default;
  Poly(const Poly&) = default;
  Poly& operator=(const Poly&) = default;
  Poly(Poly&&) = default;
  Poly& operator=(Poly&&) = default;
  // The x and y of a space polygon (defined in libQorm/math/poly3.cpp): line vertices stay
  // line vertices; an arc vertex takes the centre and signed radius of the space arc through
  // the previous position, its `via` point and its position, or becomes a line vertex when
  // those three points admit no circle. Never fails; the result is not marked divided.
  explicit Poly(const Poly3& poly3);
  virtual ~Poly() = default;

  // Empties the vertex list and clears `divided` and `chordTolerance`.
  void Init();
  // Appends a line vertex at `p`.
  void AddPoint(const Point& p);
  // Appends an arc vertex ending at `end` on the circle about `centre`.
  void AddArc(double radius, const Point& end, const Point& centre);
  // Appends a line vertex at the first position when the last differs from it; does nothing
  // on an empty polygon.
  void Close();
  // True when the polygon is not empty and its first and last positions are equal.
  bool IsClosed() const;
  // Empties `out`, appends every vertex position in order (arcs not divided) and returns the
  // count.
  int GetPoints(PointArray& out) const;
  // True when some vertex position equals `p`.
  bool HasVertexAt(const Point& p) const;
  // The vertex nearest to `p`; on ties (within 1e-6) the earlier one; end() when empty.
  std::list<Vertex>::iterator FindNearestVertex(const Point& p);
  std::list<Vertex>::const_iterator FindNearestVertex(const Point& p) const;

  // Moves every position and arc centre.
  void Move(double dx, double dy);
  // Mirrors every position and arc centre about the axis; arcs change direction.
  void Mirror(const Line& axis);
  // Rotates every position and arc centre counter-clockwise about `centre`.
  void Rotate(const Point& centre, double angle);

  // Writes to `out` the piece from the first vertex at `from` to the next vertex at `to`
  // (on a closed polygon the walk may wrap round the seam once), dropping repeated
  // positions. Returns 0 on success, or 1 with `out` emptied (Init) when the polygon is
  // empty, no vertex lies at `from` or no vertex at `to` follows it.
  int ExtractBetween(const Point& from, const Point& to, Poly& out) const;
  // Makes the closed polygon start and end at its vertex at `p`. Returns 0 on success
  // (also when it already starts there), or 1, unchanged, for an empty or open polygon or
  // when no vertex lies at `p`.
  int SetStartPoint(const Point& p);
  // SetStartPoint with each point in turn until one succeeds: 0, or 1 when none did.
  int SetStartPointFromList(const PointArray& points);

  // Drops vertices nearer than `tolerance` to the last kept one, and line vertices nearer
  // than `tolerance` to the line from the last kept vertex to the next; keeps a closed
  // polygon closed and fits arc radii to their end points. Polygons of fewer than 3 vertices
  // stay as they are.
  void Simplify(double tolerance);
  // Reverses the direction of travel; every arc keeps its circle and turns the other way.
  void Reverse();
  // Rounds the corner at `p` between two segments with a tangent arc of radius |r|. Leaves a
  // corner sharp when an adjacent edge is an arc, is not longer than |r| or the edges are
  // collinear; does nothing for |r| < 1e-6 or a polygon of 2 vertices or fewer.
  void FilletCorner(double r, const Point& p);
  // Replaces every arc by chords whose height stays within `tolerance` (within half the radius
  // when the tolerance exceeds the radius), then sets `divided` to 1 and `chordTolerance` to
  // `tolerance`. A tolerance below 1e-6 divides nothing (one of −1e-6 or less is recorded as
  // 0). An arc of radius below 1e-6 becomes one chord to its vertex. At most
  // ChordWalk::kMaxChords chords per arc.
  void DivideArcs(double tolerance);
  // Fits arcs back over runs of at least four chord points within the division tolerance
  // (0.01 when none is known) and merges the arcs that meet at the seam of a closed polygon;
  // clears `divided` and `chordTolerance`. Polygons of fewer than 4 vertices stay as they
  // are.
  void RestoreArcs();

  // Empties `out` and appends the points where the polygon's edges meet the segment; returns
  // their count.
  int IntersectLine(const Line& line, PointArray& out) const;
  // Empties `out` and appends the points where the polygon's edges meet the arc; returns
  // their count.
  int IntersectArc(const Arc& arc, PointArray& out) const;
  // Empties `out` and appends the intersections of this polygon with every edge of `other`;
  // returns their count.
  int GetIntersections(const Poly& other, PointArray& out) const;
  // True when some edge of `other` meets this polygon.
  bool Intersects(const Poly& other) const;

  // The booleans, buffers and offsets below see vertex positions only: an arc edge counts as
  // its chord, so callers divide arcs first. Their results are line-vertex polygons marked
  // divided with this polygon's chord tolerance. A result polygon with holes is written as
  // its outer ring followed right away by its holes, which run the opposite way; outer rings
  // run clockwise (orientation -1) unless said otherwise.

  // 1 when the polygon runs counter-clockwise; -1 when it runs clockwise or encloses no area
  // (a closed polygon of fewer than 4 vertices included); 0 when it is empty or open. Arcs
  // count as their chords at 0.01 unless the polygon is already divided.
  int GetOrientation() const;
  // Closed polygon: true when its chords (arcs divided at 0.01 unless already divided) cross
  // or touch each other. Open polyline: true when it meets itself at a point that is not one
  // of its vertices. False for an empty polygon.
  bool HasSelfIntersections() const;

  // The booleans take part only when the other polygon's edges meet this polygon's edges
  // (Intersects): a polygon wholly inside or outside this one is left out. Each empties
  // `out` first and returns the number of polygons written (holes included); 0 when this
  // polygon is empty or open or nothing takes part, and kPolyOperationFailed when the polygon
  // library fails.
  // This polygon united with `other`.
  int Union(const Poly& other, PolyArray& out) const;
  // This polygon minus `other`.
  int Subtract(const Poly& other, PolyArray& out) const;
  // This polygon minus those polygons of `others` that take part.
  int Difference(const PolyArray& others, PolyArray& out) const;
  // The area common to this polygon and those polygons of `others` that take part.
  int Intersection(const PolyArray& others, PolyArray& out) const;

  // Empties `out`; a polygon of fewer than 2 vertices gives 0. A closed polygon goes to
  // Buffer and an open one to OffsetPolyline, with the same arguments and result.
  int Offset(double distance, PolyArray& out, int joinType, double miterLimit) const;
  // The closed polygon's outline moved by `distance` to the left of its direction of travel:
  // a clockwise polygon grows and a counter-clockwise one shrinks for a positive distance.
  // Joins are round (90 points per full circle) for kRoundJoin, else mitered with the limit
  // max(1, miterLimit). Outer rings keep the polygon's orientation. Empties `out` and returns
  // the number of polygons written, or kPolyOperationFailed (with `out` empty) when the buffer
  // throws or its result is not a valid polygon set.
  int Buffer(double distance, PolyArray& out, int joinType, double miterLimit) const;
  // The open polyline's offset curve at |distance|: to the left of its direction of travel
  // for a distance of 0 or more, to the right for a negative one, with flat ends and the joins
  // of Buffer; it runs from the offset start to the offset end. Empties `out` and returns the
  // number of curves written: 0 when the buffer gives no usable outline, kPolyOperationFailed
  // when it throws or its result is not valid.
  int OffsetPolyline(double distance, PolyArray& out, int joinType, double miterLimit) const;

  // Splits a closed self-intersecting polygon into strictly simple pieces (even-odd filling,
  // coordinates truncated to 6 decimals), each closed, marked divided and running the same way
  // as this polygon. Empties `out` and returns the number of pieces; 0 with `out` empty when
  // the polygon is empty, open or free of self-intersections, or when the split fails
  // (coordinates beyond about 4.6e12 included).
  int SplitSelfIntersections(PolyArray& out) const;
  // Triangulates the region inside this outline and outside the non-empty polygons of
  // `holes`, taking arcs as chords. The last position of each boundary is left out when it
  // repeats the first (within 1e-6), and so are positions that repeat their predecessor.
  // Empties `out`, appends triangles whose corners run counter-clockwise and returns their
  // count; 0 with `out` empty when the boundaries do not form a valid polygon (crossing edges,
  // crossing holes, fewer than 3 distinct positions) or the triangulation fails.
  int Triangulate(const PolyArray& holes, std::list<Triangle>& out) const;
};

// Empties `out` and appends the points of the arc in its direction of travel, from its
// travel start to its travel end, with chords as DivideArcs makes them at `chordTolerance`.
// Returns the number of points (2 or more).
int ArcToPoints(const Arc& arc, PointArray& out, double chordTolerance);

// A set of contours.
class PolyArray {
 public:
  std::vector<Poly> polys;

  PolyArray() = default;
  PolyArray(const PolyArray&) = default;
  PolyArray& operator=(const PolyArray&) = default;
  PolyArray(PolyArray&&) = default;
  PolyArray& operator=(PolyArray&&) = default;
  virtual ~PolyArray() = default;

  // Replaces the polygons of this array by copies of those of `other`.
  void Assign(const PolyArray& other) { *this = other; }

  // Scales every polygon about `base`; arc radii take the factor sx. With unequal factors
  // each polygon is then simplified with tolerance 0.001, which fits the radii again.
  void Scale(const Point& base, double sx, double sy);
  // Poly::Simplify and Poly::DivideArcs on every polygon; both return the array.
  PolyArray& Simplify(double tolerance);
  PolyArray& DivideArcs(double tolerance);
  // Empties `out`, appends the vertex positions of every polygon and returns the count.
  int CollectPoints(PointArray& out) const;

  // Reverses every polygon whose GetOrientation differs from `orientation` (1 or -1).
  void SetOrientation(int orientation);
  // Removes every polygon whose GetOrientation equals `orientation`; the rest keep their
  // order.
  void RemoveOrientation(int orientation);
  // Merges the polygons whose edges meet, as a scan in array order would: each polygon not yet
  // merged starts an accumulator, which takes every later unmerged polygon whose edges meet
  // its own (holes included) by union, looking again from the start after every merge. A
  // merge happens only when the union is one polygon (with or without holes); the polygons of
  // the array are replaced by the accumulators in order, each followed by its holes.
  // Polygons wholly inside or outside others stay as they are. When the polygon library fails
  // on a pair, the pair is not merged.
  void UnionAll();
  // Cuts the holes whose edges meet an outline out of the outlines (this array), as a walk
  // that tries each outline against the remaining holes in order and starts again at the
  // first outline after every cut: the pieces of a cut outline take its orientation (their
  // own holes the opposite one and listed right after them), the first replaces the outline
  // and the others are appended; the hole is used up. Afterwards this array holds the
  // outlines and `out` (emptied first) the holes that met no outline. Returns `out`.
  PolyArray& CombineWith(const PolyArray& holes, PolyArray& out);
  // Replaces in place every polygon that SplitSelfIntersections splits by its pieces; the
  // others stay, and the order is kept.
  void SplitSelfIntersecting();
};

}  // namespace qorm::math
