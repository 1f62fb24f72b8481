// A generated model for the view benchmarks: a wavy height field.
#pragma once

#include <array>
#include <cmath>

#include "Lumivane/scene/model_object.h"

namespace lumivane::bench {

// A wavy height field of 2 × n × n facets over 500 × 500 mm, its arrays built.
inline ModelObject MakeGridModel(int n) {
  ModelObject model;
  model.uuID = L"GRID";
  model.name = L"grid";
  model.facets.reserve(static_cast<std::size_t>(2) * n * n);
  const auto vertex = [n](int i, int j) {
    const double x = 500.0 * i / n;
    const double y = 500.0 * j / n;
    return std::array<float, 3>{
        static_cast<float>(x), static_cast<float>(y),
        static_cast<float>(-20.0 + 5.0 * std::sin(x * 0.05) * std::cos(y * 0.04))};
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

}  // namespace lumivane::bench
