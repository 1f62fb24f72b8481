/*
 * Keeps a solid's parameters, triangle mesh, outlines, bounds and drawing arrays in step while it
 * is moved, rotated or scaled. Each transform changes the parameters first, then edits facets and
 * outline points in place, and ends by updating the bounds and dropping the drawing arrays. Those
 * arrays are a cache filled from the facets on the next request, with `arraysBuilt_` telling
 * whether it is current. Code that edits `facets` directly must therefore run CalcBoundsBox and
 * BuildVertexArrays itself, as the parametric tessellation does before placing a solid.
 */
#include "Lumivane/scene/model_object.h"

#include <cmath>
#include <numbers>

#include "libQorm/os/huge_pages.h"

namespace lumivane {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

qorm::math::Point3 ToPoint(const std::array<float, 3>& v) {
  return qorm::math::Point3(v[0], v[1], v[2]);
}

void StorePoint(std::array<float, 3>& v, const Eigen::Vector3d& p) {
  v = {static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z())};
}

// Applies `f` to both points of every edge of every loop.
template <typename F>
void ForEachOutlinePoint(std::vector<OutlineLoop>& loops, F f) {
  for (OutlineLoop& loop : loops) {
    for (OutlineEdge& edge : loop) {
      f(edge.first);
      f(edge.second);
    }
  }
}

qorm::math::Size3 ToRadians(const qorm::math::Size3& degrees) {
  return {degrees.x * kDegree, degrees.y * kDegree, degrees.z * kDegree};
}

}  // namespace

void MeshFacet::CalcNormal() {
  const Eigen::Vector3d a = ToPoint(vertex[0]);
  const Eigen::Vector3d b = ToPoint(vertex[1]);
  const Eigen::Vector3d c = ToPoint(vertex[2]);
  // For a (0,0,0), b (1,0,0), c (1,1,0) this is (1,0,0) × (0,1,0) = (0,0,1): vertices running
  // counterclockwise give a normal towards the onlooker.
  const Eigen::Vector3d n = (b - a).cross(c - b);
  const double length = n.norm();
  if (length > 0.0 && std::isfinite(length)) {
    StorePoint(normal, n / length);
  } else {
    normal = {0.0F, 0.0F, 0.0F};
  }
}

void MeshFacet::NormalizeNormal() {
  const double x = normal[0];
  const double y = normal[1];
  const double z = normal[2];
  const double length = std::sqrt(x * x + y * y + z * z);
  // An infinite or NaN normal is also left as it is, whereas CalcNormal writes zeros in that case.
  if (length > 0.0 && std::isfinite(length)) {
    StorePoint(normal, Eigen::Vector3d(x, y, z) / length);
  }
}

// The pointer leads into this object's own record, so writes through it change the model, and it
// must be fetched again after `type` changes.
qorm::math::Size3* ModelBase::PointParameter() {
  switch (type) {
    case kModelBox:
      return &box.Point;
    case kModelCylinder:
      return &cylinder.Point;
    case kModelSphere:
      return &sphere.Point;
    case kModelTriangle:
      return &triangle.Point;
    default:
      return nullptr;
  }
}

qorm::math::Size3* ModelBase::AngleParameter() {
  switch (type) {
    case kModelBox:
      return &box.Angle;
    case kModelCylinder:
      return &cylinder.Angle;
    case kModelTriangle:
      return &triangle.Angle;
    default:
      return nullptr;
  }
}

void ModelBase::MoveParameters(const qorm::math::Size3& offset) {
  if (qorm::math::Size3* point = PointParameter()) {
    point->x += offset.x;
    point->y += offset.y;
    point->z += offset.z;
  }
}

void ModelBase::RotateParameters(const qorm::math::Point3& centre,
                                 const qorm::math::Size3& angles) {
  qorm::math::Size3* point = PointParameter();
  if (point == nullptr) return;
  qorm::math::Point3 p(point->x, point->y, point->z);
  qorm::math::RotatePoint3(p, centre, p, ToRadians(angles));
  *point = qorm::math::Size3(p.x(), p.y(), p.z());
  if (qorm::math::Size3* angle = AngleParameter()) {
    angle->x += angles.x;
    angle->y += angles.y;
    angle->z += angles.z;
  }
}

