// The frames of the editor's windows: the tabbed MDI main frame's base and the child frame of
// every document window (a tab with a close button while it is the active one).
#pragma once

#include <wx/docview.h>
// After docview.h: the tabbed MDI classes are declared only once the frames are known.
#include <wx/aui/tabmdi.h>

using CMainFrameBase = wxDocParentFrameAny<wxAuiMDIParentFrame>;

class CChildFrame : public wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame> {
 public:
  CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title)
      : wxDocChildFrameAny(doc, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                           wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER) {}
};
