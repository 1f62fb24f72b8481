/*
 * Builds the ribbon's skin and keeps the application button over the left end of the tab row.
 * ApplyVisualStyle makes the button and reserves its width as the left tab margin; Realize and the
 * size handler then put the button into that space. The stored button width is shared by both
 * steps, so margin and button stay equal.
 */
#include "libQorm/mfc/ribbon_bar.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/ribbon/art.h>

#include "libQorm/mfc/display.h"
#include "libQorm/mfc/skin_art.h"
#include "libQorm/mfc/skinned_window.h"
#include "libQorm/mfc/theme.h"
#include "libQorm/mfc/visual_style.h"
#include "libQorm/os/system_info.h"
#include "libQorm/platform/screen_scale.h"

namespace qorm::mfc {

CxRibbonBar::CxRibbonBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style)
    : wxRibbonBar(parent, id, pos, size, style) {
  UseScreenDpi();
  Bind(wxEVT_SIZE, &CxRibbonBar::OnSize, this);
}

CxRibbonBar::~CxRibbonBar() = default;

void CxRibbonBar::ApplyVisualStyle(const wxBitmap& bitmap) {
  if (app_button_ != nullptr) {
    // The pointer and width are cleared with the button: if no skin follows, the margin set below
    // becomes 0 and PlaceApplicationButton returns early.
    app_button_->Destroy();
    app_button_ = nullptr;
    app_button_width_ = 0;
  }
  const auto style = GetVisualSkinStyle(GetColorTheme());
  if (style) {
    // The ribbon bar takes ownership of the art provider, hence the release.
    SetArtProvider(MakeRibbonArtProvider(*style).release());
    if (style->text_button) {
      app_button_ =
          new wxButton(this, kApplicationButtonId, ApplicationButtonText(os::IsJapanese()),
                       wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    } else {
      app_button_ =
          new wxBitmapButton(this, kApplicationButtonId, bitmap.IsOk() ? bitmap : wxBitmap(1, 1),
                             wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    }
    app_button_->SetBackgroundColour(ToWxColour(style->button_face));
    app_button_->SetForegroundColour(style->dark ? ThemeColour(304) : *wxWHITE);
    app_button_width_ = ScaleX(style->button_width);
  }
  // The margin has to be set before Realize, which lays out the tabs with it and then places the
  // button.
  SetTabCtrlMargins(app_button_width_, m_tab_margin_right);
  Realize();
  Refresh();
}

bool CxRibbonBar::Realize() {
  const bool ok = wxRibbonBar::Realize();
  // Runs after the base class has laid out the bar, because the button takes its height from
  // m_tab_height.
  PlaceApplicationButton();
  return ok;
}

void CxRibbonBar::PlaceApplicationButton() {
  if (app_button_ == nullptr) return;
  // The button covers the tab row left of the first tab (the tab control's left margin).
  const int height = m_tab_height > 0 ? m_tab_height : ScaleY(24);
  app_button_->SetSize(0, 0, app_button_width_, height);
}

void CxRibbonBar::OnSize(wxSizeEvent& event) {
  // Lets the base class handle the resize too; without it the ribbon would not lay out its own
  // pages.
  event.Skip();
  PlaceApplicationButton();
}

}  // namespace qorm::mfc
