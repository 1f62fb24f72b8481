/*
 * Creates the tree window and, only once that has succeeded, applies the theme if explorer_style
 * is already set.
 */
#include "libQorm/mfc/controls/tree_ctrl.h"

#include "libQorm/mfc/window/display.h"

namespace qorm::mfc {

bool CxTreeCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                        long style) {
  if (!wxTreeCtrl::Create(parent, id, pos, size, style)) return false;
  if (explorer_style) os::SetExplorerTheme(this, L"TreeView");
  return true;
}

}  // namespace qorm::mfc
