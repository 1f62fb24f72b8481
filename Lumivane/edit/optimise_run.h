// The object pane's optimiser: PathObject::Optimize with the progress the program shows.
#pragma once

#include <functional>
#include <memory>

#include "Lumivane/doc/object_edit_dialogs.h"
#include "Lumivane/scene/path_optimize.h"

namespace lumivane {

class PathObjectOptimizer : public PathOptimizer {
 public:
  // Makes the progress of one path's run (its window opens on the first text and closes
  // when the object goes); an empty factory, or a null progress, runs without one.
  using ProgressFactory = std::function<std::unique_ptr<OptimizeProgress>()>;

  explicit PathObjectOptimizer(ProgressFactory makeProgress = {})
      : makeProgress_(std::move(makeProgress)) {}

  int Optimize(PathObject& path, const OptimizeSettings& settings) override;

 private:
  ProgressFactory makeProgress_;
};

}  // namespace lumivane
