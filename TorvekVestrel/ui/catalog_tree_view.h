// The catalogue's tree: all items, new items, the categories and the makers.
#pragma once

#include <functional>
#include <vector>

#include "libQorm/mfc/controls/tree_view.h"

namespace vestrel {

struct CatalogApp;

// Thin over CxTreeView: the items follow CatalogApp::tree. Only a mouse change of the
// selection runs a query. GTK's tree does not say why its selection changed, so a mouse-down
// on the tree is noted and the next change taken as the mouse's; a key press forgets it.
class CTorvekVestrelTreeView : public qorm::mfc::CxTreeView {
 public:
  CTorvekVestrelTreeView(wxWindow* parent, CatalogApp& app);

  void OnInitialUpdate() override;

  // Tree_build shown: every item expanded, the all-items node selected without a query.
  void RebuildItems();

  // The item of node `index`; invalid when none.
  wxTreeItemId ItemOf(int index) const;

 private:
  void OnSelChanged(wxTreeEvent& event);

  CatalogApp& app_;
  std::vector<wxTreeItemId> items_;  // by node index
  bool building_ = false;
  bool mouse_ = false;
};

}  // namespace vestrel
