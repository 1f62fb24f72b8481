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

// The edges of a set of rings, indexed by their boxes.
class SegmentIndex {
 public:
  using Segment = std::pair<Point, Point>;
  using Entry = std::pair<BgBox, Segment>;

  template <typename Rings>
  explicit SegmentIndex(const Rings& rings) : tree_(Entries(rings)) {}

  // True when an edge of `poly` (line vertices only) meets one of the indexed edges, by the
  // segment intersection that Poly::Intersects uses.
  bool Meets(const Poly& poly) const {
    for (auto previous = poly.vertices.begin(), it = std::next(previous); it != poly.vertices.end();
         previous = it++) {
      const Line edge(previous->position, it->position);
      const BgBox box = SegmentBox(edge.start, edge.end);
      for (auto hit = tree_.qbegin(bgi::intersects(box)); hit != tree_.qend(); ++hit) {
        Point point;
        if (IntersectSegments(Line(hit->second.first, hit->second.second), edge, point) == 1) {
          return true;
        }
      }
    }
    return false;
  }

 private:
  template <typename Rings>
  static std::vector<Entry> Entries(const Rings& rings) {
    std::vector<Entry> entries;
    for (const BgRing& ring : rings) {
      for (std::size_t i = 1; i < ring.size(); ++i) {
        entries.emplace_back(SegmentBox(ring[i - 1], ring[i]), Segment(ring[i - 1], ring[i]));
      }
    }
    return entries;
  }

  bgi::rtree<Entry, bgi::quadratic<16>> tree_;
};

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

  // True when the edges of `other` meet this region's edges, its holes' edges included.
  // An open or empty input polygon takes part in no boolean, so it meets nothing.
  bool Meets(const Poly& other) const {
    if (original_) return original_->IsClosed() && original_->Intersects(other);
    if (HasArcs(other)) {
      for (const BgRing& ring : Rings()) {
        if (FromRing(ring, 0).Intersects(other)) return true;
      }
      return false;
    }
    if (!index_) index_.emplace(Rings());
    return index_->Meets(other);
  }

  // The overlay of this region with `other`: union, or this minus `other`. False when the
  // polygon library throws.
  bool Overlay(const Poly& other, bool subtract, BgMulti& result) const {
    try {
      BgPolygon shape = original_ ? ToPolygon(*original_) : polygon_;
      bg::correct(shape);
      BgPolygon second = ToPolygon(other);
      bg::correct(second);
      if (subtract) {
        bg::difference(shape, second, result);
      } else {
        bg::union_(shape, second, result);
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
  std::vector<BgRing> Rings() const {
    std::vector<BgRing> rings{polygon_.outer()};
    rings.insert(rings.end(), polygon_.inners().begin(), polygon_.inners().end());
    return rings;
  }

  std::optional<Poly> original_;
  BgPolygon polygon_;
  double tolerance_ = 0;
  bool counter_clockwise_ = false;
  BgBox box_;
  mutable std::optional<SegmentIndex> index_;
};

using BoxTree = bgi::rtree<std::pair<BgBox, std::size_t>, bgi::quadratic<16>>;

BoxTree IndexBoxes(const std::vector<BgBox>& boxes) {
  std::vector<std::pair<BgBox, std::size_t>> entries;
  entries.reserve(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) entries.emplace_back(boxes[i], i);
  return BoxTree(entries);
}

std::vector<BgBox> BoxesOf(const std::vector<Poly>& polys) {
  std::vector<BgBox> boxes;
  boxes.reserve(polys.size());
  for (const Poly& poly : polys) boxes.push_back(BoxOf(poly));
  return boxes;
}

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

// The polygons whose boxes meet `box`, that pass `wanted`, in index order.
template <typename Wanted>
std::vector<std::size_t> Candidates(const BoxTree& tree, const BgBox& box, Wanted&& wanted) {
  std::vector<std::size_t> found;
  for (auto it = tree.qbegin(bgi::intersects(box)); it != tree.qend(); ++it) {
    if (wanted(it->second)) found.push_back(it->second);
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

void PolyArray::UnionAll() {
  const std::size_t count = polys.size();
  const std::vector<BgBox> boxes = BoxesOf(polys);
  const BoxTree tree = IndexBoxes(boxes);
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
      for (std::size_t j : Candidates(tree, accumulator.Box(), later)) {
        BgMulti united;
        // Only a union into one polygon is a merge; polygons that merely touch stay apart.
        if (!accumulator.Meets(polys[j]) || !accumulator.Overlay(polys[j], false, united) ||
            united.size() != 1) {
          apart.Add(j);
          continue;
        }
        merged[i] = merged[j] = 1;
        accumulator = Region(std::move(united.front()), accumulator.Tolerance(), false);
        apart.ForgetNear(boxes[j], boxes);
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
  const std::vector<BgBox> boxes = BoxesOf(cutters);
  const BoxTree tree = IndexBoxes(boxes);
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
      for (std::size_t j : Candidates(tree, outlines[k].Box(), remaining)) {
        BgMulti pieces;
        if (!outlines[k].Meets(cutters[j]) || !outlines[k].Overlay(cutters[j], true, pieces) ||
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
        apart.ForgetNear(boxes[j], boxes);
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
