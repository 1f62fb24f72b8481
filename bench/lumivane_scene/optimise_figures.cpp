// The path optimiser on a generated 10^6-point five-axis raster path, beside Boost.Geometry's
// Douglas–Peucker simplification of the same positions as one 3D line at the same tolerance.
// Prints one table: time, points before and after, peak memory of the run, largest distance
// of an input point from the result, and the arcs made with the arc filter on.
//
//   optimise-figures [points] [seed]
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "bench/support/peak_memory.h"
#include "libQorm/math/arc3_construct.h"

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::point<double, 3, bg::cs::cartesian>;
using BgLine = bg::model::linestring<BgPoint>;
using lumivane::PathObject;
using lumivane::PathPoint;

// Rows of linear moves along X over the curved surface z = 40 sin(x / 70) cos(y / 90) with
// noise of ±5 µm, the tool tilting slowly with the slope, a feed of 100; between rows a rapid
// up and a rapid over to the next row's start.
PathObject RasterPath(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> noise(-0.005, 0.005);
  const std::size_t perRow = 1000;
  PathObject path;
  path.points.reserve(count);
  const auto surface = [](double x, double y) { return 40 * std::sin(x / 70) * std::cos(y / 90); };
  for (std::size_t row = 0; path.points.size() < count; ++row) {
    const double y = static_cast<double>(row) * 0.8;
    const bool back = row % 2 == 1;
    for (std::size_t i = 0; i < perRow && path.points.size() < count; ++i) {
      const double x = (back ? static_cast<double>(perRow - 1 - i) : static_cast<double>(i)) * 0.2;
      PathPoint p;
      p.type = i == 0 ? PathPoint::kRapid : PathPoint::kLinear;
      p.position = {x + noise(random), y + noise(random), surface(x, y) + noise(random)};
      p.angles = {8 * std::cos(x / 70) + noise(random), 4 * std::sin(y / 90), 0};
      p.feed = i == 0 ? 0 : 100;
      path.points.push_back(p);
    }
    if (path.points.size() < count) {
      PathPoint up = path.points.back();
      up.type = PathPoint::kRapid;
      up.feed = 0;
      up.position.z() += 50;
      path.points.push_back(up);
    }
  }
  return path;
}

// The largest 3D distance of an input point from the segment of the result that spans it.
// The result is a subsequence of the input's points (found by walking both).
double LargestDistance(const std::vector<Eigen::Vector3d>& input,
                       const std::vector<Eigen::Vector3d>& result) {
  double largest = 0;
  std::size_t j = 0;
  std::size_t previousKept = 0;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (j < result.size() && input[i] == result[j]) {
      for (std::size_t m = previousKept + 1; m < i; ++m) {
        const Eigen::Vector3d a = input[previousKept], b = input[i], p = input[m];
        const Eigen::Vector3d d = b - a;
        const double t = d.squaredNorm() > 0 ? std::clamp((p - a).dot(d) / d.squaredNorm(), 0.0, 1.0) : 0;
        largest = std::max(largest, (a + t * d - p).norm());
      }
      previousKept = i;
      ++j;
    }
  }
  return largest;
}

std::vector<Eigen::Vector3d> Positions(const PathObject& path) {
  std::vector<Eigen::Vector3d> out;
  out.reserve(path.points.size());
  for (const PathPoint& p : path.points) out.push_back(p.position);
  return out;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of this process since `start` (less touched by a busy machine than the wall).
double CpuSince(std::clock_t start) {
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 42;
  const PathObject input = RasterPath(count, seed);
  const std::vector<Eigen::Vector3d> inputPositions = Positions(input);
  std::printf("%-34s %9s %9s %9s %9s %12s %12s %6s\n", "run", "seconds", "cpu s", "before",
              "after", "peak MiB", "largest mm", "arcs");

  const auto optimise = [&](const char* name, const lumivane::OptimizeSettings& settings) {
    PathObject path = input;
    qorm::bench::ResetPeak();
    const double base = static_cast<double>(qorm::bench::ProcStatusKb("VmRSS:"));
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const int result = path.Optimize(settings);
    const double seconds = Since(start);
    const double cpu = CpuSince(cpuStart);
    const double peak = (static_cast<double>(qorm::bench::ProcStatusKb("VmHWM:")) - base) / 1024;
    int arcs = 0;
    for (const PathPoint& p : path.points) arcs += p.type == PathPoint::kArcStart;
    const double largest = arcs == 0 ? LargestDistance(inputPositions, Positions(path)) : -1;
    std::printf("%-34s %9.3f %9.3f %9zu %9zu %12.1f %12.4f %6d%s\n", name, seconds, cpu,
                input.points.size(), path.points.size(), peak, largest, arcs,
                result == 0 ? "" : "  (result 1)");
  };
  optimise("Optimize, dialog defaults", lumivane::OptimizeSettings{});
  // Each thinning phase alone keeps its own tolerance; where both act their deviations add.
  lumivane::OptimizeSettings single;
  single.enableZ = single.enableXYZ = 0;
  optimise("Optimize, XY thinning alone", single);
  single.enableXY = 0;
  single.enableXYZ = 1;
  optimise("Optimize, XYZ thinning alone", single);
  lumivane::OptimizeSettings arcs;
  arcs.enableArc = 1;
  optimise("Optimize, arc filter on", arcs);
  arcs.enable3DArc = 1;
  arcs.toleranceArcIJK = 1.0;
  optimise("Optimize, 3D arcs, arc IJK 1", arcs);

  BgLine line;
  line.reserve(inputPositions.size());
  for (const auto& p : inputPositions) line.emplace_back(p.x(), p.y(), p.z());
  BgLine simplified;
  qorm::bench::ResetPeak();
  const double base = static_cast<double>(qorm::bench::ProcStatusKb("VmRSS:"));
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  bg::simplify(line, simplified, 0.04);
  const double seconds = Since(start);
  const double cpu = CpuSince(cpuStart);
  const double peak = (static_cast<double>(qorm::bench::ProcStatusKb("VmHWM:")) - base) / 1024;
  std::vector<Eigen::Vector3d> kept;
  kept.reserve(simplified.size());
  for (const BgPoint& p : simplified) kept.emplace_back(bg::get<0>(p), bg::get<1>(p), bg::get<2>(p));
  std::printf("%-34s %9.3f %9.3f %9zu %9zu %12.1f %12.4f %6s\n",
              "Boost.Geometry simplify (DP) 0.04", seconds, cpu, line.size(), simplified.size(),
              peak, LargestDistance(inputPositions, kept), "-");
  return 0;
}
