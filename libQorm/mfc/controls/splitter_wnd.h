// The splitter of the catalogue's main frame: thin bars between its panes.
#pragma once

#include <wx/splitter.h>

namespace qorm::mfc {

// A splitter whose sash is 4 pixels wide and whose border, where the style draws one
// (wxSP_3DBORDER), is 2 pixels. The metrics are fixed at construction. A separate gap
// between the panes does not exist here: the sash is the whole gap.
class CxSplitterWnd : public wxSplitterWindow {
 public:
  static constexpr int kSashSize = 4;
  static constexpr int kBorderSize = 2;

  CxSplitterWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxSP_3D | wxSP_LIVE_UPDATE);
};

}  // namespace qorm::mfc
