// Meshes and mesh checks shared by the model tests: a box, closed and outward, volume, area.
#pragma once

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "Lumivane/scene/model_object.h"
#include "Lumivane/scene/model_tessellation.h"

namespace {

inline Eigen::Vector3d Corner(const lumivane::MeshFacet& f, int i) {
  return {f.vertex[i][0], f.vertex[i][1], f.vertex[i][2]};
}

// The signed volume enclosed by the facets (positive when they face outward).
inline double MeshVolume(const std::vector<lumivane::MeshFacet>& facets) {
  double v = 0;
  for (const auto& f : facets) v += Corner(f, 0).dot(Corner(f, 1).cross(Corner(f, 2)));
  return v / 6.0;
}

inline double MeshArea(const std::vector<lumivane::MeshFacet>& facets) {
  double a = 0;
  for (const auto& f : facets) {
    a += 0.5 * (Corner(f, 1) - Corner(f, 0)).cross(Corner(f, 2) - Corner(f, 0)).norm();
  }
  return a;
}

// Fails unless the mesh is closed: vertices welded within 1e-6, every edge used exactly
// twice, once in each direction. Also checks that each normal follows its vertex order.
inline void ExpectClosedMesh(const std::vector<lumivane::MeshFacet>& facets) {
  using Key = std::array<long long, 3>;
  const auto key = [](const Eigen::Vector3d& p) {
    return Key{std::llround(p.x() * 1e6), std::llround(p.y() * 1e6), std::llround(p.z() * 1e6)};
  };
  std::map<std::pair<Key, Key>, int> edges;
  for (const auto& f : facets) {
    for (int i = 0; i < 3; ++i) ++edges[{key(Corner(f, i)), key(Corner(f, (i + 1) % 3))}];
    lumivane::MeshFacet copy = f;
    copy.CalcNormal();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(copy.normal[i], f.normal[i], 1e-3);
  }
  int open = 0;
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1) ++open;
  }
  EXPECT_EQ(open, 0) << "edges not shared by exactly two facets in opposite directions";
}

// A box of Size (sx, sy), Height h and corner Radius r, tessellated at the default tolerance.
inline lumivane::ModelObject TessellatedBox(double sx, double sy, double h, double r) {
  lumivane::ModelObject m;
  m.type = lumivane::kModelBox;
  m.box.Size = {sx, sy};
  m.box.Height = h;
  m.box.Radius = r;
  EXPECT_TRUE(lumivane::BuildParametricModelFacets(m, lumivane::ViewerSettings{}));
  return m;
}

}  // namespace