void ModelBase::ScaleParameters(const qorm::math::Point3& base, const qorm::math::Size3& f) {
  qorm::math::Size3* point = PointParameter();
  if (point == nullptr) return;
  // With base 10, point 14 and factor 2 this gives (14 − 10) · 2 + 10 = 18.
  point->x = (point->x - base.x()) * f.x + base.x();
  point->y = (point->y - base.y()) * f.y + base.y();
  point->z = (point->z - base.z()) * f.z + base.z();
  switch (type) {
    case kModelBox:
      box.Size.x *= f.x;
      box.Size.y *= f.y;
      box.Height *= f.z;
      box.Radius *= (f.x + f.y) * 0.5;
      break;
    case kModelCylinder:
      cylinder.Size_upper.x *= f.x;
      cylinder.Size_upper.y *= f.y;
      cylinder.Size_bottom.x *= f.x;
      cylinder.Size_bottom.y *= f.y;
      cylinder.Height *= f.z;
      break;
    case kModelSphere:
      sphere.PCD *= f.z;
      break;
    case kModelTriangle:
      triangle.Size.x *= f.x;
      triangle.Size.y *= f.y;
      triangle.Height *= f.z;
      break;
    default:
      break;
  }
}

void ModelObject::Move(const qorm::math::Size3& offset) {
  MoveParameters(offset);
  const float d[3] = {static_cast<float>(offset.x), static_cast<float>(offset.y),
                      static_cast<float>(offset.z)};
  for (MeshFacet& facet : facets) {
    for (auto& v : facet.vertex) {
      for (int i = 0; i < 3; ++i) v[i] += d[i];
    }
  }
  ForEachOutlinePoint(outlines, [&](qorm::math::Point3& p) { p.Move(offset); });
  ForEachOutlinePoint(cornerOutlines, [&](qorm::math::Point3& p) { p.Move(offset); });
  // A translation shifts the extremes along with the vertices, so moving both corners spares a
  // pass over the facets.
  bounds.min.Move(offset);
  bounds.max.Move(offset);
  BuildVertexArrays();
}

void ModelObject::Rotate(const qorm::math::Point3& centre, const qorm::math::Size3& angles) {
  // `angles` must not refer to this model's own `Angle`: the call adds to that record before the
  // radians are taken, so 30 degrees would turn the mesh by 60.
  RotateParameters(centre, angles);
  const qorm::math::Size3 radians = ToRadians(angles);
  qorm::math::Point3 p;
  for (MeshFacet& facet : facets) {
    for (auto& v : facet.vertex) {
      p = ToPoint(v);
      StorePoint(v, qorm::math::RotatePoint3(p, centre, p, radians));
    }
    facet.CalcNormal();
  }
  const auto rotate = [&](qorm::math::Point3& q) {
    qorm::math::RotatePoint3(q, centre, q, radians);
  };
  ForEachOutlinePoint(outlines, rotate);
  ForEachOutlinePoint(cornerOutlines, rotate);
  // Turning changes which vertices are extreme, so the old corners can't simply be rotated: a unit
  // square turned by 45 degrees is about 1.41 wide.
  CalcBoundsBox();
  BuildVertexArrays();
}

