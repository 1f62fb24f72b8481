/*
 * Gives a wx tree control its dark colours and its item pictures. The control paints itself first;
 * a pushed event handler then calls PaintSelectedItem, which draws the selected label again over
 * that result. Pictures come from the icon registry as one strip, and DrawTreeImageStrip can draw
 * such a strip from plain shapes. The control uses both the handler and the image list through
 * plain pointers while this class owns them, so the destructor detaches them first.
 */
#include "libQorm/mfc/tree_view.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <functional>

#include "libQorm/mfc/icon_registry.h"
#include "libQorm/mfc/list_colors.h"
#include "libQorm/mfc/skinned_window.h"
#include "libQorm/mfc/theme.h"

namespace qorm::mfc {

namespace {

constexpr int kImageSize = 16;
constexpr int kImageCount = 3;

// No picture below uses this colour, so the mask made from it clears just the background.
const wxColour kMask(255, 0, 255);

void DrawFolder(wxDC& dc, int x, bool open) {
  const wxColour edge(150, 110, 20);
  dc.SetPen(wxPen(edge));
  dc.SetBrush(wxBrush(wxColour(240, 200, 80)));
  dc.DrawRectangle(x + 1, 3, 6, 3);  // the tab
  if (open) {
    dc.DrawRectangle(x + 1, 4, 13, 10);
    dc.SetBrush(wxBrush(wxColour(255, 225, 120)));
    // The open flap leans right: its top edge runs from x + 3 to x + 15, the last column of a
    // 16-pixel picture, and its bottom edge from x + 1 to x + 13.
    const wxPoint front[] = {{x + 3, 7}, {x + 15, 7}, {x + 13, 13}, {x + 1, 13}};
    dc.DrawPolygon(4, front);
  } else {
    dc.DrawRectangle(x + 1, 5, 14, 9);
  }
}

void DrawComponent(wxDC& dc, int x) {
  dc.SetPen(wxPen(wxColour(40, 70, 120)));
  dc.SetBrush(wxBrush(wxColour(90, 140, 210)));
  dc.DrawRectangle(x + 2, 5, 12, 9);  // the body
  dc.SetBrush(wxBrush(wxColour(200, 220, 245)));
  dc.DrawRectangle(x + 5, 2, 6, 4);  // the flange
  dc.DrawLine(x + 5, 9, x + 11, 9);
}

// Paints the item's background, picture and text as an unselected item of the tree.
class SelectionPainter : public wxEvtHandler {
 public:
  explicit SelectionPainter(std::function<void()> paint) : paint_(std::move(paint)) {}
  // The rest of the handler chain runs first, so the tree has already painted when paint_ adds to
  // it. In the opposite order the tree would cover the selection.
  bool ProcessEvent(wxEvent& event) override {
    const bool processed = GetNextHandler() != nullptr && GetNextHandler()->ProcessEvent(event);
    if (event.GetEventType() == wxEVT_PAINT) paint_();
    return processed;
  }

 private:
  std::function<void()> paint_;
};

}  // namespace

wxBitmap DrawTreeImageStrip() {
  wxBitmap strip(kImageSize * kImageCount, kImageSize, 24);
  wxMemoryDC dc(strip);
  dc.SetBackground(wxBrush(kMask));
  dc.Clear();
  DrawFolder(dc, 0, false);
  DrawFolder(dc, kImageSize, true);
  DrawComponent(dc, 2 * kImageSize);
  // The bitmap has to leave the memory DC before other code can draw with it.
  dc.SelectObject(wxNullBitmap);
  return strip;
}

CxTreeView::CxTreeView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : wxTreeCtrl(parent, id, pos, size, style) {}

CxTreeView::~CxTreeView() {
  // PopEventHandler without an argument does not delete the handler; selection_painter_ still
  // frees it.
  if (selection_painter_) PopEventHandler();
  SetImageList(nullptr);
}

void CxTreeView::OnInitialUpdate() {
  dark_ = GetColorTheme() == kDarkThemeId;
  if (!dark_) return;
  SetBackgroundColour(ThemeColour(kDarkViewBackgroundId));
  SetForegroundColour(ThemeColour(kDarkViewTextId));
  // A second call sets the colours again but pushes no second handler, which matches the single
  // pop in the destructor.
  if (!selection_painter_) {
    selection_painter_ = std::make_unique<SelectionPainter>([this] { PaintSelectedItem(); });
    PushEventHandler(selection_painter_.get());
  }
  Refresh();
}

void CxTreeView::LoadImageList() {
  // SetImageList leaves ownership here, so the control lets go of the old list before the
  // assignment below frees it.
  SetImageList(nullptr);
  m_imageList = std::make_unique<wxImageList>(kImageSize, kImageSize, true, 0);
  wxBitmap strip = FindRegisteredIcon(kTreeImageStripId);
  if (strip.IsOk()) {
    strip.SetMask(new wxMask(strip, kMask));
    m_imageList->Add(strip);  // cut into pictures of the list's width
  }
  SetImageList(m_imageList.get());
}

int CxTreeView::GetImageCount() const {
  return m_imageList ? m_imageList->GetImageCount() : 0;
}

void CxTreeView::PaintSelectedItem() {
  // A multiple-selection tree has no single selection to ask for, so the focused item stands in.
  // It may be focused without being selected, hence the check that follows.
  const wxTreeItemId item = HasFlag(wxTR_MULTIPLE) ? GetFocusedItem() : GetSelection();
  if (!item.IsOk() || !IsSelected(item)) return;
  wxRect text;
  if (!GetBoundingRect(item, text, true)) return;
  wxPaintDC dc(this);
  const wxRect fill(text.x - 3, text.y, text.width + 6, text.height);
  const wxColour back = ToWxColour(kDarkSelection);
  dc.SetBrush(wxBrush(back));
  dc.SetPen(wxPen(back));
  dc.DrawRectangle(fill);
  dc.SetFont(GetFont());
  dc.SetTextForeground(GetForegroundColour());
  const wxString label = GetItemText(item);
  const int h = dc.GetTextExtent(label).y;
  // Centres the text vertically: a row 20 high with text 14 high starts 3 pixels down.
  dc.DrawText(label, text.x, text.y + (text.height - h) / 2);
}

}  // namespace qorm::mfc
