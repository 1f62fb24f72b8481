/*
 * Draws a list view's items as a scrolled grid of equal cells and turns mouse and keyboard input
 * into changes of the view's selection. Selection, anchor, focus, texts and pictures stay in the
 * view; this window keeps the cell geometry and the item whose tip is set. Painting, hit tests and
 * scrolling read that geometry, so Relayout has to run after a change of mode, font or item count.
 * Selecting by click or key goes through MoveTo, which hands the new set to the view and then
 * scrolls the item into sight.
 */
#include "libQorm/mfc/controls/picture_grid_window.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

#include "libQorm/mfc/controls/list_view.h"
#include "libQorm/mfc/skin/list_colors.h"
#include "libQorm/mfc/skin/skinned_window.h"

namespace qorm::mfc {

namespace {

// Room around a cell's picture and text, and between them.
constexpr int kCellPadding = 4;
// Width of the text beside the picture in small icons and list mode, in average characters.
constexpr int kSmallIconTextChars = 18;
constexpr int kListTextChars = 26;
// Lines of text under a large icon.
constexpr int kIconTextLines = 2;

// Relayout and DrawCell both ask this, so the cell that is measured and the boxes drawn in it
// follow the same arrangement.
bool PictureAbove(int mode) {
  return mode == kListViewIcons;
}

}  // namespace

// wxWANTS_CHARS brings the arrow and Enter keys to OnKey where a dialog would otherwise use them
// for navigation.
PictureGridWindow::PictureGridWindow(CxListView& view, wxWindowID id)
    : wxVScrolledWindow(&view, id, wxDefaultPosition, wxDefaultSize,
                        wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      view_(view) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // every pixel is painted through one buffer
  Bind(wxEVT_PAINT, &PictureGridWindow::OnPaint, this);
  Bind(wxEVT_SIZE, &PictureGridWindow::OnSize, this);
  for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_MOTION,
                          wxEVT_LEAVE_WINDOW}) {
    Bind(type, &PictureGridWindow::OnMouse, this);
  }
  Bind(wxEVT_KEY_DOWN, &PictureGridWindow::OnKey, this);
  Bind(wxEVT_SET_FOCUS, &PictureGridWindow::OnFocus, this);
  Bind(wxEVT_KILL_FOCUS, &PictureGridWindow::OnFocus, this);
}

// With a 32 pixel picture and 16 pixel lines an icon cell is 32 + 16 = 48 wide and 32 + 2 * 16 +
// 12 = 76 high. Beside a 16 pixel picture, with characters 7 wide, a small icon cell is 16 + 18 *
// 7 + 12 = 154 wide and 16 + 8 = 24 high.
void PictureGridWindow::Relayout() {
  const int mode = view_.GetViewMode();
  const int picture = view_.GetPictureSize(mode);
  const int char_width = std::max(1, GetCharWidth());
  const int line = std::max(1, GetCharHeight());
  if (PictureAbove(mode)) {
    grid_ = PictureGrid(picture + 4 * kCellPadding,
                        picture + kIconTextLines * line + 3 * kCellPadding);
  } else {
    const int text_chars = mode == kListViewList ? kListTextChars : kSmallIconTextChars;
    grid_ = PictureGrid(picture + text_chars * char_width + 3 * kCellPadding,
                        std::max(picture, line) + 2 * kCellPadding);
  }
  // The client width decides the column count, and rows() below depends on it, so this comes
  // before SetRowCount.
  grid_.Layout(view_.GetItemCount(), GetClientSize().x);
  // The row count keeps the scroll position where it can; heights are all the same.
  SetRowCount(static_cast<size_t>(grid_.rows()));
  RefreshAll();
  Refresh();
}

// One height for every row is what lets the other methods compute the scrolled distance as first
// visible row times cell height.
wxCoord PictureGridWindow::OnGetRowHeight(size_t) const {
  return grid_.cell_height();
}

// Adds the height of the rows scrolled off above, as the grid counts from the top of the content.
// With rows 76 high and row 2 first in view, client y 10 becomes 162.
int PictureGridWindow::ItemAtPoint(const wxPoint& point) const {
  const int top = static_cast<int>(GetVisibleRowsBegin()) * grid_.cell_height();
  return grid_.ItemAt(point.x, point.y + top);
}

// The range is half open: OnPaint draws from first up to, but not including, end.
GridRows PictureGridWindow::ItemsInView() const {
  const int top = static_cast<int>(GetVisibleRowsBegin()) * grid_.cell_height();
  return grid_.ItemsOfRows(grid_.RowsInView(top, GetClientSize().y));
}

// The cell is moved from content to client coordinates. No erase is asked for, since OnPaint
// clears the background itself.
void PictureGridWindow::RefreshItem(int item) {
  const GridRect cell = grid_.CellRect(item);
  const int top = static_cast<int>(GetVisibleRowsBegin()) * grid_.cell_height();
  RefreshRect(wxRect(cell.x, cell.y - top, cell.width, cell.height), false);
}

