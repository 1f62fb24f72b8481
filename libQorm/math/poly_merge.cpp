// UnionAll and CombineWith: merging crossing contours and cutting crossing holes out of
// outlines, with box and segment indexes in place of all-pairs edge tests.
#include <algorithm>
#include <boost/geometry/index/rtree.hpp>
#include <cstddef>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "libQorm/math/geometry_bridge.h"
#include "libQorm/math/intersect.h"
#include "libQorm/math/poly.h"

namespace qorm::math {

namespace {

using namespace bridge;
namespace bgi = boost::geometry::index;

// Boxes are widened by this so that edges meeting within the 1e-6 tolerance of the segment
// intersection are never told apart by their boxes.
constexpr double kBoxMargin = 1e-5;

bool HasArcs(const Poly& poly) {
  if (poly.vertices.empty()) return false;
  return std::any_of(std::next(poly.vertices.begin()), poly.vertices.end(),
                     [](const Vertex& v) { return v.IsArc(); });
}

void Widen(BgBox& box) {
  box.min_corner().x -= kBoxMargin;
  box.min_corner().y -= kBoxMargin;
  box.max_corner().x += kBoxMargin;
  box.max_corner().y += kBoxMargin;
}

BgBox SegmentBox(const Point& a, const Point& b) {
  BgBox box(Point(std::min(a.x, b.x), std::min(a.y, b.y)),
            Point(std::max(a.x, b.x), std::max(a.y, b.y)));
  Widen(box);
  return box;
}

// False for the box of an empty polygon or of coordinates that are not numbers: such a
// polygon meets nothing and stays out of the box trees.
bool IsUsable(const BgBox& box) {
  return box.min_corner().x <= box.max_corner().x && box.min_corner().y <= box.max_corner().y;
}

// The box around the polygon's edges, arcs with their bulge, widened.
BgBox BoxOf(const Poly& poly) {
  BgBox box;
  bg::assign_inverse(box);
  const Vertex* previous = nullptr;
  for (const Vertex& v : poly.vertices) {
    bg::expand(box, v.position);
    if (previous != nullptr && v.IsArc()) {
      const Rect rect = Arc(*previous, v).GetRect();
      bg::expand(box, Point(rect.left, rect.bottom));
      bg::expand(box, Point(rect.right, rect.top));
    }
    previous = &v;
  }
  Widen(box);
  return box;
}

// The edges of one polygon (line vertices), indexed by their boxes.
class SegmentIndex {
 public:
  using Segment = std::pair<Point, Point>;
  using Entry = std::pair<BgBox, Segment>;

  explicit SegmentIndex(const Poly& poly) : tree_(Entries(poly)) {}

  // True when the edge from `a` to `b` meets one of the indexed edges, by the segment
  // intersection that Poly::Intersects uses (the edge from `a` to `b` taking the place of the
  // polygon's own edge).
  bool Meets(const Point& a, const Point& b) const {
    const Line edge(a, b);
    for (auto hit = tree_.qbegin(bgi::intersects(SegmentBox(a, b))); hit != tree_.qend(); ++hit) {
      Point point;
      if (IntersectSegments(edge, Line(hit->second.first, hit->second.second), point) == 1) {
        return true;
      }
    }
    return false;
  }

 private:
  static std::vector<Entry> Entries(const Poly& poly) {
    std::vector<Entry> entries;
    if (poly.vertices.empty()) return entries;
    entries.reserve(poly.vertices.size());
    for (auto previous = poly.vertices.begin(), it = std::next(previous); it != poly.vertices.end();
         previous = it++) {
      entries.emplace_back(SegmentBox(previous->position, it->position),
                           Segment(previous->position, it->position));
    }
    return entries;
  }

  bgi::rtree<Entry, bgi::quadratic<16>> tree_;
};

using BoxTree = bgi::rtree<std::pair<BgBox, std::size_t>, bgi::quadratic<16>>;

// The polygons that a merge walk tries: their boxes in a tree, and the index of each one's
// edges, built when first needed.
class Contours {
 public:
  explicit Contours(const std::vector<Poly>& polys) : polys_(polys), indexes_(polys.size()) {
    boxes_.reserve(polys.size());
    std::vector<std::pair<BgBox, std::size_t>> entries;
    entries.reserve(polys.size());
    for (std::size_t i = 0; i < polys.size(); ++i) {
      boxes_.push_back(BoxOf(polys[i]));
      if (IsUsable(boxes_.back())) entries.emplace_back(boxes_.back(), i);
    }
    tree_ = BoxTree(entries);
  }

