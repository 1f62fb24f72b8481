/*
 * Turns picked contours into solid models, the first contour being the outline and the later ones
 * its holes. Picking fills `chains`; the first Execute then opens the parameter page, and the
 * second builds the models, adds them to the document and starts picking again. `count` tells
 * these stages apart: it holds the number of contours while picking and 1001 while the page is
 * shown. The pick numbers are not kept, and the picked entities stay in the document.
 */
#include "Lumivane/doc/commands/command_extrude.h"

#include "Lumivane/doc/commands/extrude_models.h"
#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/pane_sink.h"
#include "libQorm/string/format.h"
#include "libQorm/string/resource_string.h"

namespace lumivane {

using qorm::math::Poly;
using qorm::math::PolyArray;

namespace {

constexpr wchar_t kOutlineStage[] = L"  （外側輪郭形状）";

}  // namespace

ExtrudeParameters& CommandExtrude::Parameters() {
  static ExtrudeParameters parameters;
  return parameters;
}

void CommandExtrude::Reset() {
  ResetContourPick();
}

void CommandExtrude::Begin(ICommandHost* host) {
  BeginContourPick(host, kOutlineStage);
}

void CommandExtrude::PushStagePrompt() {
  // With the outline picked, count is 1 and the prompt asks for hole 1, so no offset is needed.
  PushPrompt(count == 0 ? std::wstring(kOutlineStage)
                        : qorm::string::FormatText(L"  （穴形状 %d）", count));
}

void CommandExtrude::OnPick(PickState& state) {
  qorm::math::Poly3 contour;
  std::vector<int> picks;
  if (!PickContour(state, contour, picks)) return;
  contour.Close();
  // A contour counts as picked already also when it runs the other way.
  const int orientation = Poly(contour).GetOrientation();
  for (const auto& chain : chains.polys) {
    // A copy is turned for the comparison, so the stored chain keeps the direction it was picked
    // in.
    qorm::math::Poly3 turned = chain;
    if (Poly(turned).GetOrientation() != orientation) turned.Reverse();
    if (turned.IsSame(contour)) {
      view->Beep(BeepKind::kWarning);
      return;
    }
  }
  chains.polys.push_back(contour);
  view->AddChainPolyline(contour);
  view->RedrawNow();
  ++count;
  PushStagePrompt();
}

void CommandExtrude::OnSubCommand(int code, int param) {
  CommandBase::OnSubCommand(code, param);
  // Taken from the chains themselves, so the prompt matches what is left after a drop.
  count = static_cast<int>(chains.polys.size());
  PushStagePrompt();
}

void CommandExtrude::Execute() {
  if (view == nullptr) return;
  if (count < 1000) {
    // The page opens with the height of the entity picked last.
    if (!chains.polys.empty()) parameterPage.startZ = shared_.z;
    OpenParameterPage(kExtrudePageId);
    return;
  }
  ICommandHost* host = view;
  host->CloseCommandSheet();
  Compute();
  Reset();
  Begin(host);
}

void CommandExtrude::Compute() {
  CLumivaneDoc* doc = view->GetDocument();
  // Leaves before the wait cursor and status text are set, so there is nothing to restore.
  if (doc == nullptr) return;
  view->SetWaitCursor(true);
  view->PushStatusText(L"Creating Models...");
  PolyArray outlines;
  PolyArray holes;
  // Only the first chain finds `outlines` empty: three chains give one outline and two holes.
  for (const auto& chain : chains.polys) {
    (outlines.polys.empty() ? outlines : holes).polys.emplace_back(chain);
  }
  std::vector<ModelObject> models = BuildExtrudeModels(
      outlines, holes, ExtrudeSpanOf(parameterPage.startZ, parameterPage.thickness),
      GetPolyOperations());
  // The snapshot is taken even when no outline could be triangulated.
  doc->PushUndoState({});
  for (ModelObject& model : models) {
    // `model` is moved from here, so the item below is described from the stored object.
    const ModelObject& stored = doc->AppendModel(std::move(model));
    doc->AddModelItem(MakeModelItemInfo(stored), true);
  }
  // Done once after the loop, so the bounds take in all new models before the views are told to
  // update.
  doc->CalcBoundsBox();
  for (const int hint : {5, 8, 12}) doc->UpdateViewsWithHint(hint);
  view->PopStatusText();
  view->SetWaitCursor(false);
}

}  // namespace lumivane
