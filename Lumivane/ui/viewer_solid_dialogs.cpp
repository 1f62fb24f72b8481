/*
 * Shows the creation dialog that fits a solid kind and reports how it ended. Two templates hold
 * the shared steps, and the switches only pick the dialog class. The owner window is asked for
 * anew at each run, so it may change between commands. InstallViewerSolidDialogs must run before
 * commands can reach these dialogs.
 */
#include "Lumivane/ui/viewer_solid_dialogs.h"

#include <memory>

#include "Lumivane/ui/dialogs/model_create_box_dialog.h"
#include "Lumivane/ui/dialogs/model_create_cylinder_dialog.h"
#include "Lumivane/ui/dialogs/model_create_sphere_dialog.h"
#include "Lumivane/ui/dialogs/model_create_triangle_dialog.h"

namespace lumivane {

namespace {

template <class Dialog>
SimpleDialogResult RunSimpleDialog(wxWindow* owner) {
  // The dialog lives until the outcome is read, since its state holds what the user chose.
  Dialog dialog(owner);
  const bool ok = dialog.DoModal() == wxID_OK;
  return dialog.state.Outcome(ok);
}

template <class Dialog>
bool RunExDialog(wxWindow* owner) {
  Dialog dialog(owner);
  return dialog.DoModal() == wxID_OK;
}

}  // namespace

SimpleDialogResult CViewerSolidDialogs::RunSimple(SolidKind kind) {
  wxWindow* owner = owner_ ? owner_() : nullptr;
  switch (kind) {
    case SolidKind::kBox:
      return RunSimpleDialog<CModelCreateBoxDialog>(owner);
    case SolidKind::kCylinder:
      return RunSimpleDialog<CModelCreateCylinderDialog>(owner);
    case SolidKind::kSphere:
      return RunSimpleDialog<CModelCreateSphereDialog>(owner);
    case SolidKind::kTriangle:
      return RunSimpleDialog<CModelCreateTriangleDialog>(owner);
  }
  // Reached only by a value outside the four kinds, which counts as a cancel.
  return SimpleDialogResult::kCancel;
}

bool CViewerSolidDialogs::RunExtended(SolidKind kind) {
  wxWindow* owner = owner_ ? owner_() : nullptr;
  switch (kind) {
    case SolidKind::kBox:
      return RunExDialog<CModelCreateBoxExDialog>(owner);
    case SolidKind::kCylinder:
      return RunExDialog<CModelCreateCylinderExDialog>(owner);
    case SolidKind::kSphere:
      return RunExDialog<CModelCreateSphereExDialog>(owner);
    case SolidKind::kTriangle:
      return RunExDialog<CModelCreateTriangleExDialog>(owner);
  }
  return false;
}

void InstallViewerSolidDialogs(std::function<wxWindow*()> owner) {
  static std::unique_ptr<CViewerSolidDialogs> installed;
  auto next = std::make_unique<CViewerSolidDialogs>(std::move(owner));
  // The new object is registered before the old one is destroyed by the assignment below, so the
  // registered pointer does not dangle in between.
  SetSolidDialogs(next.get());
  installed = std::move(next);
}

}  // namespace lumivane
