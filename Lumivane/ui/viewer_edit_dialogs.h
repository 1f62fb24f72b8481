// The object pane's editing dialogs as the viewer's windows show them.
#pragma once

#include "Lumivane/ui/dialogs/object_dialogs.h"

class wxWindow;

namespace lumivane {

// The property, move, rotate, scale and model-parameter dialogs, with the optimiser's dialogs
// of CObjectDialogs.
class CViewerEditDialogs : public CObjectDialogs {
 public:
  // `owner` owns the dialogs (null: none); it must outlive this object's calls.
  explicit CViewerEditDialogs(wxWindow* owner) : CObjectDialogs(owner), owner_(owner) {}

  bool Provides(int id) const override;
  // The last accepted offset or rotation of the run is offered again.
  std::optional<qorm::math::Size3> AskMoveOffset() override;
  std::optional<RotationRequest> AskRotation() override;
  // The scaling dialog over the run's last factors and base point.
  std::optional<ScalingRequest> AskScaling() override;
  bool EditPathProperties(PathProperties& values) override;
  bool EditModelProperties(ModelProperties& values) override;
  bool EditToolProperties(ToolProperties& values) override;
  // The extended creation dialog of the model's type (1 to 4; false for any other), over the
  // model's name and parameters, which become that dialog's stored values; OK gives back the
  // accepted parameters and the name (the type's default name when it was left empty).
  bool EditModelParameters(ModelParameters& values) override;

 private:
  wxWindow* owner_;
};

}  // namespace lumivane
