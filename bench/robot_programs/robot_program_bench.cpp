// Import of generated 10^6-line robot programs through the dispatcher, one benchmark per family.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/robot_import.h"
#include "bench/robot_programs/generated_program.h"

namespace {

// Gives 500000 moves, a multiple of 20, so the last arc (499998, 499999) is complete.
constexpr std::size_t kLines = 1000000;

using Reader = lumivane::RobotProgramReader;

// Generating and writing the program happen once, outside the timed loop. The process id keeps
// parallel runs apart, and as a prefix it leaves the extension intact for choosing the reader.
void ImportGenerated(benchmark::State& state, const char* family) {
  const std::string bytes = lumivane::bench::MakeRobotProgram(family, kLines);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      (std::to_string(getpid()) + "-" + lumivane::bench::RobotProgramFileName(family));
  // The temporary stream closes at the end of this statement, so the file is flushed before the
  // first import.
  std::ofstream(file, std::ios::binary) << bytes;
  std::size_t points = 0;
  for (auto _ : state) {
    // A fresh vector per iteration stops results from piling up; its destruction is timed too.
    std::vector<lumivane::PathObject> result;
    benchmark::DoNotOptimize(lumivane::ImportRobotProgram(
        file, lumivane::RobotProgramKindForExtension(file), {}, result));
    // Zero points in the report reveals an import that produced nothing.
    points = result.empty() ? 0 : result[0].points.size();
  }
  std::filesystem::remove(file);
  state.counters["points"] = static_cast<double>(points);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLines));
}

BENCHMARK_CAPTURE(ImportGenerated, otc, "otc")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportGenerated, kawasaki, "kawasaki")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportGenerated, denso, "denso")->Unit(benchmark::kMillisecond);

}  // namespace
