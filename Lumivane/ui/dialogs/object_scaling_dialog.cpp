/*
 * Binds the shared value-dialog template to the scaling form and its stored values.
 */
#include "Lumivane/ui/dialogs/object_scaling_dialog.h"

namespace lumivane {

CObjectScalingDialog::CObjectScalingDialog(wxWindow* parent)
    : CModelCreateDialogOver(SolidDialog::kScaling, StoredScalingValues(), parent) {}

}  // namespace lumivane
