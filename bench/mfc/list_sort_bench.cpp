// Sorting the rows of a virtual list of path points by a coordinate, through an owner's
// comparison function that looks the points up by the rows' data values.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "libQorm/mfc/controls/list_rows.h"

namespace {

// The owner's records: one X coordinate per path point, in a fixed pseudo-random order.
std::vector<double> MakePoints(int count) {
  std::mt19937 random(42);
  std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
  std::vector<double> x(static_cast<size_t>(count));
  for (double& value : x) value = coordinate(random);
  return x;
}

void SortRowsByCoordinate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<double> x = MakePoints(count);
  for (auto _ : state) {
    state.PauseTiming();
    qorm::mfc::ListRows rows;
    rows.Resize(count);  // data value = point index
    state.ResumeTiming();
    rows.Sort([&](std::intptr_t a, std::intptr_t b) {
      const double xa = x[static_cast<size_t>(a)];
      const double xb = x[static_cast<size_t>(b)];
      return xa < xb ? -1 : xa > xb ? 1 : 0;
    });
    benchmark::DoNotOptimize(rows.Data(0));
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(SortRowsByCoordinate)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
