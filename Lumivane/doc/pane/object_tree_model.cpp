// The object pane's tree: item texts, the uuID map, caret resolution and the document's
// item functions.
#include "Lumivane/doc/pane/object_tree_model.h"

#include <algorithm>

#include "Lumivane/scene/model_object.h"
#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/shape_object.h"
#include "Lumivane/scene/tool_object.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/string/number.h"

namespace lumivane {
namespace {

std::wstring Num(double x) {
  return qorm::string::DoubleToShortText(3, x);
}

// Joins the axes in x, y, z order with ", ", so a point of 1, 2 and 3 reads as three Num texts on
// one line.
std::wstring Xyz(const qorm::math::Point3& p) {
  return Num(p.x()) + L", " + Num(p.y()) + L", " + Num(p.z());
}

// Appends exactly three lines. RewriteObject matches detail lines by position, so the number and
// order of lines here decide which child item gets which text.
void AddBoundsLines(std::vector<TreeLine>& lines, const qorm::math::BoundsBox& box) {
  lines.push_back({L"領域(最小) " + Xyz(box.min), 5});
  lines.push_back({L"領域(最大) " + Xyz(box.max), 5});
  lines.push_back({L"領域(中心) " + Xyz(box.GetCenter()), 5});
}

// Indexed by the ObjectKind value, so the order must stay path, model, tool, shape.
constexpr const wchar_t* kRootTexts[4] = {L"パス", L"モデル", L"工具", L"図形"};

}  // namespace

std::vector<TreeLine> PathItemLines(const PathItemInfo& info) {
  std::wstring id = info.op_id;
  // Parentheses are stripped because the heading adds its own pair: tool 3 with 120 points and
  // op_id "(A1)" gives 工具番号(3)/座標数(120)/ID(A1). An op_id that is empty or holds nothing but
  // parentheses drops the ID part. The OP_ID detail line keeps the raw text.
  std::erase_if(id, [](wchar_t c) { return c == L'(' || c == L')'; });
  std::vector<TreeLine> lines;
  lines.push_back({L"工具番号(" + std::to_wstring(info.toolNumber) + L")/座標数(" +
                       std::to_wstring(info.pointCount) + L")" +
                       (id.empty() ? std::wstring() : L"/ID(" + id + L")"),
                   2});
  lines.push_back({L"工具番号 " + std::to_wstring(info.toolNumber) +
                       (info.toolName.empty() ? std::wstring() : L" (" + info.toolName + L")"),
                   7});
  lines.push_back({L"回転数 " + std::to_wstring(info.spindleSpeed), 7});
  lines.push_back({L"座標数 " + std::to_wstring(info.pointCount), 6});
  lines.push_back({L"OP_ID " + info.op_id, 6});
  AddBoundsLines(lines, info.bounds);
  return lines;
}

std::vector<TreeLine> ModelItemLines(const ModelItemInfo& info) {
  std::vector<TreeLine> lines;
  // Only the heading's image depends on the model type: 1 for type 0, 8 for every other type.
  lines.push_back({info.name + L" : 頂点数(" + std::to_wstring(info.vertexCount) + L")",
                   info.modelType == 0 ? 1 : 8});
  lines.push_back({L"頂点数 " + std::to_wstring(info.vertexCount), 6});
  AddBoundsLines(lines, info.bounds);
  return lines;
}

std::vector<TreeLine> ToolItemLines(const ToolItemInfo& info) {
  const bool isTool = info.partFlag == 1;
  std::vector<TreeLine> lines;
  lines.push_back({info.name + L" : 番号(" + std::to_wstring(info.number) + L")", isTool ? 4 : 3});
  lines.push_back({L"番号 " + std::to_wstring(info.number), 6});
  const qorm::cnc::Tool& tool = info.assembly.tool;
  // The parametric lines need both a tool part and a nonzero TYPE. A tool part with TYPE 0 counts
  // as an STL tool and any other part as an STL holder, and both take their sizes from the bounds.
  // The first branch yields 8 lines in all, the second 5.
  if (isTool && tool.TYPE != 0) {
    lines.push_back({L"種別 " + qorm::cnc::GetToolTypeName(tool.TYPE), 6});
    lines.push_back({L"名前 " + tool.NAME, 6});
    lines.push_back({L"工具径 " + Num(tool.DIA), 10});
    lines.push_back({L"刃長 " + Num(tool.FLUTELENGTH), 10});
    lines.push_back({L"コーナーR " + Num(tool.CRAD), 10});
    lines.push_back({L"工具長 " + Num(tool.LENGTH), 10});
  } else {
    lines.push_back({std::wstring(L"種別 ") + (isTool ? L"STL工具" : L"STLホルダー"), 6});
    // The diameter is the extent along x alone, so bounds from -5 to 5 give 10. The length below
    // is the extent along z.
    lines.push_back({L"最大径 " + Num(info.bounds.max.x() - info.bounds.min.x()), 5});
    lines.push_back({L"全長 " + Num(info.bounds.max.z() - info.bounds.min.z()), 5});
  }
  return lines;
}

// One line and no details, so a layer item has no children.
std::vector<TreeLine> ShapeItemLines(const ShapeItemInfo& info) {
  return {{L"レイヤー " + info.name + L" : 図形数(" + std::to_wstring(info.entityCount) + L")", 9}};
}

ObjectTreeModel::ObjectTreeModel() {
  // Every state change reaches the view, whether a click, a command or a caller made it.
  states_.SetChangedHandler([this](std::size_t item) {
    if (observer_) observer_->OnItemChanged(item);
  });
  // No observer can be set yet, so these first four roots are created without any notification.
  ResetTree();
}

// The check state and the text live in two stores that share one id. InsertItem may hand out the
// id of a deleted item, so the slot is overwritten and items_ grows only for an id past its end.
// The slot is filled before the observer is told, which lets OnItemInserted read the text and
// image.
std::size_t ObjectTreeModel::NewItem(std::size_t parent, int state, Item item) {
  const std::size_t id = states_.InsertItem(parent, state);
  if (id >= items_.size()) items_.resize(id + 1);
  items_[id] = std::move(item);
  ++count_;
  if (observer_) observer_->OnItemInserted(id);
  return id;
}

void ObjectTreeModel::DropItem(std::size_t item) {
  if (!states_.IsItem(item)) return;
  // Told first, while the item, its children and their texts can still be read.
  if (observer_) observer_->OnItemDeleting(item);
  std::vector<std::size_t> pending{item};
  while (!pending.empty()) {
    const std::size_t id = pending.back();
    pending.pop_back();
    const auto& children = states_.GetChildren(id);
    // Children are collected from states_, so states_.DeleteItem must wait until the walk has
    // cleared every slot below the item.
    pending.insert(pending.end(), children.begin(), children.end());
    if (caret_ == id) caret_ = kNoItem;
    items_[id] = Item{};
    --count_;
  }
  states_.DeleteItem(item);
}

void ObjectTreeModel::ResetTree() {
  // Clearing restarts the ids at 0, so the roots get 0 to 3 in ObjectKind order. Ids held from
  // before the reset are void.
  states_.Clear();
  items_.clear();
  count_ = 0;
  byId_.clear();
  caret_ = kNoItem;
  if (observer_) observer_->OnTreeCleared();
  for (int kind = 0; kind < 4; ++kind) {
    roots_[kind] =
        NewItem(kNoItem, -1, Item{kRootTexts[kind], 0, true, static_cast<ObjectKind>(kind), {}});
    // The root is created already expanded, so SetExpanded would see no change and stay silent;
    // the observer is told directly.
    if (observer_) observer_->OnItemExpanded(roots_[kind], true);
  }
}

std::size_t ObjectTreeModel::GetRoot(ObjectKind kind) const {
  const int k = static_cast<int>(kind);
  // kNone is -1 and fails the range check, giving kNoItem.
  return k >= 0 && k < 4 ? roots_[k] : kNoItem;
}

const std::wstring& ObjectTreeModel::GetText(std::size_t item) const {
  static const std::wstring none;
  return states_.IsItem(item) ? items_[item].text : none;
}

int ObjectTreeModel::GetImage(std::size_t item) const {
  return states_.IsItem(item) ? items_[item].image : 0;
}

bool ObjectTreeModel::IsExpanded(std::size_t item) const {
  return states_.IsItem(item) && items_[item].expanded;
}

bool ObjectTreeModel::IsRoot(std::size_t item) const {
  return states_.IsItem(item) && states_.GetParent(item) == kNoItem;
}

std::size_t ObjectTreeModel::FindItem(const std::wstring& uuID) const {
  const auto it = byId_.find(uuID);
  return it == byId_.end() ? kNoItem : it->second;
}

// Adds the object item from lines[0], then one boxless child for each further line, so `lines`
// must not be empty. The observer hears of the object before its details. Roots have no box, which
// ends the upward recomputation of check states below them.
std::size_t ObjectTreeModel::InsertObject(ObjectKind kind, const std::vector<TreeLine>& lines,
                                          const std::wstring& uuID, int state) {
  const std::size_t root = GetRoot(kind);
  const std::size_t item =
      NewItem(root, state, Item{lines[0].text, lines[0].image, false, kind, uuID});
  for (std::size_t i = 1; i < lines.size(); ++i)
    NewItem(item, -1, Item{lines[i].text, lines[i].image, false, kind, {}});
  // A newer item of the same uuID takes the map entry; the older item stays in the tree.
  byId_[uuID] = item;
  // A root that was collapsed opens again, so the new item can be seen.
  SetExpanded(root, true);
  return item;
}

void ObjectTreeModel::InsertPathItem(const PathItemInfo& info, bool shown) {
  InsertObject(ObjectKind::kPath, PathItemLines(info), info.uuID, shown ? 1 : 0);
}

void ObjectTreeModel::AddModelItem(const ModelItemInfo& info, bool shown) {
  InsertObject(ObjectKind::kModel, ModelItemLines(info), info.uuID, shown ? 1 : 0);
}

// Tools get no check box, so `shown` has no effect.
void ObjectTreeModel::AddToolItem(const ToolItemInfo& info, bool /*shown*/) {
  InsertObject(ObjectKind::kTool, ToolItemLines(info), info.uuID, -1);
}

void ObjectTreeModel::AddShapeLayerItem(const ShapeItemInfo& info, bool shown) {
  InsertObject(ObjectKind::kShape, ShapeItemLines(info), info.uuID, shown ? 1 : 0);
}

void ObjectTreeModel::DeleteItem(const std::wstring& uuID) {
  const auto it = byId_.find(uuID);
  if (it == byId_.end()) return;
  const std::size_t item = it->second;
  // The map entry goes before the item does, so during OnItemDeleting FindItem no longer returns
  // it and Resolve yields nothing for it.
  byId_.erase(it);
  DropItem(item);
}

// Updates an object's item in place: its id, check state and expansion survive, and lines that are
// unchanged cause no notification. An unknown uuID is ignored, and `lines` needs at least the
// heading.
void ObjectTreeModel::RewriteObject(const std::wstring& uuID, const std::vector<TreeLine>& lines) {
  const std::size_t item = FindItem(uuID);
  if (item == kNoItem) return;
  const auto write = [&](std::size_t id, const TreeLine& line) {
    if (items_[id].text == line.text && items_[id].image == line.image) return;
    items_[id].text = line.text;
    items_[id].image = line.image;
    if (observer_) observer_->OnItemChanged(id);
  };
  write(item, lines[0]);
  // A tool that changes between a parametric and an STL part has a different line count.
  const std::vector<std::size_t> children = states_.GetChildren(item);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (i - 1 < children.size())
      write(children[i - 1], lines[i]);
    else
      NewItem(item, -1, Item{lines[i].text, lines[i].image, false, items_[item].kind, {}});
  }
  // Drops the surplus children. A tool going from 8 lines to 5 has 7 children; 0 to 3 are
  // rewritten and 4 to 6 are dropped.
  for (std::size_t i = lines.size() - 1; i < children.size(); ++i) DropItem(children[i]);
}

