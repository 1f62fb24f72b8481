// Shape delete: every pick deletes the entity under the cursor, or its chain, as one undo step.
#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "libQorm/string/resource_string.h"

namespace lumivane {

// The returned reference is to a function static, so OnPick can write the mode through it and the
// next Begin opens the page with it.
int& CommandShapeDelete::RememberedMode() {
  static int mode = kChainMode;
  return mode;
}

void CommandShapeDelete::Begin(ICommandHost* host) {
  CommandBase::Begin(host);
  ShowChainPage(RememberedMode());
  StartShapePick(PickState::kAllKinds);
  view->PushStatusText(qorm::string::LoadResourceString(kSelectShapePrompt));
}

void CommandShapeDelete::OnPick(PickState& state) {
  const ShapeBase* picked = TakeFirstPick(state);
  // A pick that hits nothing returns before the mode is remembered or an undo step is taken.
  if (picked == nullptr) return;
  CLumivaneDoc& doc = *view->GetDocument();
  RememberedMode() = chainPageMode;
  std::vector<int> picks;
  const int kind = picked->GetKind();
  // Only lines and arcs form chains; an entity of another kind is deleted alone even in chain
  // mode.
  if (chainPageMode == kSingleMode || (kind != kShapeLine && kind != kShapeArc)) {
    picks.push_back(picked->pickId);
  } else {
    qorm::math::Poly3 contour;
    FindChain(*picked, contour, picks);
    chains.polys.push_back(contour);
    view->AddChainPolyline(contour);
    // Redraws at once and waits, so the chain is seen before its entities go.
    view->RedrawNow();
    view->Pause(100);
  }
  // The layer that held the entity is refreshed (another layer may carry its number first).
  const std::wstring layerId = shared_.layerId;
  doc.PushUndoState({});
  for (const int pick : picks) doc.DeleteShapeEntityByPickId(pick);
  view->ClearChainPolylines();
  // A layer that is not found skips the item refresh, but the document's bounds and views are
  // still updated.
  if (ShapeObject* layer = doc.EditShape(layerId)) {
    layer->CalcBoundsBox();
    doc.RefreshItems(nullptr, layer);
  }
  doc.CalcBoundsBox();
  // Comes after the deletions because picks holds the ids collected before them.
  doc.RenumberShapeEntities();
  for (const int hint : {7, 8, 12}) doc.UpdateViewsWithHint(hint);
}

void CommandShapeDelete::OnSubCommand(int code, int param) {
  CommandBase::OnSubCommand(code, param);
  count = static_cast<int>(chains.polys.size());
  view->PushStatusText(qorm::string::LoadResourceString(kSelectShapePrompt));
}

}  // namespace lumivane
