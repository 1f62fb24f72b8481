// The object pane's editing dialogs as the viewer's windows show them.
#pragma once

#include "Lumivane/app/object_dialogs.h"

class wxWindow;

namespace lumivane {

// The property, move and rotate dialogs, with the optimiser's dialogs of CObjectDialogs; the
// other commands' dialogs are not provided here.
class CViewerEditDialogs : public CObjectDialogs {
 public:
  // `owner` owns the dialogs (null: none); it must outlive this object's calls.
  explicit CViewerEditDialogs(wxWindow* owner) : CObjectDialogs(owner), owner_(owner) {}

  bool Provides(int id) const override;
  // The last accepted offset or rotation of the run is offered again.
  std::optional<qorm::math::Size3> AskMoveOffset() override;
  std::optional<RotationRequest> AskRotation() override;
  bool EditPathProperties(PathProperties& values) override;
  bool EditModelProperties(ModelProperties& values) override;
  bool EditToolProperties(ToolProperties& values) override;

 private:
  wxWindow* owner_;
};

}  // namespace lumivane
