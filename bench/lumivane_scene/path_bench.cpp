// Path file writing and reading, and drawing polylines of arc-heavy paths, at 10^6 points.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/path_file.h"
#include "bench/lumivane_scene/generated_path.h"

namespace {

constexpr std::size_t kPoints = 1000000;

// The path is built before the loop and stays out of the time. Each pass writes to a new stream,
// so the growth of its buffer is measured too.
void BM_WriteExtendedPathFile(benchmark::State& state) {
  lumivane::PathObject path = lumivane::bench::MakeGeneratedPath(kPoints, false);
  for (auto _ : state) {
    std::ostringstream out;
    benchmark::DoNotOptimize(path.WriteExtendedPathFile(out));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPoints));
}
BENCHMARK(BM_WriteExtendedPathFile)->Unit(benchmark::kMillisecond);

// The file text is made once, in memory, so no disk access is timed. Copying it into the input
// stream and freeing the paths read belong to each pass.
void BM_ReadPathFile(benchmark::State& state) {
  lumivane::PathObject path = lumivane::bench::MakeGeneratedPath(kPoints, false);
  std::ostringstream written;
  path.WriteExtendedPathFile(written);
  const std::string bytes = written.str();
  const lumivane::ViewerSettings settings;
  for (auto _ : state) {
    std::istringstream in(bytes);
    std::vector<lumivane::PathObject> read;
    benchmark::DoNotOptimize(lumivane::ReadPathFile(in, "generated.path", read, settings));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPoints));
}
BENCHMARK(BM_ReadPathFile)->Unit(benchmark::kMillisecond);

// 1000000 is not a multiple of three, so the path ends with the first point of an arc that has no
// other points.
void BM_BuildVertexArrayHalfArcs(benchmark::State& state) {
  lumivane::PathObject path = lumivane::bench::MakeGeneratedPath(kPoints, true);
  const lumivane::ViewerSettings settings;
  for (auto _ : state) {
    path.BuildVertexArray(settings);
    benchmark::DoNotOptimize(path.vertices().data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPoints));
  // The array holds three values per vertex, hence the division; the count is taken after the last
  // pass.
  state.counters["vertices"] = static_cast<double>(path.vertices().size() / 3);
}
BENCHMARK(BM_BuildVertexArrayHalfArcs)->Unit(benchmark::kMillisecond);

}  // namespace
