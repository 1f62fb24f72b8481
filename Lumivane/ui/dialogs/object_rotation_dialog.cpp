/*
 * Runs the modal form for a rotation's three angles and centre point. The window is made on the
 * first DoModal and then reused, while the six fields are refilled on every run from the record
 * that LastObjectRotation returns by reference. OnOK writes the fields back to that same record,
 * so an accepted run is what the next one starts from and a cancelled one leaves the record alone.
 */
#include "Lumivane/ui/dialogs/object_rotation_dialog.h"

#include "Lumivane/edit/object_transform_values.h"

namespace lumivane {

CObjectRotationDialog::CObjectRotationDialog(wxWindow* parent) : baseDialog(326, parent) {}

int CObjectRotationDialog::DoModal() {
  if (GetHandle() == nullptr) {
    if (!Create(L"オブジェクトを回転", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
    LayOutNumericDialog(*this,
                        {{kAnglesHeadingId,
                          L" 回転角",
                          {{L"X軸", kAngleXId}, {L"Y軸", kAngleYId}, {L"Z軸", kAngleZId}}},
                         {kCentreHeadingId,
                          L" 回転中心",
                          {{L"X", kCentreXId}, {L"Y", kCentreYId}, {L"Z", kCentreZId}}}},
                        kAngleXId);
  }
  const ObjectRotationValues& last = LastObjectRotation();
  // The first entry is written as std::pair so that the list's element type can be deduced; the
  // plain braces after it then convert to that type.
  for (const auto& [id, value] : {std::pair{kAngleXId, last.angleX},
                                  {kAngleYId, last.angleY},
                                  {kAngleZId, last.angleZ},
                                  {kCentreXId, last.centreX},
                                  {kCentreYId, last.centreY},
                                  {kCentreZId, last.centreZ}}) {
    SetNumericField(*this, id, value);
  }
  return ShowModal();
}

void CObjectRotationDialog::OnOK() {
  ObjectRotationValues& last = LastObjectRotation();
  last.angleX = CommitNumericField(*this, kAngleXId);
  last.angleY = CommitNumericField(*this, kAngleYId);
  last.angleZ = CommitNumericField(*this, kAngleZId);
  last.centreX = CommitNumericField(*this, kCentreXId);
  last.centreY = CommitNumericField(*this, kCentreYId);
  last.centreZ = CommitNumericField(*this, kCentreZId);
  baseDialog::OnOK();
}

}  // namespace lumivane