void PictureGridWindow::ShowItem(int item) {
  // Turns away -1 and any index beyond the item count of the last layout.
  if (item < 0 || item >= grid_.item_count()) return;
  const size_t row = static_cast<size_t>(item / grid_.columns());
  // The last row in view may be cut off by the lower edge, so it is scrolled too. It is left alone
  // when it is also the first one, because scrolling could not show more of it.
  if (!IsRowVisible(row) || (row + 1 >= GetVisibleRowsEnd() && row > GetVisibleRowsBegin())) {
    // Scrolls the least: to the top when above, so that the row is the last when below.
    if (row < GetVisibleRowsBegin()) {
      ScrollToRow(row);
    } else {
      // A height of 400 with rows of 76 holds 5 whole rows, so row 7 scrolls to row 3 and ends up
      // last. The comparison guards the unsigned subtraction, which would wrap for the first rows.
      const size_t page = std::max<size_t>(1, GetClientSize().y / grid_.cell_height());
      ScrollToRow(row + 1 > page ? row + 1 - page : 0);
    }
  }
}

void PictureGridWindow::OnSize(wxSizeEvent& event) {
  // Taken before Layout replaces it, because the first item in view follows from the old count.
  // With 6 columns and row 4 on top that is item 24, which stands in row 3 once there are 8
  // columns.
  const int columns = grid_.columns();
  grid_.Layout(view_.GetItemCount(), GetClientSize().x);
  if (columns != grid_.columns()) {
    // Keeps the first item in view in view when the cells flow to a new column count.
    const int first = static_cast<int>(GetVisibleRowsBegin()) * columns;
    SetRowCount(static_cast<size_t>(grid_.rows()));
    ScrollToRow(static_cast<size_t>(first / grid_.columns()));
  }
  Refresh();
  event.Skip();
}

void PictureGridWindow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(view_.GetBackColour()));
  dc.Clear();
  dc.SetFont(GetFont());
  const GridRows items = ItemsInView();
  const int top = static_cast<int>(GetVisibleRowsBegin()) * grid_.cell_height();
  const wxRect update = GetUpdateClientRect();
  for (int item = items.first; item < items.end; ++item) {
    const GridRect cell = grid_.CellRect(item);
    const wxRect rect(cell.x, cell.y - top, cell.width, cell.height);
    // An empty update box is taken as a request for all cells in view.
    if (rect.Intersects(update) || update.IsEmpty()) DrawCell(dc, item, rect);
  }
}

// Places the boxes with the same paddings that Relayout added up; a change to one has to be made
// in the other.
void PictureGridWindow::DrawCell(wxDC& dc, int item, const wxRect& cell) {
  const int mode = view_.GetViewMode();
  const int size = view_.GetPictureSize(mode);
  const bool selected = view_.selection_.contains(item);
  const std::wstring text = view_.GetItemText(item, 0);
  const int line = dc.GetCharHeight();

  wxRect picture_box;
  wxRect text_box;
  if (PictureAbove(mode)) {
    picture_box = wxRect(cell.x + (cell.width - size) / 2, cell.y + kCellPadding, size, size);
    // GetBottom is the last pixel inside the box, hence the + 1: a 32 pixel picture at y 4 ends at
    // 35, and the text starts at 40.
    text_box = wxRect(cell.x + kCellPadding / 2, picture_box.GetBottom() + 1 + kCellPadding,
                      cell.width - kCellPadding, kIconTextLines * line);
  } else {
    picture_box = wxRect(cell.x + kCellPadding, cell.y + (cell.height - size) / 2, size, size);
    // For the 154 wide cell with a 16 pixel picture the width is 153 - 19 - 8 = 126, just the 18 *
    // 7 that Relayout set aside for text.
    text_box = wxRect(picture_box.GetRight() + 1 + kCellPadding, cell.y + kCellPadding,
                      cell.GetRight() - picture_box.GetRight() - 2 * kCellPadding,
                      cell.height - 2 * kCellPadding);
  }

  // Without a picture the box stays blank and the label is still drawn. One smaller than the box
  // is centred in it.
  if (const wxBitmap* picture = view_.PeekPicture(item, size); picture != nullptr) {
    dc.DrawBitmap(*picture, picture_box.x + (size - picture->GetWidth()) / 2,
                  picture_box.y + (size - picture->GetHeight()) / 2, true);
  }

  // The text: one line, elided; a selected row on the selection fill.
  const wxString shown = wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, text_box.width);
  // Measured after eliding, so that centring goes by the text really shown.
  const wxSize extent = dc.GetTextExtent(shown);
  wxRect label(text_box.x, text_box.y, extent.x, extent.y);
  if (PictureAbove(mode)) {
    label.x = text_box.x + (text_box.width - extent.x) / 2;
  } else {
    label.y = text_box.y + (text_box.height - extent.y) / 2;
  }
  wxColour text_colour = view_.GetTextColour();
  if (selected) {
    const wxRect fill = label.Inflate(2, 1);
    // The dark skin keeps the view's text colour on its own fill, while the light one takes fill
    // and text colour as a pair from the system.
    if (view_.IsDark()) {
      dc.SetBrush(wxBrush(ToWxColour(kDarkSelection)));
      dc.SetPen(wxPen(ToWxColour(kDarkSelection)));
      dc.DrawRectangle(fill);
    } else {
      const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
      dc.SetBrush(wxBrush(highlight));
      dc.SetPen(wxPen(highlight));
      dc.DrawRectangle(fill);
      text_colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    }
  }
  dc.SetTextForeground(text_colour);
  dc.DrawText(shown, label.GetTopLeft());
  if (item == view_.focus_ && HasFocus()) {
    wxRendererNative::Get().DrawFocusRect(this, dc, label.Inflate(3, 2), 0);
  }
}

