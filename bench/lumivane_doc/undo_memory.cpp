// Time per PushUndoState and resident memory after 30 pushes on a large scene (a 2M-facet
// model and a 10^6-point path), one small path edited per push, beside one full copy of the
// scene as a snapshot without sharing would take it.
//
//   doc-undo-memory [facets] [points]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "Lumivane/doc/lumivane_doc.h"
#include "bench/lumivane_scene/generated_path.h"

namespace {

// The process's resident memory in MiB (VmRSS of /proc/self/status).
double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return 0.0;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

lumivane::ModelObject MakeModel(std::size_t facets) {
  lumivane::ModelObject model;
  model.uuID = L"model";
  model.facets.resize(facets);
  for (std::size_t i = 0; i < facets; ++i) {
    const auto f = static_cast<float>(i % 1000);
    model.facets[i].vertex = {{{f, 0.0f, 0.0f}, {f + 1.0f, 0.0f, 0.0f}, {f, 1.0f, 1.0f}}};
    model.facets[i].CalcNormal();
  }
  model.CalcBoundsBox();
  return model;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t facets = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000000;
  const std::size_t points = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1000000;
  using Clock = std::chrono::steady_clock;

  lumivane::CLumivaneDoc doc;
  doc.AppendModel(MakeModel(facets));
  lumivane::PathObject big = lumivane::bench::MakeGeneratedPath(points, false);
  big.uuID = L"big";
  big.CalcBoundsBox();
  doc.AppendPath(std::move(big));
  lumivane::PathObject small = lumivane::bench::MakeGeneratedPath(100, false);
  small.uuID = L"small";
  doc.AppendPath(std::move(small));
  const double scene_mib = ResidentMiB();

  const auto start = Clock::now();
  for (int n = 0; n < 30; ++n) {
    doc.PushUndoState({n, {}});
    lumivane::PathObject* edited = doc.EditPath(L"small");
    edited->points[static_cast<std::size_t>(n)].position.z() += 1.0;
  }
  const double push_seconds = Seconds(Clock::now() - start) / 30.0;
  const double after_pushes_mib = ResidentMiB();

  // One full copy of every object, as each snapshot of an unshared history would hold.
  const auto copy_start = Clock::now();
  const lumivane::ModelObject model_copy = *doc.GetModels()[0].object;
  std::vector<lumivane::PathObject> path_copies;
  for (const auto& held : doc.GetPaths()) path_copies.push_back(*held.object);
  const double copy_seconds = Seconds(Clock::now() - copy_start);
  const double after_copy_mib = ResidentMiB();

  std::printf("scene: %zu facets, %zu path points; resident %.1f MiB\n", facets, points,
              scene_mib);
  std::printf("PushUndoState + edit of a 100-point path: %.3f ms per push\n",
              push_seconds * 1000.0);
  std::printf("resident after 30 pushes: %.1f MiB (+%.1f MiB)\n", after_pushes_mib,
              after_pushes_mib - scene_mib);
  std::printf("one full copy of the scene: %.1f ms, +%.1f MiB (30 such snapshots: ~%.0f MiB)\n",
              copy_seconds * 1000.0, after_copy_mib - after_pushes_mib,
              30.0 * (after_copy_mib - after_pushes_mib));
  return model_copy.facets.size() == facets && path_copies.size() == 2 ? 0 : 1;
}