// Rewrites the lines of a path already in the tree; InsertPathItem is what creates the item.
void ObjectTreeModel::AddPathItem(const PathObject& path) {
  RewriteObject(path.uuID, PathItemLines(MakePathItemInfo(path)));
}

void ObjectTreeModel::AddModelObject(const ModelObject& model) {
  RewriteObject(model.uuID, ModelItemLines(MakeModelItemInfo(model)));
}

void ObjectTreeModel::AddToolObject(const ToolObject& tool) {
  RewriteObject(tool.uuID, ToolItemLines(MakeToolItemInfo(tool)));
}

void ObjectTreeModel::UpdateShapeItem(const ShapeObject& shape) {
  RewriteObject(shape.uuID, ShapeItemLines(MakeShapeItemInfo(shape)));
}

void ObjectTreeModel::SelectItemById(const std::wstring& uuID) {
  const std::size_t item = FindItem(uuID);
  // An unknown uuID leaves the caret where it is, whereas SetCaret with a missing item clears it.
  if (item != kNoItem) SetCaret(item);
}

bool ObjectTreeModel::IsItemChecked(const std::wstring& uuID) const {
  const std::size_t item = FindItem(uuID);
  return item == kNoItem || states_.GetCheckState(item) == 1;
}

void ObjectTreeModel::SetCaret(std::size_t item) {
  if (!states_.IsItem(item)) item = kNoItem;
  // Setting the same caret again is silent, so an observer that echoes the caret back from
  // OnCaretChanged does not start a loop.
  if (caret_ == item) return;
  caret_ = item;
  if (observer_) observer_->OnCaretChanged(item);
}

