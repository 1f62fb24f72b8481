// The picture modes of the list view: a virtual grid of cells that draws only the rows in view.
#pragma once

#include <wx/vscroll.h>

#include "libQorm/mfc/controls/list_view_rules.h"

namespace qorm::mfc {

class CxListView;

// Lays the view's rows out in cells for the window's width and scrolls by rows of cells.
// Icons mode puts the picture above a centred text; small icons and list mode put it left
// of the text. Keys and mouse work on the view's selection.
class PictureGridWindow : public wxVScrolledWindow {
 public:
  PictureGridWindow(CxListView& view, wxWindowID id);

  // Takes the view's mode, picture size, row count and font: cell sizes and rows anew.
  void Relayout();
  const PictureGrid& grid() const { return grid_; }
  // The item at a point in this window's client coordinates; -1 for none.
  int ItemAtPoint(const wxPoint& point) const;
  // Scrolls so that the item's row is in view.
  void ShowItem(int item);
  GridRows ItemsInView() const;
  // Draws the item's cell again.
  void RefreshItem(int item);

 private:
  wxCoord OnGetRowHeight(size_t row) const override;
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnFocus(wxFocusEvent& event);
  void DrawCell(wxDC& dc, int item, const wxRect& cell);
  // Moves the focus to `item` and selects as a click with the key's modifiers would.
  void MoveTo(int item, bool shift, bool control);

  CxListView& view_;
  PictureGrid grid_;
  int tip_item_ = -1;
};

}  // namespace qorm::mfc
