// lumivane-extrude: times the extrusion of a generated outline with holes, without a window.
//
//   lumivane-extrude [OUTLINE_POINTS [HOLES [HOLE_POINTS]]]
//
// The outline is a closed zigzag round a circle of radius 1000 with OUTLINE_POINTS vertices
// (every vertex 0.5 in or out, so simplifying keeps them all); the holes are regular polygons
// of HOLE_POINTS vertices and radius 20 on a square grid inside it. Defaults: 100000, 100, 64.
// Prints the time of the preparation (cuts, splits, holes sorted to their outlines) and of the
// models (triangulation, caps, walls, outlines), and the models and facets made.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "Lumivane/doc/commands/extrude_models.h"

namespace {

using qorm::math::Point;
using qorm::math::Poly;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

Poly Zigzag(int points) {
  Poly p;
  for (int i = 0; i < points; ++i) {
    const double a = 2.0 * std::numbers::pi * i / points;
    const double r = 1000.0 + (i % 2 == 0 ? 0.5 : -0.5);
    p.AddPoint(Point(r * std::cos(a), r * std::sin(a)));
  }
  p.Close();
  return p;
}

Poly RegularPolygon(double cx, double cy, double r, int points) {
  Poly p;
  for (int i = 0; i < points; ++i) {
    const double a = 2.0 * std::numbers::pi * i / points;
    p.AddPoint(Point(cx + r * std::cos(a), cy + r * std::sin(a)));
  }
  p.Close();
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  const int outlinePoints = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int holeCount = argc > 2 ? std::atoi(argv[2]) : 100;
  const int holePoints = argc > 3 ? std::atoi(argv[3]) : 64;
  if (outlinePoints < 4 || holeCount < 0 || holePoints < 3) {
    std::fprintf(stderr, "usage: lumivane-extrude [OUTLINE_POINTS [HOLES [HOLE_POINTS]]]\n");
    return 2;
  }
  qorm::math::PolyArray outlines;
  outlines.polys.push_back(Zigzag(outlinePoints));
  qorm::math::PolyArray holes;
  const int side = static_cast<int>(std::ceil(std::sqrt(holeCount)));
  const double pitch = 1000.0 / (side + 1);
  for (int i = 0; i < holeCount; ++i) {
    const double x = (i % side + 1) * pitch - 500.0;
    const double y = (i / side + 1) * pitch - 500.0;
    holes.polys.push_back(RegularPolygon(x, y, 20.0, holePoints));
  }

  lumivane::PolyOperations ops;
  const auto start = std::chrono::steady_clock::now();
  const auto regions = lumivane::PrepareExtrudeRegions(outlines, holes, ops);
  const double prepared = Seconds(start);
  const auto built = std::chrono::steady_clock::now();
  std::size_t models = 0;
  std::size_t facets = 0;
  std::size_t regionHoles = 0;
  for (const auto& region : regions) {
    regionHoles += region.holes.polys.size();
    lumivane::ModelObject model;
    if (lumivane::BuildExtrudeModel(region, {0.0, 20.0}, model)) {
      ++models;
      facets += model.facets.size();
    }
  }
  const double modelled = Seconds(built);
  std::printf("outline=%d holes=%d hole_points=%d regions=%zu region_holes=%zu\n", outlinePoints,
              holeCount, holePoints, regions.size(), regionHoles);
  std::printf("prepare=%.3fs models=%.3fs total=%.3fs models_made=%zu facets=%zu\n", prepared,
              modelled, prepared + modelled, models, facets);
  return models > 0 ? 0 : 1;
}
