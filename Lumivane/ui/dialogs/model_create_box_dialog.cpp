/*
 * Ties the simple and the extended box dialog to stored records that the shared base holds by
 * reference, so accepted values outlast the dialog object.
 */
#include "Lumivane/ui/dialogs/model_create_box_dialog.h"

namespace lumivane {

CModelCreateBoxDialog::CModelCreateBoxDialog(wxWindow* parent)
    : CModelCreateSimpleDialog(SolidDialog::kBox, StoredBoxValues(SolidDialogForm::kSimple),
                               parent) {}

CModelCreateBoxExDialog::CModelCreateBoxExDialog(wxWindow* parent)
    : CModelCreateDialogOver(SolidDialog::kBoxEx, StoredBoxValues(SolidDialogForm::kExtended),
                             parent) {}

}  // namespace lumivane
