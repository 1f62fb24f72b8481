/*
 * Selects the layout and the stored record for each cylinder dialog; the base class holds that
 * record by reference, so OK writes straight into it.
 */
#include "Lumivane/ui/dialogs/model_create_cylinder_dialog.h"

namespace lumivane {

CModelCreateCylinderDialog::CModelCreateCylinderDialog(wxWindow* parent)
    : CModelCreateSimpleDialog(SolidDialog::kCylinder,
                               StoredCylinderValues(SolidDialogForm::kSimple), parent) {}

CModelCreateCylinderExDialog::CModelCreateCylinderExDialog(wxWindow* parent)
    : CModelCreateDialogOver(SolidDialog::kCylinderEx,
                             StoredCylinderValues(SolidDialogForm::kExtended), parent) {}

}  // namespace lumivane
