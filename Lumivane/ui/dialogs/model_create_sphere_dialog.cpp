/*
 * Pairs each sphere dialog with the stored values of its form; the shared base does the rest,
 * making the window when DoModal first runs.
 */
#include "Lumivane/ui/dialogs/model_create_sphere_dialog.h"

namespace lumivane {

CModelCreateSphereDialog::CModelCreateSphereDialog(wxWindow* parent)
    : CModelCreateSimpleDialog(SolidDialog::kSphere, StoredSphereValues(SolidDialogForm::kSimple),
                               parent) {}

CModelCreateSphereExDialog::CModelCreateSphereExDialog(wxWindow* parent)
    : CModelCreateDialogOver(SolidDialog::kSphereEx, StoredSphereValues(SolidDialogForm::kExtended),
                             parent) {}

}  // namespace lumivane
