// The object pane's editing dialogs in the program, as far as they are built.
#pragma once

#include "Lumivane/app/object_edit_dialogs.h"

class wxWindow;

namespace lumivane {

// Shows the pane's modal dialogs over `owner`. Commands whose dialog is not provided here
// stay disabled in the pane.
class CObjectDialogs : public ObjectEditDialogs {
 public:
  explicit CObjectDialogs(wxWindow* owner) : owner_(owner) {}

  bool Provides(int id) const override;
  std::optional<qorm::math::Size3> AskMoveOffset() override { return std::nullopt; }
  std::optional<RotationRequest> AskRotation() override { return std::nullopt; }
  std::optional<ScalingRequest> AskScaling() override { return std::nullopt; }
  bool EditPathProperties(PathProperties&) override { return false; }
  bool EditModelProperties(ModelProperties&) override { return false; }
  bool EditToolProperties(ToolProperties&) override { return false; }
  bool EditModelParameters(ModelParameters&) override { return false; }
  std::optional<OptimizeSettings> AskOptimizeSettings() override;
  void ShowOptimizeResult(int before, int after) override;

 private:
  wxWindow* owner_;
};

}  // namespace lumivane
