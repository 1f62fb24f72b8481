// Polygon operations on large inputs: UnionAll of many overlapping circles (with Clipper's
// union of the same circles as a reference) and the triangulation of a big outline with holes.
#include <benchmark/benchmark.h>

#include <clipper.hpp>
#include <cmath>
#include <list>
#include <random>

#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/math/triangle.h"

namespace {

using qorm::math::kTwoPi;
using qorm::math::Point;
using qorm::math::Poly;
using qorm::math::PolyArray;

// Times three polygon jobs, each building its input once before its timed loop. The two union
// benchmarks both call RandomCircles, whose fixed seed gives them the same circles, so their times
// and contour counts can be set side by side. Circle also makes the holes for the triangulation
// run. Each benchmark publishes the size of its last result as a counter.
Poly Circle(const Point& centre, double radius, int points) {
  Poly poly;
  for (int k = 0; k < points; ++k) {
    const double a = kTwoPi * k / points;
    poly.AddPoint(Point(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
  }
  poly.Close();
  return poly;
}

// 2,000 circles of 200 points, radius 5 to 15, centres spread over 600 x 600 (fixed seed).
PolyArray RandomCircles() {
  std::mt19937 random(20240601);
  std::uniform_real_distribution<double> position(0, 600);
  std::uniform_real_distribution<double> radius(5, 15);
  PolyArray circles;
  for (int i = 0; i < 2000; ++i) {
    const Point centre(position(random), position(random));
    circles.polys.push_back(Circle(centre, radius(random), 200));
  }
  return circles;
}

void BM_UnionAllCircles(benchmark::State& state) {
  const PolyArray circles = RandomCircles();
  std::size_t result = 0;
  for (auto _ : state) {
    // UnionAll changes the array in place, so each pass starts from a fresh copy; otherwise the
    // second pass would merge an already merged result. The copy is part of the measured time.
    PolyArray merged = circles;
    merged.UnionAll();
    result = merged.polys.size();
  }
  state.counters["contours"] = static_cast<double>(result);
}
BENCHMARK(BM_UnionAllCircles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClipperUnionCircles(benchmark::State& state) {
  const PolyArray circles = RandomCircles();
  std::size_t result = 0;
  for (auto _ : state) {
    ClipperLib::Paths paths;
    for (const Poly& poly : circles.polys) {
      ClipperLib::Path path;
      for (const auto& v : poly.vertices) {
        // Clipper works on integers, so coordinates are scaled by a million and cut toward zero:
        // 1.2345678 becomes 1234567. The conversion runs inside the timed loop and counts toward
        // the result.
        path.emplace_back(static_cast<ClipperLib::cInt>(v.position.x * 1e6),
                          static_cast<ClipperLib::cInt>(v.position.y * 1e6));
      }
      paths.push_back(std::move(path));
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    ClipperLib::Paths solution;
    // Circle lists its points in the same turning direction each time, so under the non-zero rule
    // overlapping circles add up their winding and stay filled.
    clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    result = solution.size();
  }
  state.counters["contours"] = static_cast<double>(result);
}
BENCHMARK(BM_ClipperUnionCircles)->Unit(benchmark::kMillisecond)->Iterations(3);

// A wavy outline of 100,000 points around a 10 x 10 grid of round holes of 64 points.
void BM_TriangulateOutlineWithHoles(benchmark::State& state) {
  Poly outline;
  const int count = 100000;
  for (int k = 0; k < count; ++k) {
    const double a = kTwoPi * k / count;
    const double r = 1000 + 30 * std::sin(40 * a);
    outline.AddPoint(Point(r * std::cos(a), r * std::sin(a)));
  }
  outline.Close();
  PolyArray holes;
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      // Hole centres run from -540 to 540 on both axes. A corner hole reaches about 764 + 30 = 794
      // from the origin, inside the outline's smallest radius of 970, and neighbours 120 apart
      // leave a gap of 60.
      holes.polys.push_back(Circle(Point(-540 + 120 * i, -540 + 120 * j), 30, 64));
    }
  }
  std::size_t triangles = 0;
  for (auto _ : state) {
    std::list<qorm::math::Triangle> out;
    triangles = static_cast<std::size_t>(outline.Triangulate(holes, out));
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_TriangulateOutlineWithHoles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
