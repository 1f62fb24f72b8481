/*
 * Runs the move dialog over one shared last offset: DoModal fills the fields from it and OK
 * replaces it, so Cancel leaves it unchanged.
 */
#include "Lumivane/ui/dialogs/object_move_dialog.h"

#include "Lumivane/edit/object_transform_values.h"

namespace lumivane {

CObjectMoveDialog::CObjectMoveDialog(wxWindow* parent) : baseDialog(323, parent) {}

int CObjectMoveDialog::DoModal() {
  if (GetHandle() == nullptr) {
    if (!Create(L"オブジェクトを移動", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
    LayOutNumericDialog(
        *this, {{kHeadingId, L" 移動量", {{L"X", kXId}, {L"Y", kYId}, {L"Z", kZId}}}}, kXId);
  }
  // Refilled on each run, so text typed before a Cancel does not come back.
  const ObjectMoveValues& last = LastObjectMove();
  SetNumericField(*this, kXId, last.x);
  SetNumericField(*this, kYId, last.y);
  SetNumericField(*this, kZId, last.z);
  return ShowModal();
}

void CObjectMoveDialog::OnOK() {
  LastObjectMove() = {CommitNumericField(*this, kXId), CommitNumericField(*this, kYId),
                      CommitNumericField(*this, kZId)};
  baseDialog::OnOK();
}

}  // namespace lumivane
