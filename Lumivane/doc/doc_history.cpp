// Undo and redo: snapshots of the four lists that share their objects with the document.
#include "Lumivane/doc/lumivane_doc.h"

namespace lumivane {

namespace {

void PushCapped(std::vector<Snapshot>& history, Snapshot snapshot) {
  history.push_back(std::move(snapshot));
  if (history.size() > CLumivaneDoc::kMaxHistory) history.erase(history.begin());
}

}  // namespace

void CLumivaneDoc::PushUndoState(const SelectionRecord& selection, bool clearRedo) {
  // Copying the lists copies pointers: the objects stay shared until an edit access copies
  // the one it changes.
  PushCapped(undo_, Snapshot{selection, lists_});
  if (clearRedo) ClearRedo();
  modified_ = true;
}

void CLumivaneDoc::PushRedoState(const SelectionRecord& selection) {
  PushCapped(redo_, Snapshot{selection, lists_});
  modified_ = true;
}

void CLumivaneDoc::Undo() {
  if (undo_.empty()) return;
  Snapshot newest = std::move(undo_.back());
  undo_.pop_back();
  PushRedoState(newest.selection);
  lists_ = std::move(newest.lists);
  ++shapeGeneration_;
  RenumberShapeEntities();
  RefreshPathPointEditor(newest.selection.indices);
  modified_ = true;
}

void CLumivaneDoc::Redo() {
  if (redo_.empty()) return;
  Snapshot newest = std::move(redo_.back());
  redo_.pop_back();
  PushUndoState(newest.selection, false);
  lists_ = std::move(newest.lists);
  ++shapeGeneration_;
  RenumberShapeEntities();
  RefreshPathPointEditor(newest.selection.indices);
  modified_ = true;
}

}  // namespace lumivane
