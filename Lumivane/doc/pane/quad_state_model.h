// A tree whose items carry one of four check states, without any toolkit: -1 no check box,
// 0 unchecked, 1 checked, 2 partially checked. The owner is asked before every change and
// may veto the change the user or a caller started; a parent's state follows its children.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumivane {

// The change about to happen, as the owner is asked about it.
struct QuadStateChange {
  std::size_t item = 0;
  std::intptr_t data = 0;  // the item's data value
  int oldState = -1;
  int newState = -1;
  std::size_t origin = 0;  // the item whose change the user or a caller started
};

class QuadStateModel {
 public:
  static constexpr std::size_t kNoItem = static_cast<std::size_t>(-1);

  // Returns true to veto. A veto counts only for the origin item.
  using ChangeHandler = std::function<bool(const QuadStateChange&)>;

  void SetChangeHandler(ChangeHandler handler) { handler_ = std::move(handler); }
  // Told after an item's state changed (a view redraws the item).
  void SetChangedHandler(std::function<void(std::size_t item)> handler) {
    changed_ = std::move(handler);
  }

  // Inserts an item last under `parent` (kNoItem for a top-level item) with `state` as it
  // stands; no notification, no recomputation. Returns the new item.
  std::size_t InsertItem(std::size_t parent, int state, std::intptr_t data = 0);
  // Removes the item and everything below it; the parent keeps its state.
  void DeleteItem(std::size_t item);
  void Clear();

  bool IsItem(std::size_t item) const;
  std::size_t GetParent(std::size_t item) const;
  const std::vector<std::size_t>& GetChildren(std::size_t item) const;
  std::intptr_t GetData(std::size_t item) const;
  void SetData(std::size_t item, std::intptr_t data);
  // The state of an item; -1 for an item that does not exist.
  int GetCheckState(std::size_t item) const;
  std::size_t GetOrigin() const { return origin_; }

  // The public setter: 2 is refused (partial is computed, never set from outside). The item
  // becomes the origin and SetCheckState runs.
  bool SetCheck(std::size_t item, int state);
  // Sets a state: true at once when it already holds; refuses -1 under a boxed parent; asks
  // the owner, and a veto for the origin item leaves everything as it was; then the parents
  // are recomputed upward. A veto answers only the change it was given.
  bool SetCheckState(std::size_t item, int state);
  // The user's toggle (a click on the box or Space): checked or partial becomes unchecked,
  // unchecked becomes checked. An item without a box is left alone.
  bool ToggleCheck(std::size_t item);

 private:
  struct Node {
    std::size_t parent = kNoItem;
    std::vector<std::size_t> children;
    std::intptr_t data = 0;
    int state = -1;
    bool alive = false;
  };

  void RecomputeParentOf(std::size_t item);

  std::vector<Node> nodes_;
  std::vector<std::size_t> topLevel_;
  std::vector<std::size_t> free_;
  ChangeHandler handler_;
  std::function<void(std::size_t)> changed_;
  std::size_t origin_ = kNoItem;
};

}  // namespace lumivane