  const Poly& operator[](std::size_t i) const { return polys_[i]; }
  const BgBox& Box(std::size_t i) const { return boxes_[i]; }
  const std::vector<BgBox>& Boxes() const { return boxes_; }
  const SegmentIndex& Edges(std::size_t i) const {
    if (!indexes_[i]) indexes_[i].emplace(polys_[i]);
    return *indexes_[i];
  }

  // The polygons whose boxes meet `box` and that pass `wanted`, in index order.
  template <typename Wanted>
  std::vector<std::size_t> Candidates(const BgBox& box, Wanted&& wanted) const {
    std::vector<std::size_t> found;
    if (!IsUsable(box)) return found;
    for (auto it = tree_.qbegin(bgi::intersects(box)); it != tree_.qend(); ++it) {
      if (wanted(it->second)) found.push_back(it->second);
    }
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  const std::vector<Poly>& polys_;
  std::vector<BgBox> boxes_;
  BoxTree tree_;
  mutable std::vector<std::optional<SegmentIndex>> indexes_;
};

// Calls visit(ring) for the outer ring, then every inner ring, until it returns true; true
// when it did.
template <typename Visit>
bool AnyRing(const BgPolygon& polygon, Visit&& visit) {
  if (visit(polygon.outer())) return true;
  return std::any_of(polygon.inners().begin(), polygon.inners().end(), visit);
}

// Calls visit(a, b) for every edge of the polygon's rings until it returns true; true when
// it did.
template <typename Visit>
bool AnyEdge(const BgPolygon& polygon, Visit&& visit) {
  return AnyRing(polygon, [&visit](const BgRing& ring) {
    for (std::size_t i = 1; i < ring.size(); ++i) {
      if (visit(ring[i - 1], ring[i])) return true;
    }
    return false;
  });
}

template <typename Visit>
bool AnyEdge(const Poly& poly, Visit&& visit) {
  if (poly.vertices.empty()) return false;
  for (auto previous = poly.vertices.begin(), it = std::next(previous); it != poly.vertices.end();
       previous = it++) {
    if (visit(previous->position, it->position)) return true;
  }
  return false;
}

// One contour of a merge walk: an input polygon as it stands, or a boolean result with its
// holes (kept clockwise with counter-clockwise holes, as the overlay gives it).
class Region {
 public:
  explicit Region(const Poly& poly) : original_(poly), box_(BoxOf(poly)) {}
  Region(BgPolygon polygon, double tolerance, bool counter_clockwise)
      : polygon_(std::move(polygon)), tolerance_(tolerance), counter_clockwise_(counter_clockwise) {
    bg::envelope(polygon_, box_);
    Widen(box_);
  }

  const BgBox& Box() const { return box_; }
  double Tolerance() const { return original_ ? original_->chordTolerance : tolerance_; }

  // True when the edges of contour `j` meet this region's edges, its holes' edges included;
  // Poly::Intersects decides, through the indexes where no arcs are involved. An open or
  // empty input polygon takes part in no boolean, so it meets nothing.
  bool Meets(const Contours& contours, std::size_t j) const {
    const Poly& other = contours[j];
    if (original_ && !original_->IsClosed()) return false;
    if (HasArcs(other) || (original_ && HasArcs(*original_))) {
      if (original_) return original_->Intersects(other);
      return AnyRing(polygon_,
                     [&other](const BgRing& ring) { return FromRing(ring, 0).Intersects(other); });
    }
    const BgBox& other_box = contours.Box(j);
    const SegmentIndex& edges = contours.Edges(j);
    const auto meets = [&other_box, &edges](const Point& a, const Point& b) {
      return bg::intersects(SegmentBox(a, b), other_box) && edges.Meets(a, b);
    };
    return original_ ? AnyEdge(*original_, meets) : AnyEdge(polygon_, meets);
  }

  // The overlay of this region with `other`: union, or this minus `other`. False when the
  // polygon library throws.
  bool Overlay(const Poly& other, bool subtract, BgMulti& result) const {
    try {
      BgPolygon second = ToPolygon(other);
      bg::correct(second);
      const auto run = [&second, subtract, &result](const BgPolygon& shape) {
        if (subtract) {
          bg::difference(shape, second, result);
        } else {
          bg::union_(shape, second, result);
        }
      };
      if (original_) {
        BgPolygon shape = ToPolygon(*original_);
        bg::correct(shape);
        run(shape);
      } else {
        run(polygon_);  // an overlay result is closed and oriented already
      }
    } catch (const std::exception&) {
      return false;
    }
    return true;
  }

  // The outer ring, then the holes; an input polygon exactly as it was given.
  void AppendTo(PolyArray& out) const {
    if (original_) {
      out.polys.push_back(*original_);
      return;
    }
    if (!counter_clockwise_) {
      AppendPolygon(polygon_, tolerance_, out);
      return;
    }
    BgPolygon turned = polygon_;
    bg::reverse(turned);
    AppendPolygon(turned, tolerance_, out);
  }

