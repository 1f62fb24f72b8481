// A generated model for the view benchmarks: a wavy height field.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "Lumivane/scene/model_object.h"
#include "libQorm/math/bounds_box.h"

namespace lumivane::bench {

// A wavy height field of 2 × n × n facets over `sizeX` × `sizeY` mm from (x0, y0), its
// heights z0 ± `amplitude`, its arrays built. The waves are the same relative to its size.
inline ModelObject MakeGridModel(int n, double x0, double y0, double sizeX, double sizeY, double z0,
                                 double amplitude) {
  ModelObject model;
  model.uuID = L"GRID";
  model.name = L"grid";
  model.facets.reserve(static_cast<std::size_t>(2) * n * n);
  const auto vertex = [=](int i, int j) {
    const double u = static_cast<double>(i) / n;
    const double v = static_cast<double>(j) / n;
    return std::array<float, 3>{
        static_cast<float>(x0 + sizeX * u), static_cast<float>(y0 + sizeY * v),
        static_cast<float>(z0 + amplitude * std::sin(25.0 * u) * std::cos(20.0 * v))};
  };
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      MeshFacet a;
      a.vertex = {vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1)};
      a.CalcNormal();
      MeshFacet b;
      b.vertex = {vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1)};
      b.CalcNormal();
      model.facets.push_back(a);
      model.facets.push_back(b);
    }
  }
  model.CalcBoundsBox();
  model.BuildVertexArrays();
  return model;
}

// The field over 500 × 500 mm from the origin at z −20 ± 5.
inline ModelObject MakeGridModel(int n) {
  return MakeGridModel(n, 0.0, 0.0, 500.0, 500.0, -20.0, 5.0);
}

// The field under everything in `box` (x and y), as a part lies under its path: its waves
// reach 1% of the larger side and stay below the box.
inline ModelObject MakeGridModelUnder(int n, const qorm::math::BoundsBox& box) {
  const double sizeX = box.max.x() - box.min.x();
  const double sizeY = box.max.y() - box.min.y();
  const double amplitude = 0.01 * std::max(sizeX, sizeY);
  return MakeGridModel(n, box.min.x(), box.min.y(), sizeX, sizeY, box.min.z() - 2.0 * amplitude,
                       amplitude);
}

}  // namespace lumivane::bench
