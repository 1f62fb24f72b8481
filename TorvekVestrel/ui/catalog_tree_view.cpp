/*
 * Mirrors the nodes of app_.tree as tree items and reports selection changes to Tree_OnSelChanged.
 * RebuildItems makes the items anew; each carries its node index in NodeData, and items_ leads
 * from an index back to the item, so both hold only until the nodes change. The building_ flag
 * keeps a rebuild's own selection changes from being reported.
 */
#include "TorvekVestrel/ui/catalog_tree_view.h"

#include <wx/utils.h>

#include "TorvekVestrel/core/catalog_app.h"
#include "libQorm/mfc/skin/icon_registry.h"

namespace vestrel {

namespace {

// The node index an item stands for.
class NodeData : public wxTreeItemData {
 public:
  explicit NodeData(int index) : index(index) {}
  int index;
};

}  // namespace

CTorvekVestrelTreeView::CTorvekVestrelTreeView(wxWindow* parent, CatalogApp& app)
    : CxTreeView(parent, wxID_ANY), app_(app) {
  m_useExplorerTheme = true;
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    int flags = 0;
    // A press on empty space hits no item and so does not count as the mouse's change.
    mouse_ = HitTest(event.GetPosition(), flags).IsOk();
    event.Skip();
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    mouse_ = false;
    event.Skip();
  });
  Bind(wxEVT_TREE_SEL_CHANGED, &CTorvekVestrelTreeView::OnSelChanged, this);
}

void CTorvekVestrelTreeView::OnInitialUpdate() {
  CxTreeView::OnInitialUpdate();
  // The strip of the tree's pictures (folder closed, folder open, component), drawn here.
  if (!qorm::mfc::FindRegisteredIcon(qorm::mfc::kTreeImageStripId).IsOk()) {
    qorm::mfc::RegisterIcon(qorm::mfc::kTreeImageStripId, qorm::mfc::DrawTreeImageStrip());
  }
  LoadImageList();
}

wxTreeItemId CTorvekVestrelTreeView::ItemOf(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return {};
  return items_[static_cast<size_t>(index)];
}

void CTorvekVestrelTreeView::RebuildItems() {
  wxBusyCursor wait;
  // DeleteAllItems and SelectItem can raise selection events; OnSelChanged drops them while this
  // is set.
  building_ = true;
  Freeze();
  DeleteAllItems();
  items_.clear();
  const wxTreeItemId root = AddRoot(L"");
  const bool images = GetImageCount() > 0;
  for (size_t i = 0; i < app_.tree.nodes.size(); ++i) {
    const TreeNode& node = app_.tree.nodes[i];
    // Parents must stand before their children: at i = 5 a parent of 2 is found in items_, while a
    // parent of 7 is not there yet and the node lands under the root.
    const wxTreeItemId parent = node.parent >= 0 ? ItemOf(node.parent) : root;
    const int image = images ? node.image : -1;
    items_.push_back(AppendItem(parent.IsOk() ? parent : root, node.text, image, image,
                                new NodeData(static_cast<int>(i))));
  }
  for (const wxTreeItemId& item : items_) {
    if (ItemHasChildren(item)) Expand(item);
  }
  if (const wxTreeItemId selected = ItemOf(app_.tree.selected); selected.IsOk()) {
    SelectItem(selected);
  }
  Thaw();
  building_ = false;
  mouse_ = false;
}

void CTorvekVestrelTreeView::OnSelChanged(wxTreeEvent& event) {
  if (building_) return;
  const bool byMouse = mouse_;
  // Cleared once read, so one press accounts for one change.
  mouse_ = false;
  const auto* data = dynamic_cast<NodeData*>(GetItemData(event.GetItem()));
  if (data == nullptr) return;
  Tree_OnSelChanged(app_, data->index, byMouse);
}

}  // namespace vestrel
