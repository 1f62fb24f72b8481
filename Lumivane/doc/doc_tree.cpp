// The object tree as the document sees it: the visibility table, forwarding to the pane, and
// the pane's description records.
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/pane_sink.h"

namespace lumivane {

PathItemInfo MakePathItemInfo(const PathObject& path) {
  PathItemInfo info;
  info.name = path.name;
  info.toolNumber = path.ToolNumber;
  info.spindleSpeed = path.SpindleSpeed;
  info.pointCount = static_cast<int>(path.points.size());
  info.bounds = path.bounds;
  info.toolName = path.ToolName;
  info.op_id = path.op_id;
  info.operationComment = path.OperationComment;
  info.uuID = path.uuID;
  return info;
}

ModelItemInfo MakeModelItemInfo(const ModelObject& model) {
  ModelItemInfo info;
  info.name = model.name;
  info.modelType = model.type;
  // Each facet counts three vertices, and corners shared between facets are counted again: 12
  // facets give 36.
  info.vertexCount = static_cast<int>(model.facets.size() * 3);
  info.bounds = model.bounds;
  info.uuID = model.uuID;
  return info;
}

ToolItemInfo MakeToolItemInfo(const ToolObject& tool) {
  ToolItemInfo info;
  info.name = tool.name;
  info.partFlag = tool.partFlag;
  info.number = tool.toolNumber;
  info.bounds = tool.bounds;
  info.assembly = tool.assembly;
  info.uuID = tool.uuID;
  return info;
}

ShapeItemInfo MakeShapeItemInfo(const ShapeObject& shape) {
  ShapeItemInfo info;
  info.name = shape.name;
  info.entityCount = static_cast<int>(shape.entities.size());
  info.uuID = shape.uuID;
  return info;
}

// The table holds 1 for checked, 0 for unchecked and -1 for an item without a check box. An
// existing entry is overwritten, so inserting an item again resets its state.
void CLumivaneDoc::SetCheckEntry(const std::wstring& uuID, int state) {
  checkStates_[uuID] = state;
}

// Table and pane are emptied together. The table is kept up even when there is no pane, so
// visibility can be asked for without one.
void CLumivaneDoc::ResetTree() {
  checkStates_.clear();
  if (paneSink_) paneSink_->ResetTree();
}

void CLumivaneDoc::InsertPathItem(const PathItemInfo& info, bool shown) {
  SetCheckEntry(info.uuID, shown ? 1 : 0);
  if (paneSink_) paneSink_->InsertPathItem(info, shown);
}

void CLumivaneDoc::AddModelItem(const ModelItemInfo& info, bool shown) {
  SetCheckEntry(info.uuID, shown ? 1 : 0);
  if (paneSink_) paneSink_->AddModelItem(info, shown);
}

void CLumivaneDoc::AddToolItem(const ToolItemInfo& info, bool shown) {
  SetCheckEntry(info.uuID, -1);  // a tool item has no check box
  if (paneSink_) paneSink_->AddToolItem(info, shown);
}

void CLumivaneDoc::AddShapeLayerItem(const ShapeItemInfo& info, bool shown) {
  SetCheckEntry(info.uuID, shown ? 1 : 0);
  if (paneSink_) paneSink_->AddShapeLayerItem(info, shown);
}

// Once the entry is gone, IsItemChecked answers true for this uuID again, as for any unknown item.
void CLumivaneDoc::DeleteItem(const std::wstring& uuID) {
  checkStates_.erase(uuID);
  if (paneSink_) paneSink_->DeleteItem(uuID);
}

// Changes only an existing entry that has a check box, and adds none for an unknown uuID. The pane
// is not told.
bool CLumivaneDoc::SetItemChecked(const std::wstring& uuID, int state) {
  if (state != 0 && state != 1) return false;
  const auto it = checkStates_.find(uuID);
  if (it == checkStates_.end() || it->second == -1) return false;
  it->second = state;
  return true;
}

bool CLumivaneDoc::IsItemChecked(const std::wstring& uuID) const {
  const auto it = checkStates_.find(uuID);
  // An item that was never entered counts as checked, so an object is visible until something says
  // otherwise.
  return it == checkStates_.end() || it->second == 1;
}

// Unlike IsItemChecked, this keeps a missing entry (no value) apart from an item without a check
// box (-1).
std::optional<int> CLumivaneDoc::GetItemCheckState(const std::wstring& uuID) const {
  const auto it = checkStates_.find(uuID);
  if (it == checkStates_.end()) return std::nullopt;
  return it->second;
}

namespace {

// Swaps the entry of `uuID` with its neighbour `step` away; false when either is missing.
template <class T>
bool SwapWithNeighbour(ObjectList<T>& list, const std::wstring& uuID, int step) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].object->uuID != uuID) continue;
    // The first entry and the last have no neighbour on one side. Without this test i - 1 would
    // wrap around at 0, and i + 1 would run past the end.
    if ((step < 0 && i == 0) || (step > 0 && i + 1 >= list.size())) return false;
    std::swap(list[i], list[step < 0 ? i - 1 : i + 1]);
    return true;
  }
  return false;
}

}  // namespace

// Returns the list in which the object moved: 0 for paths, 1 for models, 2 for tools, and -1 if
// nothing moved. An object already at the end of its list also gives -1, after the remaining lists
// were searched in vain. Shapes are not searched, and the tree is not rebuilt here.
int CLumivaneDoc::MoveObjectInList(const std::wstring& uuID, int step) {
  if (step != -1 && step != 1) return -1;
  if (SwapWithNeighbour(lists_.paths, uuID, step)) return 0;
  if (SwapWithNeighbour(lists_.models, uuID, step)) return 1;
  if (SwapWithNeighbour(lists_.tools, uuID, step)) return 2;
  return -1;
}

// Fills table and pane anew from the lists, which brings a changed order into the tree. The states
// are read into vectors parallel to the lists and matched by index afterwards, so the lists must
// not change in between.
void CLumivaneDoc::RebuildObjectTree() {
  // The states are taken before the reset clears them.
  const auto shown = [&](const auto& list) {
    std::vector<bool> states;
    states.reserve(list.size());
    for (const auto& held : list) states.push_back(IsItemChecked(held.object->uuID));
    return states;
  };
  const auto paths = shown(lists_.paths);
  const auto models = shown(lists_.models);
  const auto tools = shown(lists_.tools);
  const auto shapes = shown(lists_.shapes);
  ResetTree();
  for (std::size_t i = 0; i < lists_.paths.size(); ++i) {
    InsertPathItem(MakePathItemInfo(*lists_.paths[i].object), paths[i]);
  }
  for (std::size_t i = 0; i < lists_.models.size(); ++i) {
    AddModelItem(MakeModelItemInfo(*lists_.models[i].object), models[i]);
  }
  for (std::size_t i = 0; i < lists_.tools.size(); ++i) {
    AddToolItem(MakeToolItemInfo(*lists_.tools[i].object), tools[i]);
  }
  for (std::size_t i = 0; i < lists_.shapes.size(); ++i) {
    AddShapeLayerItem(MakeShapeItemInfo(*lists_.shapes[i].object), shapes[i]);
  }
}

// Passes the given objects to the pane and leaves the check table alone. Either pointer may be
// null, and that kind is then skipped.
void CLumivaneDoc::RefreshItems(const PathObject* path, const ShapeObject* shape) {
  if (!paneSink_) return;
  if (path) paneSink_->AddPathItem(*path);
  if (shape) paneSink_->UpdateShapeItem(*shape);
}

}  // namespace lumivane
