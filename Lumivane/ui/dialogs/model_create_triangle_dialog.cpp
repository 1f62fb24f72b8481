/*
 * Hands the shared base a dialog kind and a stored record for each triangle dialog; construction
 * makes no controls, since DoModal builds them.
 */
#include "Lumivane/ui/dialogs/model_create_triangle_dialog.h"

namespace lumivane {

CModelCreateTriangleDialog::CModelCreateTriangleDialog(wxWindow* parent)
    : CModelCreateSimpleDialog(SolidDialog::kTriangle,
                               StoredTriangleValues(SolidDialogForm::kSimple), parent) {}

CModelCreateTriangleExDialog::CModelCreateTriangleExDialog(wxWindow* parent)
    : CModelCreateDialogOver(SolidDialog::kTriangleEx,
                             StoredTriangleValues(SolidDialogForm::kExtended), parent) {}

}  // namespace lumivane
