// "オブジェクトを拡大/縮小" (dialog 345): the factors along X, Y and Z and the base point of the
// scale commands, kept for the run (factors 1.0 and base point 0 at program start).
#pragma once

#include "Lumivane/ui/dialogs/model_create_dialog.h"

namespace lumivane {

// Over StoredScalingValues(): OK refuses a factor within 1e-6 of 0 by moving the focus to it
// (no beep); negative factors are accepted.
class CObjectScalingDialog : public CModelCreateDialogOver<ScalingValues> {
 public:
  explicit CObjectScalingDialog(wxWindow* parent = nullptr);
};

}  // namespace lumivane
