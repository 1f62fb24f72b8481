// The frames of the editor's windows: the tabbed MDI main frame's base and the child frame of
// every document window (a tab with a close button while it is the active one).
#pragma once

#include <wx/docview.h>
// After docview.h: the tabbed MDI classes are declared only once the frames are known.
#include <wx/aui/tabmdi.h>

using CMainFrameBase = wxDocParentFrameAny<wxAuiMDIParentFrame>;

class CChildFrame : public wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame> {
 public:
  // Created here rather than by the base's constructor, so that the window's realisation
  // below already reaches this class.
  CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title) {
    Create(doc, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
  }

#ifdef __WXGTK__
  // A tab is a plain child window, though the class derives from the top-level window: the
  // top-level realisation (window decorations, busy cursor, resize grip) would treat the tab's
  // widget as a GtkWindow, which GTK refuses with a warning and a critical on every tab.
  void GTKHandleRealized() override { wxWindow::GTKHandleRealized(); }
#endif
};