// Shift wins over control, and without an anchor it counts for nothing. A negative item, as from a
// miss, changes nothing.
void PictureGridWindow::MoveTo(int item, bool shift, bool control) {
  if (item < 0) return;
  std::set<int> rows = view_.selection_;
  // The range replaces the old selection and the anchor stays put, so the next shift click spans
  // from the same item: with anchor 3, item 6 selects 3 to 6, and item 1 after that selects 1 to
  // 3.
  if (shift && view_.anchor_ >= 0) {
    rows.clear();
    for (int i = std::min(view_.anchor_, item); i <= std::max(view_.anchor_, item); ++i) {
      rows.insert(i);
    }
  } else if (control) {
    view_.anchor_ = item;
    // erase returns 0 when the item was not selected, which makes this a toggle.
    if (!rows.erase(item)) rows.insert(item);
  } else {
    view_.anchor_ = item;
    rows = {item};
  }
  view_.SetGridSelection(std::move(rows), item);
  ShowItem(item);
}

void PictureGridWindow::OnMouse(wxMouseEvent& event) {
  const int item = ItemAtPoint(event.GetPosition());
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_MOTION || type == wxEVT_LEAVE_WINDOW) {
    const int tip = type == wxEVT_MOTION ? item : -1;
    // The view is asked for a tip only when the pointer reaches another item, not on each motion
    // event. Leaving the window counts as item -1 and removes the tip.
    if (tip != tip_item_) {
      tip_item_ = tip;
      const std::wstring text = tip >= 0 ? view_.GetInfoTip(tip) : std::wstring();
      if (text.empty()) {
        UnsetToolTip();
      } else {
        SetToolTip(wxString(text));
      }
    }
    event.Skip();
    return;
  }
  // A press takes the keyboard focus, so that OnKey gets the keys that follow.
  SetFocus();
  if (type == wxEVT_LEFT_DOWN) {
    if (item < 0) {
      // A plain press on empty space clears the selection but keeps the focused item. With Ctrl or
      // Shift held the selection stays, so a missed click does not lose it.
      if (!event.ControlDown() && !event.ShiftDown()) view_.SetGridSelection({}, view_.focus_);
    } else {
      MoveTo(item, event.ShiftDown(), event.ControlDown());
    }
  } else if (type == wxEVT_LEFT_DCLICK) {
    if (item >= 0) view_.NotifyActivated(item);
  } else if (type == wxEVT_RIGHT_DOWN) {
    // The row under the pointer becomes the selection unless it is already in it; the
    // context menu event follows from the toolkit.
    if (item >= 0 && !view_.selection_.contains(item)) MoveTo(item, false, false);
  }
  event.Skip();
}

void PictureGridWindow::OnKey(wxKeyEvent& event) {
  const int focus = view_.focus_;
  const int columns = grid_.columns();
  // Counts whole rows and at least one, so that paging moves even in a very low window. With 5
  // rows of 6 columns a page is 30 items.
  const int page_rows = std::max(1, GetClientSize().y / std::max(1, grid_.cell_height()));
  int target = -1;
  switch (event.GetKeyCode()) {
    case WXK_LEFT: target = grid_.Step(focus, -1); break;
    case WXK_RIGHT: target = grid_.Step(focus, 1); break;
    case WXK_UP: target = grid_.Step(focus, -columns); break;
    case WXK_DOWN: target = grid_.Step(focus, columns); break;
    case WXK_PAGEUP: target = grid_.Step(focus, -columns * page_rows); break;
    case WXK_PAGEDOWN: target = grid_.Step(focus, columns * page_rows); break;
    case WXK_HOME: target = grid_.Step(0, 0); break;
    case WXK_END: target = grid_.Step(grid_.item_count() - 1, 0); break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      // Enter activates the focused item and leaves the selection alone.
      if (focus >= 0) view_.NotifyActivated(focus);
      return;
    case WXK_SPACE:
      // Space selects just the focused item; with Ctrl it toggles it.
      if (focus >= 0) MoveTo(focus, false, event.ControlDown());
      return;
    default:
      // Other keys go on to the toolkit, while the handled ones stop here.
      event.Skip();
      return;
  }
  // Ctrl is not passed on, so an arrow key with Ctrl selects its target as the plain key does.
  MoveTo(target, event.ShiftDown(), false);
}

// Serves both gain and loss of focus, since DrawCell draws the focus frame only while the window
// has it.
void PictureGridWindow::OnFocus(wxFocusEvent& event) {
  Refresh();
  event.Skip();
}

}  // namespace qorm::mfc
