// The chain search: contour building over an endpoint grid that answers, for a search point,
// the first joining entity in list order without scanning every entity.
#include "Lumivane/doc/chain_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "Lumivane/doc/lumivane_doc.h"

namespace lumivane {

// The grid's cell keys: members of ChainEndpointGrid, which the header declares, so they may
// not live in an anonymous namespace.
namespace chain_grid {

struct CellKey {
  std::int64_t x, y, z;
  bool operator==(const CellKey&) const = default;
};

struct CellKeyHash {
  std::size_t operator()(const CellKey& k) const {
    std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    // Mixed down so that the low bits, which pick the slot, depend on every bit.
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<std::size_t>(h);
  }
};

}  // namespace chain_grid

namespace {

using chain_grid::CellKey;
using chain_grid::CellKeyHash;

// Cells are as wide as the join tolerance, so the points that join a search point lie in its
// own cell or a neighbouring one on each axis.
constexpr double kCellSize = kChainJoinTolerance;

// The grid cell of one coordinate. Far-off values share the outermost cells, which only
// costs comparisons.
std::int64_t CellOf(double v) {
  constexpr double kLimit = 4.0e18;
  return static_cast<std::int64_t>(std::clamp(std::floor(v / kCellSize), -kLimit, kLimit));
}

// The first and last cell that can hold a coordinate joining `v` (a hair wider than the
// tolerance, so that rounding never leaves a joining point's cell out).
std::pair<std::int64_t, std::int64_t> CellRange(double v) {
  constexpr double kReach = kChainJoinTolerance * (1.0 + 1e-9);
  return {CellOf(v - kReach), CellOf(v + kReach)};
}

bool IsFinite(const qorm::math::Point3& p) {
  return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
}

bool Joins(const qorm::math::Point3& a, const qorm::math::Point3& b) {
  return std::abs(a.x() - b.x()) < kChainJoinTolerance &&
         std::abs(a.y() - b.y()) < kChainJoinTolerance &&
         std::abs(a.z() - b.z()) < kChainJoinTolerance;
}

bool PassesFilters(const ShapeBase& e, const FindChainParam& param) {
  const int kind = e.GetKind();
  if (kind != kShapeLine && kind != kShapeArc) return false;
  return (param.colourFilter == -1 || e.colour == param.colourFilter) &&
         (param.lineTypeFilter == -1 || e.lineType == param.lineTypeFilter) &&
         (param.layerFilter == -1 || e.layer == param.layerFilter);
}

}  // namespace

// Start and end points of every entity that passes the filters, in list order, filed by
// cell: one array of entity indices sorted by cell and, within a cell, by list order, and an
// open-addressing table from a cell to its run in that array.
class ChainEndpointGrid {
 public:
  struct Entry {
    const ShapeBase* entity;
    qorm::math::Point3 start;
    qorm::math::Point3 end;
  };

  ChainEndpointGrid(const ObjectList<ShapeObject>& shapes, const FindChainParam& param)
      : colour_(param.colourFilter), lineType_(param.lineTypeFilter), layer_(param.layerFilter) {
    std::vector<std::pair<CellKey, std::uint32_t>> filed;
    for (const auto& held : shapes) {
      for (const auto& value : held.object->entities) {
        const ShapeBase* e = ShapeHolder::GetShapeType(value);
        if (!e || !PassesFilters(*e, param)) continue;
        const auto index = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({e, e->GetStartPoint(), e->GetEndPoint()});
        const Entry& entry = entries_.back();
        // A non-finite point joins nothing and is not filed.
        if (IsFinite(entry.start)) filed.emplace_back(CellsOf(entry.start), index);
        if (IsFinite(entry.end) && (!IsFinite(entry.start) ||
                                    CellsOf(entry.end) != CellsOf(entry.start))) {
          filed.emplace_back(CellsOf(entry.end), index);
        }
      }
    }
    std::sort(filed.begin(), filed.end(), [](const auto& a, const auto& b) {
      if (a.first.x != b.first.x) return a.first.x < b.first.x;
      if (a.first.y != b.first.y) return a.first.y < b.first.y;
      if (a.first.z != b.first.z) return a.first.z < b.first.z;
      return a.second < b.second;
    });
    std::size_t cells = 0;
    for (std::size_t i = 0; i < filed.size(); ++i) {
      if (i == 0 || !(filed[i].first == filed[i - 1].first)) ++cells;
    }
    std::size_t slots = 16;
    while (slots < cells * 2) slots *= 2;
    slots_.assign(slots, 0);
    runs_.reserve(cells);
    indices_.reserve(filed.size());
    for (std::size_t i = 0; i < filed.size(); ++i) {
      if (i == 0 || !(filed[i].first == filed[i - 1].first)) {
        slots_[FreeOrMatchingSlot(filed[i].first)] = static_cast<std::uint32_t>(runs_.size() + 1);
        runs_.push_back({filed[i].first, static_cast<std::uint32_t>(indices_.size()), 0});
      }
      indices_.push_back(filed[i].second);
      runs_.back().end = static_cast<std::uint32_t>(indices_.size());
    }
  }