  int GetOrientation() const {
    if (original_) return original_->GetOrientation();
    return counter_clockwise_ ? 1 : -1;
  }

 private:
  std::optional<Poly> original_;
  BgPolygon polygon_;
  double tolerance_ = 0;
  bool counter_clockwise_ = false;
  BgBox box_;
};

// The polygons a region was found not to meet. A region changes only where it took in or
// gave up another polygon, and its new edges all lie on that polygon's edges, so only
// polygons whose boxes meet that polygon's box need to be tested again.
class ApartSet {
 public:
  explicit ApartSet(std::size_t count) : apart_(count, 0) {}

  bool Contains(std::size_t i) const { return apart_[i] != 0; }
  void Add(std::size_t i) {
    apart_[i] = 1;
    marked_.push_back(i);
  }
  // Forgets the polygons whose boxes meet `changed`.
  void ForgetNear(const BgBox& changed, const std::vector<BgBox>& boxes) {
    for (std::size_t i : marked_) {
      if (apart_[i] != 0 && bg::intersects(boxes[i], changed)) apart_[i] = 0;
    }
  }
  void Clear() {
    for (std::size_t i : marked_) apart_[i] = 0;
    marked_.clear();
  }

 private:
  std::vector<char> apart_;
  std::vector<std::size_t> marked_;
};

}  // namespace

void PolyArray::UnionAll() {
  const std::size_t count = polys.size();
  const Contours contours(polys);
  std::vector<char> merged(count, 0);
  ApartSet apart(count);
  PolyArray result;

  for (std::size_t i = 0; i < count; ++i) {
    if (merged[i] != 0) continue;
    Region accumulator(polys[i]);
    for (bool grown = true; grown;) {
      grown = false;
      const auto later = [&](std::size_t j) {
        return j > i && merged[j] == 0 && !apart.Contains(j);
      };
      for (std::size_t j : contours.Candidates(accumulator.Box(), later)) {
        BgMulti united;
        // Only a union into one polygon is a merge; polygons that merely touch stay apart.
        if (!accumulator.Meets(contours, j) || !accumulator.Overlay(polys[j], false, united) ||
            united.size() != 1) {
          apart.Add(j);
          continue;
        }
        merged[i] = merged[j] = 1;
        accumulator = Region(std::move(united.front()), accumulator.Tolerance(), false);
        apart.ForgetNear(contours.Box(j), contours.Boxes());
        grown = true;
        break;
      }
    }
    apart.Clear();
    accumulator.AppendTo(result);
  }
  polys = std::move(result.polys);
}

PolyArray& PolyArray::CombineWith(const PolyArray& holes, PolyArray& out) {
  const std::vector<Poly> cutters = holes.polys;  // `holes` may be `out` or this array
  const Contours contours(cutters);
  std::vector<char> used(cutters.size(), 0);
  ApartSet apart(cutters.size());

  std::vector<Region> outlines;
  outlines.reserve(polys.size());
  for (const Poly& poly : polys) outlines.emplace_back(poly);

  // Outlines before the current one met none of the remaining holes, and using up a hole does
  // not change that, so starting the walk again at the first outline comes back here.
  for (std::size_t k = 0; k < outlines.size(); ++k) {
    for (bool cut = true; cut;) {
      cut = false;
      const auto remaining = [&](std::size_t j) { return used[j] == 0 && !apart.Contains(j); };
      for (std::size_t j : contours.Candidates(outlines[k].Box(), remaining)) {
        BgMulti pieces;
        if (!outlines[k].Meets(contours, j) || !outlines[k].Overlay(cutters[j], true, pieces) ||
            pieces.empty()) {
          apart.Add(j);
          continue;
        }
        const bool counter_clockwise = outlines[k].GetOrientation() == 1;
        const double tolerance = outlines[k].Tolerance();
        outlines[k] = Region(std::move(pieces.front()), tolerance, counter_clockwise);
        for (auto it = std::next(pieces.begin()); it != pieces.end(); ++it) {
          outlines.emplace_back(std::move(*it), tolerance, counter_clockwise);
        }
        used[j] = 1;
        apart.ForgetNear(contours.Box(j), contours.Boxes());
        cut = true;
        break;
      }
    }
    apart.Clear();
  }

  PolyArray combined;
  for (const Region& outline : outlines) outline.AppendTo(combined);
  polys = std::move(combined.polys);
  out.polys.clear();
  for (std::size_t j = 0; j < cutters.size(); ++j) {
    if (used[j] == 0) out.polys.push_back(cutters[j]);
  }
  return out;
}

}  // namespace qorm::math
