/*
 * Composes the one picture a native button can show out of an icon and an arrow, and routes each
 * click to the menu or to the parent. The setters that change the look store their value and call
 * UpdateBitmap, which rebuilds the picture from icon_, arrow_kind_, split_, dark_ and the label. A
 * click arrives in OnClicked, which asks ClickOpensMenu and then either pops up the menu at
 * MenuAnchor or runs OnOwnClick and passes the event on.
 */
#include "libQorm/mfc/controls/button.h"

#include <gtk/gtk.h>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>

#include "libQorm/mfc/skin/icon_registry.h"
#include "libQorm/mfc/skin/image_list.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/platform/screen_scale.h"

namespace qorm::mfc {
namespace {

// Copies `src` into `dst` (which has an alpha channel) at (x, y), keeping the source's
// transparency: its alpha, or its mask colour as fully transparent.
void PasteKeepingTransparency(wxImage& dst, const wxImage& src, int x0, int y0) {
  for (int y = 0; y < src.GetHeight(); ++y) {
    for (int x = 0; x < src.GetWidth(); ++x) {
      const int dx = x0 + x;
      const int dy = y0 + y;
      if (dx < 0 || dy < 0 || dx >= dst.GetWidth() || dy >= dst.GetHeight()) continue;
      const unsigned char r = src.GetRed(x, y);
      const unsigned char g = src.GetGreen(x, y);
      const unsigned char b = src.GetBlue(x, y);
      unsigned char a = src.HasAlpha() ? src.GetAlpha(x, y) : 255;
      // The mask wins over the alpha channel: a pixel in the mask colour becomes transparent
      // whatever its alpha was.
      if (src.HasMask() && r == src.GetMaskRed() && g == src.GetMaskGreen() &&
          b == src.GetMaskBlue()) {
        a = 0;
      }
      dst.SetRGB(dx, dy, r, g, b);
      dst.SetAlpha(dx, dy, a);
    }
  }
}

}  // namespace

CxButton::CxButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                   const wxSize& size, long style)
    : wxButton(parent, id, label, pos, size, style) {
  // Bound on the button itself, so it runs before the event travels up and can keep the click from
  // the parent.
  Bind(wxEVT_BUTTON, &CxButton::OnClicked, this);
  ApplySkin();
}

// Defined here because the header only forward-declares wxMenu, and deleting the owned menu needs
// the full type.
CxButton::~CxButton() = default;

int CxButton::SetIconFromImageList(const wxBitmap& strip) {
  if (!strip.IsOk()) return 1;
  CxImageList list;
  list.LoadFromBitmap(strip);
  // A list without images yields an invalid bitmap, which removes the icon but still returns 0.
  SetIconBitmap(list.GetImageCount() > 0 ? list.GetBitmap(0) : wxBitmap());
  return 0;
}

int CxButton::SetImage(unsigned bitmap_id, int width) {
  wxImageList list;
  // On failure the method leaves before SetIconBitmap, so the earlier icon stays.
  if (LoadButtonImageList(list, FindRegisteredIcon(bitmap_id), width) != 0) return 1;
  SetIconBitmap(list.GetImageCount() > 0 ? list.GetBitmap(0) : wxBitmap());
  return 0;
}

void CxButton::SetIconBitmap(const wxBitmap& icon) {
  icon_ = icon;
  UpdateBitmap();
}

void CxButton::SetIconAboveText(bool above) {
  icon_above_text_ = above;
  UpdateBitmap();
}

void CxButton::SetArrowKind(int kind) {
  arrow_kind_ = kind;
  UpdateBitmap();
}

void CxButton::SetSplit(bool split) {
  split_ = split;
  UpdateBitmap();
}

void CxButton::SetMenu(std::unique_ptr<wxMenu> menu) {
  // Deletes the previous menu, so pointers obtained from GetMenu before this call become invalid.
  menu_ = std::move(menu);
}

bool CxButton::ClickOpensMenu(int client_x) const {
  const int area = ScaleX(kButtonArrowAreaWidth);
  const bool has_text = !GetLabel().empty();
  return ButtonClickOpensMenu(menu_ != nullptr, split_, has_text, client_x,
                              ButtonArrowCenterX(GetClientSize().x, has_text, area), area);
}

wxPoint CxButton::MenuAnchor() const {
  const wxSize size = GetClientSize();
  const ButtonPoint p = ButtonMenuAnchor(0, 0, size.x, size.y, arrow_kind_, menu_right_align_);
  return {p.x, p.y};
}

void CxButton::ApplySkin() {
  if (!UseDarkSkinFor(this)) return;
  // dark_ and the foreground colour must be set before UpdateBitmap, which takes the arrow colour
  // from them. Nothing sets dark_ back to false.
  dark_ = true;
  SetForegroundColour(SkinColourFor(this, 311));
  SetBackgroundColour(SkinColourFor(this, 312));
  UpdateBitmap();
  Refresh();
}

void CxButton::OnClicked(wxCommandEvent& event) {
  // A button event carries no mouse position, so the pointer's present position stands in for it.
  const int x = ScreenToClient(wxGetMousePosition()).x;
  if (!ClickOpensMenu(x)) {
    OnOwnClick();
    event.Skip();  // the parent receives the click
    return;
  }
  // Without Skip the event ends here, which keeps this click from the parent.
  PopupMenu(menu_.get(), MenuAnchor());
}

