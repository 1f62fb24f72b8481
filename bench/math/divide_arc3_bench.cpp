// Dividing 10^6 three-point arcs in space (radius 5, 90 degrees, chord tolerance 0.01), as
// the drawing of a large robot path does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "libQorm/math/arc3_construct.h"
#include "libQorm/math/point_array.h"

namespace {

// Times DivideArc3Points on arcs that are all built before the timed loop, so generating them
// stays out of the figure. Each arc is passed as its two ends plus a point between them. The
// values the divider returns are summed over every iteration, then divided by iterations and arcs
// to give points_per_arc.
struct ThreePoints {
  Eigen::Vector3d start, via, end;
};

// Quarter arcs of radius 5 in randomly tilted planes about random centres (fixed seed).
std::vector<ThreePoints> MakeArcs(int count) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> coordinate(-500, 500);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_real_distribution<double> angle(0, 6.283185307179586);
  std::vector<ThreePoints> arcs;
  arcs.reserve(count);
  while (static_cast<int>(arcs.size()) < count) {
    Eigen::Vector3d normal(unit(random), unit(random), unit(random));
    // Very short vectors are drawn again, since normalising a length near zero gives a poor or
    // undefined direction. The loop counts stored arcs, not tries, so a rejected draw doesn't
    // shorten the result.
    if (normal.norm() < 0.1) continue;
    normal.normalize();
    const Eigen::Vector3d u = normal.unitOrthogonal();
    const Eigen::Vector3d w = normal.cross(u);
    const Eigen::Vector3d centre(coordinate(random), coordinate(random), coordinate(random));
    const double a = angle(random);
    const auto at = [&](double t) {
      return Eigen::Vector3d(centre + 5 * (std::cos(t) * u + std::sin(t) * w));
    };
    // The via point sits 0.7 rad from the start, inside the quarter turn of about 1.571 rad, so
    // start, via and end follow one another along the short arc.
    arcs.push_back({at(a), at(a + 0.7), at(a + 1.5707963267948966)});
  }
  return arcs;
}

void BM_DivideArc3Points(benchmark::State& state) {
  const std::vector<ThreePoints> arcs = MakeArcs(static_cast<int>(state.range(0)));
  qorm::math::Point3Array points;  // reused, as a vertex-array builder would
  long long total = 0;
  for (auto _ : state) {
    for (const ThreePoints& arc : arcs) {
      total += qorm::math::DivideArc3Points(arc.start, arc.via, arc.end, points, 0.01);
    }
    benchmark::DoNotOptimize(points.points.data());
  }
  state.counters["points_per_arc"] =
      static_cast<double>(total) / (static_cast<double>(state.iterations()) * arcs.size());
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(arcs.size()));
}

BENCHMARK(BM_DivideArc3Points)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
