// The chain search: contour building over an endpoint grid that answers, for a search point,
// the first joining entity in list order without scanning every entity.
#include "Lumivane/app/chain_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

#include "Lumivane/app/lumivane_doc.h"

namespace lumivane {

namespace {

struct CellKey {
  std::int64_t x, y, z;
  bool operator==(const CellKey&) const = default;
};

struct CellKeyHash {
  std::size_t operator()(const CellKey& k) const {
    std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
  }
};

// The grid cell of one coordinate. Cells are as wide as the join tolerance, so two
// coordinates that join lie in the same or in neighbouring cells. Far-off values share the
// outermost cells, which only costs comparisons.
std::int64_t CellOf(double v) {
  constexpr double kLimit = 4.0e18;
  const double c = std::floor(v / kChainJoinTolerance);
  return static_cast<std::int64_t>(std::clamp(c, -kLimit, kLimit));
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

// Start and end points of every entity that passes the filters, in list order, hashed by
// cell.
class ChainEndpointGrid {
 public:
  struct Entry {
    const ShapeBase* entity;
    qorm::math::Point3 start;
    qorm::math::Point3 end;
  };

  ChainEndpointGrid(const ObjectList<ShapeObject>& shapes, const FindChainParam& param)
      : colour_(param.colourFilter), lineType_(param.lineTypeFilter), layer_(param.layerFilter) {
    for (const auto& held : shapes) {
      for (const auto& value : held.object->entities) {
        const ShapeBase* e = ShapeHolder::GetShapeType(value);
        if (!e || !PassesFilters(*e, param)) continue;
        const auto index = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({e, e->GetStartPoint(), e->GetEndPoint()});
        const Entry& entry = entries_.back();
        Insert(entry.start, index);
        if (CellsOf(entry.end) != CellsOf(entry.start)) Insert(entry.end, index);
      }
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
      const std::map<const ShapeBase*, bool>& visited) const {
    if (!IsFinite(point)) return std::nullopt;
    const CellKey c = CellsOf(point);
    std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          const auto it = cells_.find({c.x + dx, c.y + dy, c.z + dz});
          if (it == cells_.end()) continue;
          for (const std::uint32_t index : it->second) {
            if (index >= best) continue;
            const Entry& e = entries_[index];
            if (!Joins(point, e.start) && !Joins(point, e.end)) continue;
            if (visited.count(e.entity)) continue;
            best = index;
          }
        }
      }
    }
    if (best == std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    const Entry& e = entries_[best];
    return std::make_pair(&e, Joins(point, e.start) ? e.start : e.end);
  }

 private:
  static CellKey CellsOf(const qorm::math::Point3& p) {
    return {CellOf(p.x()), CellOf(p.y()), CellOf(p.z())};
  }

  void Insert(const qorm::math::Point3& p, std::uint32_t index) {
    if (!IsFinite(p)) return;  // a non-finite point joins nothing
    cells_[CellsOf(p)].push_back(index);
  }

  int colour_, lineType_, layer_;
  std::vector<Entry> entries_;
  std::unordered_map<CellKey, std::vector<std::uint32_t>, CellKeyHash> cells_;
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