void CxButton::UpdateBitmap() {
  const bool has_text = !GetLabel().empty();
  wxBitmap arrow;
  if (arrow_kind_ != kArrowNone) {
    const wxColour colour =
        dark_ ? GetForegroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    arrow = MakeButtonArrowBitmap(arrow_kind_, colour, ScaleY(16), split_ && has_text);
  }
  wxBitmap shown = icon_;
  if (icon_.IsOk() && arrow.IsOk()) {
    // Icon and arrow side by side, the gap of the icon between them.
    const int gap = ScaleX(ButtonIconGap(icon_.GetWidth()));
    wxImage joined(icon_.GetWidth() + gap + arrow.GetWidth(),
                   std::max(icon_.GetHeight(), arrow.GetHeight()));
    joined.InitAlpha();
    // InitAlpha makes the image opaque; without this clearing, the gap and the space around the
    // lower picture would show as black.
    std::fill_n(joined.GetAlpha(), joined.GetWidth() * joined.GetHeight(), 0);
    // Both pictures are centred vertically: with an icon 24 high and an arrow 16 high, the icon
    // starts at row 0 and the arrow at row 4.
    PasteKeepingTransparency(joined, icon_.ConvertToImage(), 0,
                             (joined.GetHeight() - icon_.GetHeight()) / 2);
    PasteKeepingTransparency(joined, arrow.ConvertToImage(), icon_.GetWidth() + gap,
                             (joined.GetHeight() - arrow.GetHeight()) / 2);
    shown = wxBitmap(joined);
  } else if (arrow.IsOk()) {
    shown = arrow;
  }
  if (!shown.IsOk()) {
    if (GetBitmapLabel().IsOk()) {
      // Beside a label GTK keeps the picture in a box inside the button, which wx would
      // remove as the button's own child (GTK refuses that with a critical message): the
      // picture goes through GTK first, then wx forgets it.
      if (!GetLabel().empty()) gtk_button_set_image(GTK_BUTTON(GetHandle()), nullptr);
      SetBitmap(wxBitmapBundle());
      // The best size was computed with the picture in it and must be measured again.
      InvalidateBestSize();
    }
    return;
  }
  SetBitmap(shown);
  if (icon_.IsOk()) {
    // The position applies to the whole joined picture, so an arrow moves together with the icon.
    SetBitmapPosition(icon_above_text_ ? wxTOP : wxLEFT);
    SetBitmapMargins(ScaleX(ButtonIconGap(icon_.GetWidth())), 0);
  } else {
    SetBitmapPosition(wxRIGHT);
  }
}

wxBitmap MakeButtonArrowBitmap(int kind, const wxColour& colour, int height, bool separator) {
  if (kind == kArrowNone || height <= 0) return wxBitmap();
  const int area = ScaleX(kButtonArrowAreaWidth) / 2;
  // With a separator the bitmap spans half the arrow area plus room for the line; without one it
  // just fits the arrow.
  const int width = separator ? area + ScaleX(2) : ScaleX(kButtonArrowWidth) + 2;
  wxImage image(width, height);
  image.InitAlpha();
  std::fill_n(image.GetAlpha(), width * height, 0);
  // Clips to the bitmap, so the shapes below may run over the edge when the height is small.
  auto put = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
    image.SetAlpha(x, y, 255);
  };
  // With a separator the arrow is centred in what remains after the line's two scaled pixels: at
  // scale 1 and width 12 the centre is 12 - 10 / 2 = 7.
  const int cx = separator ? width - (width - ScaleX(2)) / 2 : width / 2;
  const int cy = height / 2;
  const int arrow_width = ScaleX(kButtonArrowWidth);
  switch (kind) {
    case kArrowDown:
    case kArrowRight: {
      // Lines one pixel apart, each one pixel shorter at both ends than the one before,
      // starting one scaled pixel before the middle.
      const int lines = arrow_width / 2 + 1;
      // For an arrow width of 7 this gives 4 lines of 7, 5, 3 and 1 pixels; they are rows for the
      // down arrow and columns for the right arrow.
      for (int i = 0; i < lines; ++i) {
        const int from = -arrow_width / 2 + i;
        const int to = arrow_width / 2 - i;
        for (int t = from; t <= to; ++t) {
          if (kind == kArrowDown) {
            put(cx + t, cy - ScaleY(1) + i);
          } else {
            put(cx - ScaleX(1) + i, cy + t);
          }
        }
      }
      break;
    }
    case kArrowBars: {
      const int bar = ScaleX(kButtonBarsWidth);
      const int step = ScaleY(kButtonBarsSpacing);
      for (int row = -1; row <= 1; ++row) {
        for (int t = 0; t < bar; ++t) put(cx - bar / 2 + t, cy + row * step);
      }
      break;
    }
    // An unknown kind gives an invalid bitmap, which UpdateBitmap treats as no arrow.
    default:
      return wxBitmap();
  }
  if (separator) {
    // Half of the inset is left free at each end: a scaled inset of 4 in a height of 16 draws rows
    // 2 to 13.
    for (int y = ScaleY(kButtonSeparatorInset) / 2; y < height - ScaleY(kButtonSeparatorInset) / 2;
         ++y) {
      put(0, y);
    }
  }
  return wxBitmap(image);
}

}  // namespace qorm::mfc
