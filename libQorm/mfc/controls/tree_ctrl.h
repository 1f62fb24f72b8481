// The tree control of the tool library's browser, optionally in the explorer look.
#pragma once

#include <wx/treectrl.h>

namespace qorm::mfc {

// A wxTreeCtrl made in two steps: set the explorer-style flag (off by default: the classic
// look) after constructing, then Create applies the look with the theme class "TreeView".
class CxTreeCtrl : public wxTreeCtrl {
 public:
  CxTreeCtrl() = default;

  // Creates the window; false when wx cannot.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);

  bool explorer_style = false;
};

}  // namespace qorm::mfc
