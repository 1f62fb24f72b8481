#include "Lumivane/edit/optimise_run.h"

#include "Lumivane/scene/path_object.h"

namespace lumivane {

int PathObjectOptimizer::Optimize(PathObject& path, const OptimizeSettings& settings) {
  // Too short a path is refused before any window shows.
  if (path.points.size() < 4) return 1;
  const std::unique_ptr<OptimizeProgress> progress = makeProgress_ ? makeProgress_() : nullptr;
  return path.Optimize(settings, progress.get());
}

}  // namespace lumivane
