/*
 * Answers the object pane's edit commands by running one modal dialog per request. Move, rotation
 * and scaling read their result from values kept outside the dialog once OK is pressed, while the
 * property dialogs work on a copy held in the dialog itself. The solid dialogs combine both: the
 * model's parameters are written to stored values first, and converted back after OK. In all cases
 * a cancel leaves the caller's values as they were.
 */
#include "Lumivane/ui/viewer_edit_dialogs.h"

#include "Lumivane/doc/pane/object_pane.h"
#include "Lumivane/edit/object_transform_values.h"
#include "Lumivane/ui/dialogs/model_create_box_dialog.h"
#include "Lumivane/ui/dialogs/model_create_cylinder_dialog.h"
#include "Lumivane/ui/dialogs/model_create_sphere_dialog.h"
#include "Lumivane/ui/dialogs/model_create_triangle_dialog.h"
#include "Lumivane/ui/dialogs/object_move_dialog.h"
#include "Lumivane/ui/dialogs/object_property_dialog.h"
#include "Lumivane/ui/dialogs/object_rotation_dialog.h"
#include "Lumivane/ui/dialogs/object_scaling_dialog.h"

namespace lumivane {

namespace {

// Runs a property dialog on a copy of `values`; OK copies the edited values back.
template <class Dialog, class Values>
bool EditProperties(wxWindow* owner, Values& values) {
  Dialog dialog(owner);
  dialog.values = values;
  if (dialog.DoModal() != wxID_OK) return false;
  values = dialog.values;
  return true;
}

// Runs the extended dialog `Dialog` of `kind` over `stored` preset from `values`; OK gives the
// accepted values back.
template <class Dialog, class Values>
bool EditSolid(wxWindow* owner, SolidKind kind, Values& stored, ModelParameters& values) {
  // The dialog is not handed `stored` or `values`, so the presets must be in the stored values
  // before it is constructed. They stay there after a cancel; only `values` is left alone.
  FromModelParameters(values.parameters, stored);
  stored.name = values.name;
  Dialog dialog(owner);
  if (dialog.DoModal() != wxID_OK) return false;
  values.parameters = ToModelParameters(stored);
  values.name = SolidModelName(kind);
  return true;
}

}  // namespace

// Ids not listed here are left to the base class. An id added to this list needs a matching
// override below.
bool CViewerEditDialogs::Provides(int id) const {
  return id == pane_cmd::kProperties || id == pane_cmd::kMove || id == pane_cmd::kRotate ||
         id == pane_cmd::kScale || id == pane_cmd::kModelParameters || CObjectDialogs::Provides(id);
}

std::optional<qorm::math::Size3> CViewerEditDialogs::AskMoveOffset() {
  CObjectMoveDialog dialog(owner_);
  if (dialog.DoModal() != wxID_OK) return std::nullopt;
  // Read only after OK: the accepted offset is taken from the last move values, not from the
  // dialog object.
  const ObjectMoveValues& last = LastObjectMove();
  return qorm::math::Size3(last.x, last.y, last.z);
}

std::optional<RotationRequest> CViewerEditDialogs::AskRotation() {
  CObjectRotationDialog dialog(owner_);
  if (dialog.DoModal() != wxID_OK) return std::nullopt;
  const ObjectRotationValues& last = LastObjectRotation();
  // The centre of rotation goes first and the angles about the three axes second.
  return RotationRequest{qorm::math::Point3(last.centreX, last.centreY, last.centreZ),
                         qorm::math::Size3(last.angleX, last.angleY, last.angleZ)};
}

std::optional<ScalingRequest> CViewerEditDialogs::AskScaling() {
  CObjectScalingDialog dialog(owner_);
  if (dialog.DoModal() != wxID_OK) return std::nullopt;
  return ToScalingRequest(StoredScalingValues());
}

// The dialog class and the value type must fit each other, since the template assigns `values` to
// the dialog's member of that name and back.
bool CViewerEditDialogs::EditPathProperties(PathProperties& values) {
  return EditProperties<CObjectPathPropertyDialog>(owner_, values);
}

bool CViewerEditDialogs::EditModelProperties(ModelProperties& values) {
  return EditProperties<CObjectModelPropertyDialog>(owner_, values);
}

bool CViewerEditDialogs::EditToolProperties(ToolProperties& values) {
  return EditProperties<CObjectToolPropertyDialog>(owner_, values);
}

bool CViewerEditDialogs::EditModelParameters(ModelParameters& values) {
  // Each case asks for the stored values of the extended form, to go with the Ex dialog it opens.
  constexpr SolidDialogForm kEx = SolidDialogForm::kExtended;
  // The type picks three things that must agree: the dialog, the solid kind and the stored values.
  // A box, for example, takes CModelCreateBoxExDialog, SolidKind::kBox and StoredBoxValues.
  switch (values.parameters.type) {
    case kModelBox:
      return EditSolid<CModelCreateBoxExDialog>(owner_, SolidKind::kBox, StoredBoxValues(kEx),
                                                values);
    case kModelCylinder:
      return EditSolid<CModelCreateCylinderExDialog>(owner_, SolidKind::kCylinder,
                                                     StoredCylinderValues(kEx), values);
    case kModelSphere:
      return EditSolid<CModelCreateSphereExDialog>(owner_, SolidKind::kSphere,
                                                   StoredSphereValues(kEx), values);
    case kModelTriangle:
      return EditSolid<CModelCreateTriangleExDialog>(owner_, SolidKind::kTriangle,
                                                     StoredTriangleValues(kEx), values);
    // Other model types open no dialog and give the same false as a cancel, with `values`
    // untouched.
    default:
      return false;
  }
}

}  // namespace lumivane
