// The parametric solid commands: the dialogs through SolidDialogs, then one new model.
#include "Lumivane/doc/commands/command_parametric.h"

#include "Lumivane/doc/commands/solid_dialogs.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/pane_sink.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/scene/model_tessellation.h"
#include "libQorm/platform/guid_text.h"

namespace lumivane {

std::wstring CommandParameterModeling::GetName() const {
  return std::wstring(L"パラメータモデル ") + DefaultSolidName(kind_);
}

void CommandParameterModeling::Begin(ICommandHost* host) {
  CommandBase::Begin(host);
  SolidDialogs* dialogs = GetSolidDialogs();
  SolidDialogForm form = SolidDialogForm::kSimple;
  // With no dialogs installed the command behaves as if cancelled: RunSimple is not called and no
  // solid is added. kDetails can come only from RunSimple, so dialogs is not null when RunExtended
  // is called below.
  switch (dialogs != nullptr ? dialogs->RunSimple(kind_) : SimpleDialogResult::kCancel) {
    case SimpleDialogResult::kOk:
      CreateSolid(form);
      break;
    case SimpleDialogResult::kCancel:
      break;
    case SimpleDialogResult::kDetails:
      form = SolidDialogForm::kExtended;
      if (dialogs->RunExtended(kind_)) CreateSolid(form);
      break;
  }
  End();
}

void CommandParameterModeling::CreateSolid(SolidDialogForm form) {
  CLumivaneDoc* doc = view->GetDocument();
  if (doc == nullptr) return;
  ModelObject model;
  // Assigns the ModelBase part only; whatever ModelObject adds keeps its initial state until the
  // later steps fill it.
  static_cast<ModelBase&>(model) = StoredModelParameters(kind_, form);
  // The name comes from the extended dialog's record even when form is kSimple.
  model.name = SolidModelName(kind_);
  model.uuID = qorm::mfc::NewGuidText();
  // Built before the snapshot: values the tessellation refuses must not leave an empty model
  // and an undo step behind.
  view->SetWaitCursor(true);
  const bool built = BuildParametricModelFacets(model, GetViewerProfile().user.SceneSettings());
  view->SetWaitCursor(false);
  if (!built) {
    view->ShowWarning(kSolidBuildFailedMessage);
    return;
  }
  // Bounds and drawing arrays are made while the model is still local, so the document receives a
  // finished one.
  model.CalcBoundsBox();
  model.BuildVertexArrays();
  // Taken before AppendModel, so the recorded state does not yet hold the new solid.
  doc->PushUndoState({}, true);
  // The model is moved from here, so the item below is made from the stored object.
  const ModelObject& stored = doc->AppendModel(std::move(model));
  doc->SetModifiedFlag();
  doc->AddModelItem(MakeModelItemInfo(stored), true);
  doc->CalcBoundsBox();
  for (const int hint : {5, 8, 13}) doc->UpdateViewsWithHint(hint);
}

}  // namespace lumivane