void ModelObject::Scale(const qorm::math::Point3& base, const qorm::math::Size3& factors) {
  ScaleParameters(base, factors);
  // The chained comparison is the parity of the negative signs: (-1, 1, 1) and (-1, -1, -1) give
  // true, (-1, -1, 1) gives false.
  const bool mirrors = ((factors.x < 0) != (factors.y < 0)) != (factors.z < 0);
  qorm::math::Point3 p;
  for (MeshFacet& facet : facets) {
    for (auto& v : facet.vertex) {
      p = ToPoint(v);
      p.Scale(base, factors);
      StorePoint(v, p);
    }
    // A mirror turns the vertex order round; swapping two vertices restores the outward
    // winding, and the normal follows the vertices.
    if (mirrors) std::swap(facet.vertex[1], facet.vertex[2]);
    facet.CalcNormal();
  }
  const auto scale = [&](qorm::math::Point3& q) { q.Scale(base, factors); };
  ForEachOutlinePoint(outlines, scale);
  ForEachOutlinePoint(cornerOutlines, scale);
  CalcBoundsBox();
  BuildVertexArrays();
}

void ModelObject::CalcBoundsBox() {
  bounds.Reset();
  if (facets.empty()) return;
  // Starting from a real vertex avoids sentinel values. A later NaN coordinate loses both
  // comparisons and is ignored, but one in this first vertex stays.
  std::array<float, 3> lo = facets.front().vertex[0];
  std::array<float, 3> hi = lo;
  for (const MeshFacet& facet : facets) {
    for (const auto& v : facet.vertex) {
      for (int i = 0; i < 3; ++i) {
        lo[i] = std::min(lo[i], v[i]);
        hi[i] = std::max(hi[i], v[i]);
      }
    }
  }
  bounds.AddPoint(ToPoint(lo));
  bounds.AddPoint(ToPoint(hi));
}

void ModelObject::BuildVertexArrays() {
  // Assigning a new vector, unlike clear(), also gives up the old storage. Nothing is computed
  // here, so several transforms in a row cost one refill at most.
  vertices_ = std::vector<float>();
  normals_ = std::vector<float>();
  arraysBuilt_ = false;
}

const std::vector<float>& ModelObject::vertices() const {
  if (!arraysBuilt_) FillVertexArrays();
  // The reference is to the cache itself, so what a caller holds changes with the next transform.
  return vertices_;
}

const std::vector<float>& ModelObject::normals() const {
  if (!arraysBuilt_) FillVertexArrays();
  return normals_;
}

void ModelObject::FillVertexArrays() const {
  // Filled by appending into reserved room: a resize would zero every float first.
  std::vector<float> v;
  std::vector<float> n;
  // Three vertices of three coordinates make 9 floats per facet, so 12 facets take 108 in each
  // array.
  v.reserve(facets.size() * 9);
  n.reserve(facets.size() * 9);
  // The advice needs the final address, hence after reserve, and comes before the loop first
  // writes to the memory.
  qorm::os::AdviseHugePages(v.data(), v.capacity() * sizeof(float));
  qorm::os::AdviseHugePages(n.data(), n.capacity() * sizeof(float));
  for (const MeshFacet& facet : facets) {
    for (const auto& vertex : facet.vertex) {
      for (int i = 0; i < 3; ++i) {
        v.push_back(vertex[i]);
        n.push_back(facet.normal[i]);
      }
    }
  }
  // The members are replaced only once both local arrays are complete, so a failed allocation
  // leaves the flag false and the next call tries again.
  vertices_ = std::move(v);
  normals_ = std::move(n);
  arraysBuilt_ = true;
}

void ModelObject::AdoptVertexArrays(std::vector<float> vertices, std::vector<float> normals) {
  vertices_ = std::move(vertices);
  normals_ = std::move(normals);
  // Nothing is compared with `facets` here; setting the flag keeps FillVertexArrays from running
  // until the arrays are next dropped.
  arraysBuilt_ = true;
}

void ModelObject::ClearMesh() {
  facets.clear();
  outlines.clear();
  cornerOutlines.clear();
  bounds.Reset();
  vertices_ = std::vector<float>();
  normals_ = std::vector<float>();
  // Empty arrays are correct for an empty mesh, so they count as built. Whoever adds facets
  // afterwards must call BuildVertexArrays, or vertices() keeps returning nothing.
  arraysBuilt_ = true;
}

}  // namespace lumivane
