/*
 * Holds what the contour commands share: picking chains of entities, editing the list of chains,
 * and writing polygon results back into the document. A pick goes through TakeFirstPick, which
 * records attributes, height and layer, and then through FindChain, which follows the joined
 * entities. PreparedChains turns the kept chains into polygons, and EnterResult stores the outcome
 * with the recorded attributes and height. Pick ids stay tied to one shape generation, so
 * PicksStillValid compares generations before they are used again. The polygon operations sit
 * behind a replaceable object.
 */
#include "Lumivane/doc/commands/command_base.h"

#include <set>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/scene/shape_object.h"
#include "libQorm/string/resource_string.h"

namespace lumivane {

using qorm::math::Poly;
using qorm::math::PolyArray;

// --- The polygon operations ---

int PolyOperations::Difference(const Poly& base, const PolyArray& tools, PolyArray& out) {
  return base.Difference(tools, out);
}

int PolyOperations::Intersection(const Poly& base, const PolyArray& tools, PolyArray& out) {
  return base.Intersection(tools, out);
}

void PolyOperations::UnionAll(PolyArray& polys) {
  polys.UnionAll();
}

void PolyOperations::CombineWith(PolyArray& outlines, const PolyArray& holes, PolyArray& out) {
  outlines.CombineWith(holes, out);
}

int PolyOperations::Offset(const Poly& poly, double distance, PolyArray& out, int joinType,
                           double miterLimit) {
  return poly.Offset(distance, out, joinType, miterLimit);
}

namespace {

// Not owned: whoever sets it must keep it alive until it is replaced or set back to null, which
// brings the library's operations back.
PolyOperations* g_operations = nullptr;

}  // namespace

PolyOperations& GetPolyOperations() {
  static PolyOperations library;
  return g_operations != nullptr ? *g_operations : library;
}

void SetPolyOperations(PolyOperations* operations) {
  g_operations = operations;
}

// --- Results as entities ---

void AddPolyToShapeObject(double z, ShapeObject& layer, const Poly& poly,
                          const DrawingAttributes& attributes) {
  // Each vertex closes the segment begun by the one before it, so three vertices give two
  // entities, and an empty or single-vertex polygon gives none. A closing segment appears only if
  // the last vertex repeats the first position.
  const qorm::math::Vertex* previous = nullptr;
  for (const qorm::math::Vertex& v : poly.vertices) {
    if (previous != nullptr) {
      const qorm::math::Point& from = previous->position;
      if (v.IsArc()) {
        const qorm::math::Arc arc(*previous, v);
        ShapeArc entity;
        entity.centre = Point3(arc.centre.x, arc.centre.y, z);
        entity.radius = arc.radius;
        entity.startAngle = arc.startAngle;
        entity.endAngle = arc.endAngle;
        entity.normal = Eigen::Vector3d(0, 0, 1);
        // Assigns just the attribute part of the entity, leaving the geometry set above alone.
        static_cast<DrawingAttributes&>(entity) = attributes;
        layer.entities.emplace_back(std::move(entity));
      } else {
        ShapeLine entity(Point3(from.x, from.y, z), Point3(v.position.x, v.position.y, z));
        static_cast<DrawingAttributes&>(entity) = attributes;
        layer.entities.emplace_back(std::move(entity));
      }
    }
    previous = &v;
  }
}

// --- CommandBase ---

void CommandBase::Reset() {
  // Drops the counter, points and chains but not `shared_`, so the attributes, height and layer of
  // the last pick survive.
  count = 0;
  points = qorm::math::Point3Array();
  chains.polys.clear();
}

void CommandBase::Begin(ICommandHost* host) {
  view = host;
  if (view != nullptr) view->ClearChainPolylines();
  shared_.entityLists.clear();
}

void CommandBase::End() {
  if (view != nullptr) {
    view->EndCommandState();
    view->Redraw();
  }
  // Runs even without a view, so the command's state is cleared in either case.
  Reset();
}

void CommandBase::OnPick(PickState&) {}

// Code 1 reverses the last chain, 2 reverses all of them, 3 removes the last and 4 removes all
// after a question. Other codes are ignored.
void CommandBase::OnSubCommand(int code, int) {
  bool changed = false;
  switch (code) {
    case 1:
      if (!chains.polys.empty()) {
        chains.polys.back().Reverse();
        changed = true;
      }
      break;
    case 2:
      for (auto& chain : chains.polys) chain.Reverse();
      changed = !chains.polys.empty();
      break;
    case 3:
      if (!chains.polys.empty()) {
        chains.polys.pop_back();
        changed = true;
      }
      break;
    case 4:
      if (view != nullptr && view->AskYesNo(kDeselectAllQuestion)) {
        chains.polys.clear();
        view->ClearChainPolylines();
        view->Redraw();
      }
      // Code 4 has already updated the view, or the user declined, so the redraw below is skipped.
      return;
    default:
      return;
  }
  if (!changed || view == nullptr) return;
  // The displayed polylines are rebuilt from `chains`, which keeps their order and direction in
  // step with it.
  view->ClearChainPolylines();
  for (const auto& chain : chains.polys) view->AddChainPolyline(chain);
  view->Redraw();
}

void CommandBase::ShowChainPage(int mode) {
  chainPageMode = mode;
  ShowPages({kChainPageId});
}

void CommandBase::ShowPages(const std::vector<int>& pageIds) {
  if (view != nullptr) view->ShowPages(pageIds, false);
}

void CommandBase::StartShapePick(int kindMask) {
  if (view == nullptr) return;
  if (view->PickMode() != 0) view->ResetSelection(true);
  view->SetShapePick(kindMask);
  view->PushStatusText(qorm::string::LoadResourceString(kSelectShapePrompt));
}

void CommandBase::FindChain(const ShapeBase& entity, qorm::math::Poly3& contour,
                            std::vector<int>& picks) {
  // Emptied before the document check, so without a document the caller gets no ids rather than
  // those of an earlier pick.
  picks.clear();
  CLumivaneDoc* doc = view != nullptr ? view->GetDocument() : nullptr;
  if (doc == nullptr) return;
  view->SetWaitCursor(true);
  std::vector<const ShapeBase*> entities;
  doc->FindChain(entity, contour, entities);
  view->SetWaitCursor(false);
  picks.reserve(entities.size());
  // The ids follow the order in which the chain was joined, beginning with the picked entity.
  for (const ShapeBase* e : entities) picks.push_back(e->pickId);
}

void CommandBase::ResetContourPick() {
  CommandBase::Reset();
  shared_.prefix = qorm::string::LoadResourceString(kSelectShapePrompt);
}

void CommandBase::BeginContourPick(ICommandHost* host, const std::wstring& stage) {
  CommandBase::Begin(host);
  ShowChainPage(kChainMode);
  StartShapePick(kLineArcMask);
  PushPrompt(stage);
}

bool CommandBase::PickContour(const PickState& state, qorm::math::Poly3& contour,
                              std::vector<int>& picks) {
  const ShapeBase* picked = TakeFirstPick(state);
  if (picked == nullptr) return false;
  FindChain(*picked, contour, picks);
  return true;
}

// Needs a view. With no chain kept it warns and leaves the command where it is; otherwise `count`
// stops being the number of chains and marks the parameter stage.
bool CommandBase::OpenParameterPage(int pageId) {
  if (chains.polys.empty()) {
    view->ShowWarning(qorm::string::LoadResourceString(kNoChainMessage));
    return false;
  }
  view->CloseCommandSheet();
  view->ResetSelection(true);
  view->PushStatusText(kEnterParametersPrompt);
  ShowPages({pageId});
  count = kParameterEntryCount;
  return true;
}

// Uses the first picked entity and ignores the rest. Each successful pick overwrites the shared
// attributes, height and layer, so a result takes those of the last one. Null means nothing was
// resolved, and `shared_` is unchanged.
const ShapeBase* CommandBase::TakeFirstPick(const PickState& state) {
  CLumivaneDoc* doc = view->GetDocument();
  const PickResult found = doc != nullptr && !state.pickedEntities.empty()
                               ? doc->LookupPickId(state.pickedEntities.front())
                               : PickResult{nullptr, nullptr};
  if (found.second == nullptr) {
    view->Beep(BeepKind::kWarning);
    return nullptr;
  }
  const ShapeBase& e = *found.second;
  shared_.attributes = static_cast<const DrawingAttributes&>(e);
  shared_.z = e.GetStartPoint().z();
  shared_.layerId = found.first->uuID;
  return &e;
}

// Call it after the chain has been added. Later picks keep the first generation: if that was 5 and
// the document is at 6 by the second pick, 5 stays stored and PicksStillValid rejects the picks.
void CommandBase::NoteFirstKeptPick() {
  if (chains.polys.size() != 1) return;
  if (CLumivaneDoc* doc = view->GetDocument()) shared_.generation = doc->ShapeGeneration();
}

// With nothing held there is nothing to go stale. On a mismatch the command is ended here, so a
// caller must stop when this returns false.
bool CommandBase::PicksStillValid() {
  if (view == nullptr) return false;
  if (chains.polys.empty() && shared_.entityLists.empty()) return true;
  const CLumivaneDoc* doc = view->GetDocument();
  if (doc != nullptr && doc->ShapeGeneration() == shared_.generation) return true;
  view->EndCommand();
  return false;
}

void CommandBase::PushPrompt(const std::wstring& stage) {
  if (view != nullptr) view->PushStatusText(shared_.prefix + stage);
}

void CommandBase::SubCommandWithLists(int code, int param) {
  // The base class goes first because the tests below compare against the chains that are left.
  // With three chains and three lists, code 3 leaves two chains, and the third list is then
  // dropped. If the question of code 4 is declined, the chains remain and so do the lists.
  CommandBase::OnSubCommand(code, param);
  auto& lists = shared_.entityLists;
  if (code == 3 && !lists.empty() && lists.size() > chains.polys.size()) lists.pop_back();
  if (code == 4 && chains.polys.empty()) lists.clear();
  count = static_cast<int>(chains.polys.size());
}

std::wstring CommandBase::TargetLayerId() const {
  const CLumivaneDoc* doc = view != nullptr ? view->GetDocument() : nullptr;
  // An empty id means that no layer can take the result.
  if (doc == nullptr) return {};
  if (const ShapeObject* layer = doc->FindShapeByTag(shared_.attributes.layer)) return layer->uuID;
  // No layer starts with an entity of that number: the layer of the last pick holds it.
  if (doc->FindShapeById(shared_.layerId) != nullptr) return shared_.layerId;
  return {};
}

void CommandBase::EnterResult(const std::wstring& target, PolyArray result, bool deletePicked) {
  // The caller must make sure that there is a view with a document.
  CLumivaneDoc& doc = *view->GetDocument();
  if (ShapeObject* layer = doc.EditShape(target)) {
    for (Poly& poly : result.polys) {
      poly.Simplify(0.001);
      poly.RestoreArcs();
      AddPolyToShapeObject(shared_.z, *layer, poly, shared_.attributes);
    }
  }
  std::set<std::wstring> emptied;
  if (deletePicked) {
    for (const auto& list : shared_.entityLists) {
      for (const int pick : list) {
        // The owner is looked up before the deletion, while the pick id still leads to its layer.
        // The set keeps each layer once, however many entities it loses.
        if (const ShapeObject* owner = doc.LookupPickId(pick).first) emptied.insert(owner->uuID);
        doc.DeleteShapeEntityByPickId(pick);
      }
    }
  }
  // The layers that lost entities shrink to what they still hold.
  for (const std::wstring& uuID : emptied) {
    // The target gets its bounds below, after both the additions and the deletions.
    if (uuID == target) continue;
    if (ShapeObject* layer = doc.EditShape(uuID)) layer->CalcBoundsBox();
  }
  if (ShapeObject* layer = doc.EditShape(target)) {
    layer->CalcBoundsBox();
    doc.RefreshItems(nullptr, layer);
  }
  doc.CalcBoundsBox();
  // Renumbering waits until the stored pick ids have been used for the deletions.
  doc.RenumberShapeEntities();
  // Taken after the edits, so that the command's own changes do not make PicksStillValid fail.
  shared_.generation = doc.ShapeGeneration();
  for (const int hint : {7, 8, 12}) doc.UpdateViewsWithHint(hint);
}

PolyArray CommandBase::PreparedChains(double tolerance) const {
  PolyArray polys;
  // Works on copies, so the picked chains keep their arcs for display and further editing. The
  // height is not carried along; EnterResult puts it back from `shared_`.
  for (const auto& chain : chains.polys) polys.polys.emplace_back(chain);
  // Arcs are divided first, so the simplifying and the splitting at self-intersections work on the
  // divided outline.
  polys.DivideArcs(0.01).Simplify(tolerance);
  polys.SplitSelfIntersecting();
  return polys;
}

}  // namespace lumivane
