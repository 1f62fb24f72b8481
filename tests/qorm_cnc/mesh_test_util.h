// Shared helpers of the mesh tests: closure, volume and bounds of facet meshes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "libQorm/cnc/stl_object.h"

namespace {

using qorm::util::STLFacet;
using qorm::util::STLObject;

using Key = std::tuple<double, double, double>;

inline Key KeyOf(const qorm::math::Point3& p) {
  return {p.x(), p.y(), p.z()};
}

inline double TwiceArea(const STLFacet& f) {
  return (f.p1 - f.p0).cross(f.p2 - f.p0).norm();
}

// Every edge of a facet with area is used once in each direction by the facets with area
// (facets of zero area, as at a pointed tip, are left out): the mesh is closed and its
// facets are oriented alike.
inline void ExpectClosed(const STLObject& mesh) {
  std::map<std::pair<Key, Key>, int> edges;
  for (const STLFacet& f : mesh.facets) {
    if (TwiceArea(f) < 1e-12) continue;
    const std::array<Key, 3> k{KeyOf(f.p0), KeyOf(f.p1), KeyOf(f.p2)};
    for (int i = 0; i < 3; ++i) ++edges[{k[i], k[(i + 1) % 3]}];
  }
  int bad = 0;
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1) ++bad;
  }
  EXPECT_EQ(bad, 0) << "of " << edges.size() << " directed edges";
}

// The enclosed volume: positive when the normals point outward.
inline double Volume(const STLObject& mesh) {
  double sum = 0;
  for (const STLFacet& f : mesh.facets) sum += f.p0.dot(f.p1.cross(f.p2));
  return sum / 6;
}

struct Bounds {
  qorm::math::Point3 min{INFINITY, INFINITY, INFINITY};
  qorm::math::Point3 max{-INFINITY, -INFINITY, -INFINITY};
};

inline Bounds BoundsOf(const STLObject& mesh) {
  Bounds b;
  for (const STLFacet& f : mesh.facets) {
    for (const auto* p : {&f.p0, &f.p1, &f.p2}) {
      b.min = b.min.cwiseMin(*p);
      b.max = b.max.cwiseMax(*p);
    }
  }
  return b;
}

// Every normal is a unit vector, or zero on a facet without area, and agrees with the
// vertex order.
inline void ExpectNormalsFromVertices(const STLObject& mesh) {
  for (const STLFacet& f : mesh.facets) {
    const Eigen::Vector3d n(f.normal[0], f.normal[1], f.normal[2]);
    if (TwiceArea(f) < 1e-12) continue;
    ASSERT_NEAR(n.norm(), 1, 1e-9);
    EXPECT_GT(n.dot((f.p1 - f.p0).cross(f.p2 - f.p1)), 0);
  }
}

}  // namespace
