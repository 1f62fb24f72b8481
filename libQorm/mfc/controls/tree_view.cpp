/*
 * Gives a tree its pictures and a dark selection. DrawTreeImageStrip composes a strip of pictures,
 * while LoadImageList cuts up whichever strip is registered under kTreeImageStripId. Under the
 * dark theme, OnInitialUpdate pushes an event handler that lets the control paint first and then
 * has PaintSelectedItem draw over the selected item. The view owns both the handler and the image
 * list, so its destructor detaches them before they are freed.
 */
#include "libQorm/mfc/controls/tree_view.h"

#include <wx/dcclient.h>
#include <wx/image.h>

#include <algorithm>
#include <functional>

#include "libQorm/mfc/skin/icon_registry.h"
#include "libQorm/mfc/skin/list_colors.h"
#include "libQorm/mfc/skin/pictures.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/mfc/skin/theme.h"

namespace qorm::mfc {

namespace {

constexpr int kImageSize = 16;
constexpr int kImageCount = 3;

const wxColour kMask(255, 0, 255);

// Paints the item's background, picture and text as an unselected item of the tree.
class SelectionPainter : public wxEvtHandler {
 public:
  explicit SelectionPainter(std::function<void()> paint) : paint_(std::move(paint)) {}
  // The next handler runs first, because paint_ has to draw over the finished tree. The result is
  // that handler's own answer.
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
  // Closed folder, open folder, component, side by side on a transparent strip.
  static constexpr const char* kPictures[kImageCount] = {"folder", "folder-open", "qorm-component"};
  wxImage strip(kImageSize * kImageCount, kImageSize);
  strip.InitAlpha();
  // Starts fully transparent, so a picture that cannot be loaded leaves an empty slot and the
  // others keep their index; picture 2 sits at x 32 either way.
  std::fill_n(strip.GetAlpha(), kImageSize * kImageCount * kImageSize, static_cast<unsigned char>(0));
  for (int i = 0; i < kImageCount; ++i) {
    const wxBitmap picture = LoadPicture(kPictures[i], kImageSize);
    if (!picture.IsOk()) continue;
    wxImage image = picture.ConvertToImage();
    if (!image.HasAlpha()) image.InitAlpha();
    strip.Paste(image, i * kImageSize, 0, wxIMAGE_ALPHA_BLEND_COMPOSE);
  }
  return wxBitmap(strip);
}

CxTreeView::CxTreeView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : wxTreeCtrl(parent, id, pos, size, style) {}

CxTreeView::~CxTreeView() {
  // Popped without deleting, since selection_painter_ owns the handler; wx expects no pushed
  // handler to remain when a window is destroyed.
  if (selection_painter_) PopEventHandler();
  SetImageList(nullptr);
}

void CxTreeView::OnInitialUpdate() {
  dark_ = GetColorTheme() == kDarkThemeId;
  if (!dark_) return;
  SetBackgroundColour(ThemeColour(kDarkViewBackgroundId));
  SetForegroundColour(ThemeColour(kDarkViewTextId));
  // A second call must not push the handler again.
  if (!selection_painter_) {
    selection_painter_ = std::make_unique<SelectionPainter>([this] { PaintSelectedItem(); });
    PushEventHandler(selection_painter_.get());
  }
  Refresh();
}

void CxTreeView::LoadImageList() {
  // The control lets go of the old list before the assignment below frees it.
  SetImageList(nullptr);
  m_imageList = std::make_unique<wxImageList>(kImageSize, kImageSize, true, 0);
  wxBitmap strip = FindRegisteredIcon(kTreeImageStripId);
  if (strip.IsOk()) {
    // A strip without transparency marks its background in the mask colour.
    if (!strip.HasAlpha()) strip.SetMask(new wxMask(strip, kMask));
    m_imageList->Add(strip);  // cut into pictures of the list's width
  }
  SetImageList(m_imageList.get());
}

int CxTreeView::GetImageCount() const {
  return m_imageList ? m_imageList->GetImageCount() : 0;
}

void CxTreeView::PaintSelectedItem() {
  // GetSelection is not meant for trees with multiple selection, so there the focused item is
  // taken, provided it is selected.
  const wxTreeItemId item = HasFlag(wxTR_MULTIPLE) ? GetFocusedItem() : GetSelection();
  if (!item.IsOk() || !IsSelected(item)) return;
  wxRect text;
  // Fails for an item that is not visible, which then needs no painting.
  if (!GetBoundingRect(item, text, true)) return;
  wxPaintDC dc(this);
  // The fill reaches 3 pixels past the text on both sides: text at x 40, 50 wide, gives a fill at
  // 37, 56 wide.
  const wxRect fill(text.x - 3, text.y, text.width + 6, text.height);
  const wxColour back = ToWxColour(kDarkSelection);
  dc.SetBrush(wxBrush(back));
  dc.SetPen(wxPen(back));
  dc.DrawRectangle(fill);
  dc.SetFont(GetFont());
  dc.SetTextForeground(GetForegroundColour());
  const wxString label = GetItemText(item);
  const int h = dc.GetTextExtent(label).y;
  dc.DrawText(label, text.x, text.y + (text.height - h) / 2);
}

}  // namespace qorm::mfc
