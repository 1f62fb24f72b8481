// The four-state check tree: notification with a veto, the toggle cycle and the upward
// recomputation of parent states.
#include "Lumivane/doc/pane/quad_state_model.h"

#include <algorithm>

namespace lumivane {

// A parent that does not exist makes the item top-level, and the state is clamped, so 5 becomes 2.
// Unlike SetCheck, this accepts 2.
std::size_t QuadStateModel::InsertItem(std::size_t parent, int state, std::intptr_t data) {
  if (parent != kNoItem && !IsItem(parent)) parent = kNoItem;
  std::size_t id;
  // The id freed last is reused first, so an id kept after its item was deleted may later name a
  // different item.
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = nodes_.size();
    nodes_.emplace_back();
  }
  Node& node = nodes_[id];
  node = Node{};
  node.parent = parent;
  node.data = data;
  node.state = std::clamp(state, -1, 2);
  node.alive = true;
  (parent == kNoItem ? topLevel_ : nodes_[parent].children).push_back(id);
  return id;
}

void QuadStateModel::DeleteItem(std::size_t item) {
  if (!IsItem(item)) return;
  // Unlinked from its parent's list first, because the loop below wipes the node and with it the
  // parent link.
  auto& siblings =
      nodes_[item].parent == kNoItem ? topLevel_ : nodes_[nodes_[item].parent].children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), item));
  // Iterative, so a deep tree cannot exhaust the stack.
  std::vector<std::size_t> pending{item};
  while (!pending.empty()) {
    const std::size_t id = pending.back();
    pending.pop_back();
    Node& node = nodes_[id];
    // The children must be queued before the node is reset, which empties its list.
    pending.insert(pending.end(), node.children.begin(), node.children.end());
    node = Node{};
    free_.push_back(id);
    // Otherwise a later item that reuses this id would pass for the origin, and its veto would
    // count.
    if (origin_ == id) origin_ = kNoItem;
  }
}

// Both handlers stay installed, and new ids start at 0 again.
void QuadStateModel::Clear() {
  nodes_.clear();
  topLevel_.clear();
  free_.clear();
  origin_ = kNoItem;
}

bool QuadStateModel::IsItem(std::size_t item) const {
  return item < nodes_.size() && nodes_[item].alive;
}

std::size_t QuadStateModel::GetParent(std::size_t item) const {
  return IsItem(item) ? nodes_[item].parent : kNoItem;
}

// kNoItem gives the top-level items. The reference points into the tree, so copy the list before
// inserting or deleting while walking it.
const std::vector<std::size_t>& QuadStateModel::GetChildren(std::size_t item) const {
  if (item == kNoItem) return topLevel_;
  static const std::vector<std::size_t> none;
  return IsItem(item) ? nodes_[item].children : none;
}

std::intptr_t QuadStateModel::GetData(std::size_t item) const {
  return IsItem(item) ? nodes_[item].data : 0;
}

void QuadStateModel::SetData(std::size_t item, std::intptr_t data) {
  if (IsItem(item)) nodes_[item].data = data;
}

int QuadStateModel::GetCheckState(std::size_t item) const {
  return IsItem(item) ? nodes_[item].state : -1;
}

bool QuadStateModel::SetCheck(std::size_t item, int state) {
  if (state == 2 || state < -1 || state > 2 || !IsItem(item)) return false;
  // Set before the call, since SetCheckState compares against it to decide whether a veto counts.
  origin_ = item;
  return SetCheckState(item, state);
}

bool QuadStateModel::SetCheckState(std::size_t item, int state) {
  if (!IsItem(item) || state < -1 || state > 2) return false;
  Node& node = nodes_[item];
  if (node.state == state) return true;
  if (state == -1 && node.parent != kNoItem && nodes_[node.parent].state != -1) return false;
  if (handler_) {
    const QuadStateChange change{item, node.data, node.state, state, origin_};
    // The answer holds only for this change, and only the origin item can be vetoed.
    if (handler_(change) && item == origin_) return false;
  }
  // Indexed afresh rather than through `node`, as a handler that inserts items can move the nodes
  // in memory.
  nodes_[item].state = state;
  if (changed_) changed_(item);
  RecomputeParentOf(item);
  return true;
}

bool QuadStateModel::ToggleCheck(std::size_t item) {
  const int old = GetCheckState(item);
  if (old == -1) return false;
  origin_ = item;
  // Partial (2) goes to 0 like checked does; only 0 goes to 1.
  return SetCheckState(item, old == 0 ? 1 : 0);
}

void QuadStateModel::RecomputeParentOf(std::size_t item) {
  // One level per round; SetCheckState's own recomputation would recurse, so the walk is
  // written as a loop over the ancestors instead.
  std::size_t child = item;
  for (;;) {
    const std::size_t parent = nodes_[child].parent;
    if (parent == kNoItem || nodes_[parent].state == -1) return;
    const auto& children = nodes_[parent].children;
    // Children that all agree pass their state up, and any difference gives 2: 1, 1, 1 yields 1,
    // while 1, 1, 0 yields 2. A boxless child beside a checked one also counts as a difference.
    int common = nodes_[children.front()].state;
    for (const std::size_t sibling : children) {
      if (nodes_[sibling].state != common) {
        common = 2;
        break;
      }
    }
    Node& up = nodes_[parent];
    // An unchanged parent passes nothing further up, so the walk ends here.
    if (up.state == common) return;
    if (common == -1 && up.parent != kNoItem && nodes_[up.parent].state != -1) return;
    // The owner is told but its answer is ignored, because a parent's state is derived from its
    // children.
    if (handler_) handler_(QuadStateChange{parent, up.data, up.state, common, origin_});
    nodes_[parent].state = common;
    if (changed_) changed_(parent);
    child = parent;
  }
}

}  // namespace lumivane
