// Import of generated 10^6-line robot programs, one benchmark per family, through the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Lumivane/scene/denso_program.h"
#include "Lumivane/scene/kawasaki_program.h"
#include "Lumivane/scene/otc_program.h"
#include "bench/robot_programs/generated_program.h"

namespace {

constexpr std::size_t kLines = 1000000;

using Reader = int (*)(const qorm::filesystem::Path&, lumivane::PathObject&);

void ImportGenerated(benchmark::State& state, const char* family, Reader reader) {
  const std::string bytes = lumivane::bench::MakeRobotProgram(family, kLines);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      (std::to_string(getpid()) + "-" + lumivane::bench::RobotProgramFileName(family));
  std::ofstream(file, std::ios::binary) << bytes;
  std::size_t points = 0;
  for (auto _ : state) {
    lumivane::PathObject path;
    benchmark::DoNotOptimize(reader(qorm::filesystem::Path(file), path));
    points = path.points.size();
  }
  std::filesystem::remove(file);
  state.counters["points"] = static_cast<double>(points);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLines));
}

BENCHMARK_CAPTURE(ImportGenerated, otc, "otc", lumivane::ParseOtcProgram)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportGenerated, kawasaki, "kawasaki", lumivane::ParseKawasakiProgram)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportGenerated, denso, "denso", lumivane::ParseDensoProgram)
    ->Unit(benchmark::kMillisecond);

}  // namespace
