// The tessellation of a parametric sphere of diameter 1000 at the finest chord tolerance the
// settings allow (0.01): the time of one build and the facets it gives.
#include <benchmark/benchmark.h>

#include "Lumivane/scene/model_tessellation.h"

namespace {

void BM_Sphere1000AtTolerance001(benchmark::State& state) {
  lumivane::ViewerSettings settings;
  settings.ModelingToleranceArc = 0.01;
  lumivane::ModelObject model;
  model.type = lumivane::kModelSphere;
  model.sphere.PCD = 1000;
  for (auto _ : state) {
    if (!lumivane::BuildParametricModelFacets(model, settings)) {
      state.SkipWithError("the sphere was refused");
      return;
    }
    benchmark::DoNotOptimize(model.facets.data());
  }
  state.counters["facets"] = static_cast<double>(model.facets.size());
}
BENCHMARK(BM_Sphere1000AtTolerance001)->Unit(benchmark::kMillisecond);

}  // namespace