  bool BuiltFor(const FindChainParam& param) const {
    return colour_ == param.colourFilter && lineType_ == param.lineTypeFilter &&
           layer_ == param.layerFilter;
  }

  // The first entity in list order, not visited, with an end point joining `point`, and the
  // point it joins at (its start when both join).
  std::optional<std::pair<const Entry*, qorm::math::Point3>> Find(
      const qorm::math::Point3& point,
      const std::unordered_map<const ShapeBase*, bool>& visited) const {
    if (!IsFinite(point)) return std::nullopt;
    const auto [x0, x1] = CellRange(point.x());
    const auto [y0, y1] = CellRange(point.y());
    const auto [z0, z1] = CellRange(point.z());
    std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
    for (std::int64_t x = x0; x <= x1; ++x) {
      for (std::int64_t y = y0; y <= y1; ++y) {
        for (std::int64_t z = z0; z <= z1; ++z) {
          const std::uint32_t slot = slots_[FreeOrMatchingSlot({x, y, z})];
          if (slot == 0) continue;
          const Run& run = runs_[slot - 1];
          // Indices run in list order within a cell: the first that joins is this cell's best.
          for (std::uint32_t i = run.begin; i < run.end && indices_[i] < best; ++i) {
            const Entry& e = entries_[indices_[i]];
            if (!Joins(point, e.start) && !Joins(point, e.end)) continue;
            if (visited.count(e.entity)) continue;
            best = indices_[i];
            break;
          }
        }
      }
    }
    if (best == std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    const Entry& e = entries_[best];
    return std::make_pair(&e, Joins(point, e.start) ? e.start : e.end);
  }

 private:
  // The run of one cell in `indices_`.
  struct Run {
    CellKey key;
    std::uint32_t begin;
    std::uint32_t end;
  };

  static CellKey CellsOf(const qorm::math::Point3& p) {
    return {CellOf(p.x()), CellOf(p.y()), CellOf(p.z())};
  }

  // The slot that holds `key`'s run, or the free slot where it would go (linear probing; the
  // table is never more than half full). Slots hold a run's position + 1, 0 when free, so
  // that the table, which most probes miss, stays small.
  std::size_t FreeOrMatchingSlot(const CellKey& key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = CellKeyHash{}(key) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == 0 || runs_[slots_[i] - 1].key == key) return i;
    }
  }

  int colour_, lineType_, layer_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> indices_;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> slots_;
};

FindChainParam::FindChainParam() = default;
FindChainParam::~FindChainParam() = default;
FindChainParam::FindChainParam(FindChainParam&&) noexcept = default;
FindChainParam& FindChainParam::operator=(FindChainParam&&) noexcept = default;

int CLumivaneDoc::FindConnectingEntity(FindChainParam& param) const {
  param.candidates.clear();
  if (!param.grid || !param.grid->BuiltFor(param)) {
    param.grid = std::make_unique<ChainEndpointGrid>(lists_.shapes, param);
  }
  const auto found = param.grid->Find(param.point, param.visited);
  if (!found) return 0;
  param.point = found->second;
  param.candidates.push_back(found->first->entity);
  return 1;
}

namespace {

// Appends the vertex that ends at `end`: an arc vertex through the arc's middle point, or a
// line vertex.
void AppendVertex(qorm::math::Poly3& contour, const ShapeBase& e, const qorm::math::Point3& end) {
  if (e.GetKind() == kShapeArc) {
    contour.AddArc(end, e.GetMidPoint());
  } else {
    contour.AddPoint(end);
  }
}

}  // namespace

int CLumivaneDoc::FindChain(const ShapeBase& start, qorm::math::Poly3& contour,
                            std::vector<const ShapeBase*>& entities) const {
  contour.vertices.clear();
  entities.clear();
  FindChainParam param;
  param.visited.reserve(64);

  contour.AddPoint(start.GetStartPoint());
  AppendVertex(contour, start, start.GetEndPoint());
  entities.push_back(&start);

  param.point = contour.vertices.back().position;
  param.colourFilter = start.colour;
  param.lineTypeFilter = start.lineType;
  param.layerFilter = start.layer;
  param.visited[&start] = true;

  for (;;) {
    if (FindConnectingEntity(param) == 0) {
      // Nothing joins the end of the start entity: try once from its start.
      if (contour.vertices.size() != 2) break;
      contour.Reverse();
      param.point = contour.vertices.back().position;
      if (FindConnectingEntity(param) == 0) break;
    }
    const ShapeBase& e = *param.candidates.front();
    const bool forwards = qorm::math::IsEqualXYZ(param.point, e.GetStartPoint());
    AppendVertex(contour, e, forwards ? e.GetEndPoint() : e.GetStartPoint());
    entities.push_back(&e);
    param.point = contour.vertices.back().position;
    param.visited[&e] = true;
  }
  contour.RoundCoordinates();
  return 0;
}

}  // namespace lumivane
