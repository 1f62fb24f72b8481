/*
 * Connects the object pane's edit commands to their modal dialogs. Property dialogs work on a copy
 * of the caller's values, while move and rotate read the shared last-used record that the dialog's
 * OnOK has just written. Cancel comes back as false or an empty optional.
 */
#include "Lumivane/app/viewer_edit_dialogs.h"

#include "Lumivane/app/object_move_dialog.h"
#include "Lumivane/app/object_pane.h"
#include "Lumivane/app/object_property_dialog.h"
#include "Lumivane/app/object_rotation_dialog.h"
#include "Lumivane/edit/object_transform_values.h"

namespace lumivane {

namespace {

// Runs a property dialog on a copy of `values`; OK copies the edited values back.
template <class Dialog, class Values>
bool EditProperties(wxWindow* owner, Values& values) {
  Dialog dialog(owner);
  dialog.values = values;
  // Leaving here keeps `values` untouched, because the edits were made in the dialog's own copy.
  if (dialog.DoModal() != wxID_OK) return false;
  values = dialog.values;
  return true;
}

}  // namespace

// Adds three commands to those of the base class. An id must be listed here as well as having its
// dialog overridden, since the pane keeps commands that are not provided disabled.
bool CViewerEditDialogs::Provides(int id) const {
  return id == pane_cmd::kProperties || id == pane_cmd::kMove || id == pane_cmd::kRotate ||
         CObjectDialogs::Provides(id);
}

std::optional<qorm::math::Size3> CViewerEditDialogs::AskMoveOffset() {
  CObjectMoveDialog dialog(owner_);
  if (dialog.DoModal() != wxID_OK) return std::nullopt;
  const ObjectMoveValues& last = LastObjectMove();
  return qorm::math::Size3(last.x, last.y, last.z);
}

std::optional<RotationRequest> CViewerEditDialogs::AskRotation() {
  CObjectRotationDialog dialog(owner_);
  if (dialog.DoModal() != wxID_OK) return std::nullopt;
  const ObjectRotationValues& last = LastObjectRotation();
  // The centre goes first and the angles second, the reverse of their order in the dialog.
  return RotationRequest{qorm::math::Point3(last.centreX, last.centreY, last.centreZ),
                         qorm::math::Size3(last.angleX, last.angleY, last.angleZ)};
}

bool CViewerEditDialogs::EditPathProperties(PathProperties& values) {
  return EditProperties<CObjectPathPropertyDialog>(owner_, values);
}

bool CViewerEditDialogs::EditModelProperties(ModelProperties& values) {
  return EditProperties<CObjectModelPropertyDialog>(owner_, values);
}

bool CViewerEditDialogs::EditToolProperties(ToolProperties& values) {
  return EditProperties<CObjectToolPropertyDialog>(owner_, values);
}

}  // namespace lumivane