ObjectKind ObjectTreeModel::KindOf(std::size_t item) const {
  return states_.IsItem(item) ? items_[item].kind : ObjectKind::kNone;
}

ObjectTreeModel::Resolved ObjectTreeModel::Resolve(std::size_t item) const {
  if (!states_.IsItem(item) || IsRoot(item)) return {};
  // The tree is three levels deep at most: root, object, detail. One step up from a detail line
  // therefore reaches its object.
  if (!IsRoot(states_.GetParent(item))) item = states_.GetParent(item);
  const Item& object = items_[item];
  // Only the item the map points at stands for its object.
  if (FindItem(object.uuID) != item) return {};
  return {item, object.kind, object.uuID};
}

void ObjectTreeModel::SetExpanded(std::size_t item, bool expanded) {
  if (!states_.IsItem(item) || items_[item].expanded == expanded) return;
  items_[item].expanded = expanded;
  if (observer_) observer_->OnItemExpanded(item, expanded);
}

void ObjectTreeModel::CollapseAll() {
  // The caret moves to a root first, so no collapse hides the item it stands on. The roots
  // themselves stay as they are.
  SetCaret(roots_[0]);
  for (const std::size_t root : roots_)
    for (const std::size_t child : states_.GetChildren(root)) SetExpanded(child, false);
}

void ObjectTreeModel::ExpandAll() {
  for (const std::size_t root : roots_) {
    SetExpanded(root, true);
    for (const std::size_t child : states_.GetChildren(root)) SetExpanded(child, true);
  }
}

}  // namespace lumivane
