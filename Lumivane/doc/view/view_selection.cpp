/*
 * Turns clicks and pointer moves over the 3D view into a selected set, highlights and calls to the
 * one active command. The pick mode steers Click and Hover: mode 1 works on object ids, mode 2 on
 * entity pick numbers, and mode 0 does nothing. A pick is first recorded in pick_, then applied to
 * the sets, and after a Click handed to the command. StartCommand and EndCommand both pass through
 * EndCommandState, which drops the sheet, the chain polylines and the pick mode.
 */
#include "Lumivane/doc/view/view_selection.h"

#include "Lumivane/doc/status_sink.h"
#include "Lumivane/doc/view/view_navigation.h"
#include "Lumivane/doc/viewer_lifecycle.h"
#include "libQorm/string/resource_string.h"

namespace lumivane {

void PickState::Reset() {
  mode = 0;
  kindMask = kAllKinds;
  point = qorm::math::Point3(0.0, 0.0, 0.0);
  pickedEntities.clear();
  pickedIds.clear();
}

bool ViewSelection::CtrlDown() const { return keys_ != nullptr && keys_->IsCtrlDown(); }

void ViewSelection::ClearHighlights() {
  highlighted_.clear();
  highlightedEntities_.clear();
}

void ViewSelection::Click(int x, int y) {
  if (pick_.mode == 1) {
    pick_.pickedIds.clear();
    if (auto id = picker_.PickObject(x, y)) {
      pick_.pickedIds.push_back(*id);
      selected_.insert(*id);
      // The pane answers a caret change with hint 17, which would make the pick the only
      // selected object: a click adds to the selection.
      selectingPaneItem_ = true;
      host_.SelectPaneItem(*id);
      selectingPaneItem_ = false;
      host_.DeleteModelList();
      host_.Redraw();
    } else if (!selected_.empty()) {
      // A click on empty ground clears the whole selection, while the command still hears of it
      // below with pickedIds empty.
      selected_.clear();
      host_.DeleteModelList();
      host_.Redraw();
    }
  } else if (pick_.mode == 2) {
    pick_.pickedEntities.clear();
    if (auto entity = picker_.PickShapeEntity(x, y, pick_.kindMask)) {
      pick_.pickedEntities.push_back(*entity);
    }
  } else {
    return;
  }
  ClearHighlights();
  // The command is told last, when the record is filled and the highlights are gone, so a command
  // that ends itself inside OnPick changes nothing this method still needs.
  if (active_ != nullptr) active_->OnPick(pick_);
}

void ViewSelection::ToggleClick(int x, int y) {
  pick_.pickedIds.clear();
  if (auto id = picker_.PickObject(x, y)) pick_.pickedIds.push_back(*id);
  ClearHighlights();
  for (const std::wstring& id : pick_.pickedIds) {
    // erase returns how many entries it removed, so 0 means the id was not selected and is added:
    // with {A, B}, toggling A leaves {B}, and toggling it again restores {A, B}.
    if (!selected_.erase(id)) selected_.insert(id);
  }
  host_.DeleteModelList();
  host_.Redraw();
}

void ViewSelection::Hover(int x, int y) {
  if (pick_.mode == 1) {
    pick_.pickedIds.clear();
    if (auto id = picker_.PickObject(x, y)) pick_.pickedIds.push_back(*id);
    std::set<std::wstring> now(pick_.pickedIds.begin(), pick_.pickedIds.end());
    // An unchanged highlight needs no frame.
    if (now == highlighted_) return;
    // Moving off an object makes `now` empty, which differs from the old set once and so costs one
    // frame. The model list is kept, unlike after a selection change.
    highlighted_ = std::move(now);
    host_.RedrawNow();
  } else if (pick_.mode == 2) {
    pick_.pickedEntities.clear();
    if (auto entity = picker_.PickShapeEntity(x, y, pick_.kindMask)) {
      pick_.pickedEntities.push_back(*entity);
    }
    if (pick_.pickedEntities == highlightedEntities_) return;
    highlightedEntities_ = pick_.pickedEntities;
    host_.RedrawNow();
  }
}

void ViewSelection::EscapePick() {
  // The mode is read first because EndCommand sets it back to 0.
  const bool objects = pick_.mode == 1;
  EndCommand();
  ResetSelection(true);
  if (objects) host_.DeleteModelList();
  host_.Redraw();
}

void ViewSelection::ResetSelection(bool clearing) {
  if (clearing) {
    pick_.Reset();
    if (StatusSink* sink = GetStatusSink()) {
      sink->PopStatusText();
      sink->ClearStatusText();
    }
  }
  pick_.pickedEntities.clear();
  selected_.clear();
  ClearHighlights();
  chainEntities_.clear();
}

void ViewSelection::BeginObjectSelection() {
  // Must run before the prompt is pushed, since ResetSelection pops and clears the status text.
  if (pick_.mode != 0) ResetSelection(true);
  pick_.Reset();
  pick_.mode = 1;
  if (StatusSink* sink = GetStatusSink()) {
    sink->PushStatusText(qorm::string::LoadResourceString(kSelectObjectsPrompt));
  }
}

void ViewSelection::ToggleObjectSelection() {
  // Taken before EndCommand, which returns the mode to 0; tested afterwards, the toggle could only
  // ever switch picking on.
  const bool wasPicking = pick_.mode != 0;
  EndCommand();
  if (!wasPicking) {
    BeginObjectSelection();
  } else {
    pick_.Reset();
    host_.DeleteModelList();
    ResetSelection(true);
  }
  host_.Redraw();
}

void ViewSelection::CheckShapeGeneration(std::uint64_t generation) {
  if (generation == shapeGeneration_) return;
  shapeGeneration_ = generation;
  // Pick numbers from another generation may name different entities, so the three lists go
  // together. The selected objects stay, being named by uuID.
  pick_.pickedEntities.clear();
  chainEntities_.clear();
  highlightedEntities_.clear();
}

void ViewSelection::EndCommandState() {
  if (nav_ != nullptr) nav_->EndMouseDrag();
  chainPolylines_.polys.clear();
  host_.DeleteChainList();
  host_.CloseSheet();
  // In mode 0 the selected set and chainEntities_ outlive the command.
  if (pick_.mode != 0) {
    pick_.Reset();
    ResetSelection(true);
  }
  // End is not called here: StartCommand and EndCommand call it beforehand, while active_ is still
  // set.
  active_ = nullptr;
  if (StatusSink* sink = GetStatusSink()) sink->ClearStatusText();
}

void ViewSelection::SelectObject(const std::wstring& uuID) {
  if (pick_.mode != 1 || selectingPaneItem_) return;
  const bool ctrl = CtrlDown();
  // With {A, B} selected, Ctrl on A leaves {B}, Ctrl on C gives {A, B, C}, and C without Ctrl
  // gives {C}.
  if (ctrl && selected_.count(uuID) != 0) {
    selected_.erase(uuID);
  } else {
    if (!ctrl) selected_.clear();
    selected_.insert(uuID);
  }
  host_.DeleteModelList();
  host_.Redraw();
}

bool ViewSelection::StartCommand(ViewCommand& command) {
  if (active_ != nullptr) active_->End();
  EndCommandState();
  // Set before Begin so that a sheet shown from there finds its title through active_. The pointer
  // is kept after the return, so the command must live until it is ended or replaced.
  active_ = &command;
  command.Reset();
  return command.Begin(*this);
}

void ViewSelection::EndCommand() {
  if (active_ != nullptr) active_->End();
  EndCommandState();
}

void ViewSelection::ShowCommandSheet(std::vector<CommandPage*> pages, bool keepFocus) {
  // Closing deletes the old sheet's pages, so `pages` must not contain one that is still shown.
  host_.CloseSheet();
  host_.ShowSheet(std::move(pages), active_ != nullptr ? active_->GetName() : std::wstring(),
                  keepFocus);
}

void ViewSelection::AddChainPolyline(const qorm::math::Poly3& polyline) {
  chainPolylines_.polys.push_back(polyline);
  // The chain list is dropped after a change to the polylines, but no redraw is requested.
  host_.DeleteChainList();
}

void ViewSelection::AddChainPolylines(std::span<const qorm::math::Poly3> polylines) {
  chainPolylines_.polys.insert(chainPolylines_.polys.end(), polylines.begin(), polylines.end());
  host_.DeleteChainList();
}

void ViewSelection::RemoveLastChainPolyline() {
  // pop_back must not run on an empty container.
  if (chainPolylines_.polys.empty()) return;
  chainPolylines_.polys.pop_back();
  host_.DeleteChainList();
}

void ViewSelection::ClearChainPolylines() {
  chainPolylines_.polys.clear();
  host_.DeleteChainList();
}

}  // namespace lumivane
