// The object pane's tree without any toolkit: the four roots, the object items with their
// detail lines, the uuID -> item map, the caret item and its resolution to an object. The
// wx pane mirrors it through `ObjectTreeObserver`.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "Lumivane/doc/pane/quad_state_model.h"
#include "Lumivane/doc/pane_sink.h"

namespace lumivane {

enum class ObjectKind { kNone = -1, kPath = 0, kModel = 1, kTool = 2, kShape = 3 };

// One line of the tree: an object item's text or a detail line, with its image index.
struct TreeLine {
  std::wstring text;
  int image = 0;
  bool operator==(const TreeLine&) const = default;
};

// The object item first, then its detail lines in order.
std::vector<TreeLine> PathItemLines(const PathItemInfo& info);
std::vector<TreeLine> ModelItemLines(const ModelItemInfo& info);
std::vector<TreeLine> ToolItemLines(const ToolItemInfo& info);
std::vector<TreeLine> ShapeItemLines(const ShapeItemInfo& info);

// What the wx tree does to follow the model. Items are named by the model's item ids.
class ObjectTreeObserver {
 public:
  virtual ~ObjectTreeObserver() = default;
  // Every item is gone; the roots follow as insertions.
  virtual void OnTreeCleared() = 0;
  // Inserted last under its parent (kNoItem for a root).
  virtual void OnItemInserted(std::size_t item) = 0;
  // About to be deleted with everything below it.
  virtual void OnItemDeleting(std::size_t item) = 0;
  // Its text, image or check state changed.
  virtual void OnItemChanged(std::size_t item) = 0;
  virtual void OnItemExpanded(std::size_t item, bool expanded) = 0;
  virtual void OnCaretChanged(std::size_t item) = 0;
};

class ObjectTreeModel : public PaneSink {
 public:
  static constexpr std::size_t kNoItem = QuadStateModel::kNoItem;

  ObjectTreeModel();
  ObjectTreeModel(const ObjectTreeModel&) = delete;
  ObjectTreeModel& operator=(const ObjectTreeModel&) = delete;

  void SetObserver(ObjectTreeObserver* observer) { observer_ = observer; }
  QuadStateModel& States() { return states_; }
  const QuadStateModel& States() const { return states_; }

  std::size_t GetRoot(ObjectKind kind) const;
  const std::wstring& GetText(std::size_t item) const;
  int GetImage(std::size_t item) const;
  bool IsExpanded(std::size_t item) const;
  bool IsRoot(std::size_t item) const;
  // The item of an object; kNoItem when it has none.
  std::size_t FindItem(const std::wstring& uuID) const;
  std::size_t GetItemCount() const { return count_; }

  // PaneSink: what the document forwards.
  void ResetTree() override;
  void InsertPathItem(const PathItemInfo& info, bool shown) override;
  void AddModelItem(const ModelItemInfo& info, bool shown) override;
  void AddToolItem(const ToolItemInfo& info, bool shown) override;
  void AddShapeLayerItem(const ShapeItemInfo& info, bool shown) override;
  void DeleteItem(const std::wstring& uuID) override;
  void AddPathItem(const PathObject& path) override;
  void AddModelObject(const ModelObject& model) override;
  void AddToolObject(const ToolObject& tool) override;
  void UpdateShapeItem(const ShapeObject& shape) override;
  void SelectItemById(const std::wstring& uuID) override;

  // True when the uuID has no item, or its item is checked (a tool, with no box, is false).
  bool IsItemChecked(const std::wstring& uuID) const;

  std::size_t GetCaret() const { return caret_; }
  void SetCaret(std::size_t item);

  // The object a caret item stands for: an object item itself, a detail line its parent's;
  // a root or a missing item resolves to nothing.
  struct Resolved {
    std::size_t item = kNoItem;
    ObjectKind kind = ObjectKind::kNone;
    std::wstring uuID;
    explicit operator bool() const { return item != kNoItem; }
  };
  Resolved Resolve(std::size_t item) const;
  // The kind of root an item lies under (kNone for a missing item).
  ObjectKind KindOf(std::size_t item) const;

  // Collapse: the path root becomes the caret and every object item is collapsed. Expand:
  // each root, then each of its object items.
  void CollapseAll();
  void ExpandAll();
  void SetExpanded(std::size_t item, bool expanded);

 private:
  struct Item {
    std::wstring text;
    int image = 0;
    bool expanded = false;
    ObjectKind kind = ObjectKind::kNone;
    std::wstring uuID;  // object items only
  };

  std::size_t InsertObject(ObjectKind kind, const std::vector<TreeLine>& lines,
                           const std::wstring& uuID, int state);
  void RewriteObject(const std::wstring& uuID, const std::vector<TreeLine>& lines);
  std::size_t NewItem(std::size_t parent, int state, Item item);
  void DropItem(std::size_t item);

  QuadStateModel states_;
  std::vector<Item> items_;  // by item id
  std::size_t count_ = 0;
  std::size_t roots_[4] = {kNoItem, kNoItem, kNoItem, kNoItem};
  std::unordered_map<std::wstring, std::size_t> byId_;
  std::size_t caret_ = kNoItem;
  ObjectTreeObserver* observer_ = nullptr;
};

}  // namespace lumivane
