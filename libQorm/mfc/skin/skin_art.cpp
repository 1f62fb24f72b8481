#include "libQorm/mfc/skin/skin_art.h"

#include <wx/aui/framemanager.h>
// framemanager.h declares the pane info that dockart.h uses.
#include <wx/aui/dockart.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/ribbon/art.h>

#include "libQorm/mfc/skin/skinned_window.h"

namespace qorm::mfc {

namespace {

// Small and medium buttons a third as tall as a large one. The button bar stacks small
// buttons until the next one would reach the height of its large buttons, and places that
// one still: with rows shorter than a third, a column took four rows and its last overran
// the panel. A third makes every column three rows that fill the panel's height.
template <class Base>
class ThreeRowArt : public Base {
 public:
  wxRibbonArtProvider* Clone() const override {
    auto* copy = new ThreeRowArt<Base>;
    this->CloneTo(copy);
    copy->checked_fill_ = checked_fill_;
    copy->checked_frame_ = checked_frame_;
    return copy;
  }

  // Draws a checked button that is neither hovered nor pressed in `fill` inside a frame of
  // `frame`, its picture and label as an unchecked one's; the art's own checked shade is
  // derived from the scheme and comes out as light as the dark skin's text.
  void SetCheckedColours(const wxColour& fill, const wxColour& frame) {
    checked_fill_ = fill;
    checked_frame_ = frame;
  }

  bool GetButtonBarButtonSize(wxDC& dc, wxWindow* wnd, wxRibbonButtonKind kind,
                              wxRibbonButtonBarButtonState size, const wxString& label,
                              wxCoord text_min_width, wxSize bitmap_size_large,
                              wxSize bitmap_size_small, wxSize* button_size, wxRect* normal_region,
                              wxRect* dropdown_region) override {
    if (!Base::GetButtonBarButtonSize(dc, wnd, kind, size, label, text_min_width, bitmap_size_large,
                                      bitmap_size_small, button_size, normal_region,
                                      dropdown_region)) {
      return false;
    }
    if (size == wxRIBBON_BUTTONBAR_BUTTON_LARGE) return true;
    wxSize large;
    wxRect normal;
    wxRect dropdown;
    // A large button keeps two label lines whatever its text; the probe holds Latin and
    // Japanese letters, whose fallback font may be taller.
    if (!Base::GetButtonBarButtonSize(dc, wnd, wxRIBBON_BUTTON_NORMAL,
                                      wxRIBBON_BUTTONBAR_BUTTON_LARGE, wxString::FromUTF8("Agあ表"),
                                      0, bitmap_size_large, bitmap_size_small, &large, &normal,
                                      &dropdown)) {
      return true;
    }
    const int row = (large.y + 2) / 3;
    const int grow = row - button_size->y;
    if (grow > 0) {
      button_size->y = row;
      normal_region->height += grow;
      if (!dropdown_region->IsEmpty()) dropdown_region->height += grow;
    }
    return true;
  }

  // A checked button with a drop-down shows its main part pressed, as a checked toggle
  // button does: the art draws the checked state of toggle buttons only.
  void DrawButtonBarButton(wxDC& dc, wxWindow* wnd, const wxRect& rect, wxRibbonButtonKind kind,
                           long state, const wxString& label, const wxBitmap& bitmap_large,
                           const wxBitmap& bitmap_small) override {
    if (checked_fill_.IsOk() && (state & wxRIBBON_BUTTONBAR_BUTTON_TOGGLED) != 0 &&
        (state & (wxRIBBON_BUTTONBAR_BUTTON_HOVER_MASK | wxRIBBON_BUTTONBAR_BUTTON_ACTIVE_MASK)) ==
            0) {
      dc.SetPen(wxPen(checked_frame_));
      dc.SetBrush(wxBrush(checked_fill_));
      dc.DrawRectangle(rect);
      state &= ~static_cast<long>(wxRIBBON_BUTTONBAR_BUTTON_TOGGLED);
    } else if (kind == wxRIBBON_BUTTON_HYBRID && (state & wxRIBBON_BUTTONBAR_BUTTON_TOGGLED) != 0 &&
               (state & wxRIBBON_BUTTONBAR_BUTTON_ACTIVE_MASK) == 0) {
      state |= wxRIBBON_BUTTONBAR_BUTTON_NORMAL_ACTIVE;
    }
    Base::DrawButtonBarButton(dc, wnd, rect, kind, state, label, bitmap_large, bitmap_small);
  }

 private:
  wxColour checked_fill_;  // invalid: the art's own checked look
  wxColour checked_frame_;
};

template <class Base>
std::unique_ptr<wxRibbonArtProvider> MakeThreeRowArt(const VisualSkinStyle& style) {
  auto art = std::make_unique<ThreeRowArt<Base>>();
  if (style.dark) art->SetCheckedColours(ToWxColour(style.ribbon_tertiary), ThemeColour(341));
  return art;
}

}  // namespace

std::unique_ptr<wxRibbonArtProvider> MakeRibbonArtProvider(const VisualSkinStyle& style) {
  std::unique_ptr<wxRibbonArtProvider> art;
  if (style.windows7_look) {
    art = MakeThreeRowArt<wxRibbonAUIArtProvider>(style);
  } else {
    art = MakeThreeRowArt<wxRibbonMSWArtProvider>(style);
  }
  art->SetColourScheme(ToWxColour(style.ribbon_primary), ToWxColour(style.ribbon_secondary),
                       ToWxColour(style.ribbon_tertiary));
  const wxColour text = ToWxColour(style.ribbon_text);
  for (int id : {wxRIBBON_ART_TAB_LABEL_COLOUR, wxRIBBON_ART_TAB_ACTIVE_LABEL_COLOUR,
                 wxRIBBON_ART_TAB_HOVER_LABEL_COLOUR, wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR,
                 wxRIBBON_ART_PANEL_LABEL_COLOUR, wxRIBBON_ART_PANEL_HOVER_LABEL_COLOUR,
                 wxRIBBON_ART_PANEL_MINIMISED_LABEL_COLOUR}) {
    art->SetColour(id, text);
  }
  if (style.dark) {
    // A flat, uniformly dark ribbon: backgrounds 202, frames 203, highlights 201.
    const wxColour back = ToWxColour(style.ribbon_primary);
    const wxColour face = ToWxColour(style.ribbon_secondary);
    const wxColour frame = ToWxColour(style.ribbon_tertiary);
    for (int id :
         {wxRIBBON_ART_TAB_CTRL_BACKGROUND_COLOUR, wxRIBBON_ART_TAB_CTRL_BACKGROUND_GRADIENT_COLOUR,
          wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_COLOUR,
          wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_GRADIENT_COLOUR,
          wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_TOP_COLOUR,
          wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_TOP_GRADIENT_COLOUR,
          wxRIBBON_ART_PAGE_BACKGROUND_COLOUR, wxRIBBON_ART_PAGE_BACKGROUND_GRADIENT_COLOUR,
          wxRIBBON_ART_PAGE_BACKGROUND_TOP_COLOUR, wxRIBBON_ART_PAGE_BACKGROUND_TOP_GRADIENT_COLOUR,
          wxRIBBON_ART_PANEL_LABEL_BACKGROUND_COLOUR,
          wxRIBBON_ART_PANEL_LABEL_BACKGROUND_GRADIENT_COLOUR,
          wxRIBBON_ART_PANEL_ACTIVE_BACKGROUND_COLOUR,
          wxRIBBON_ART_PANEL_ACTIVE_BACKGROUND_GRADIENT_COLOUR}) {
      art->SetColour(id, back);
    }
    for (int id : {wxRIBBON_ART_TAB_HOVER_BACKGROUND_COLOUR,
                   wxRIBBON_ART_TAB_HOVER_BACKGROUND_GRADIENT_COLOUR,
                   wxRIBBON_ART_TAB_HOVER_BACKGROUND_TOP_COLOUR,
                   wxRIBBON_ART_TAB_HOVER_BACKGROUND_TOP_GRADIENT_COLOUR,
                   wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_COLOUR,
                   wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_GRADIENT_COLOUR,
                   wxRIBBON_ART_PANEL_HOVER_LABEL_BACKGROUND_COLOUR,
                   wxRIBBON_ART_PANEL_HOVER_LABEL_BACKGROUND_GRADIENT_COLOUR}) {
      art->SetColour(id, face);
    }
    for (int id : {wxRIBBON_ART_TAB_BORDER_COLOUR, wxRIBBON_ART_PAGE_BORDER_COLOUR,
                   wxRIBBON_ART_PANEL_BORDER_COLOUR, wxRIBBON_ART_PANEL_BORDER_GRADIENT_COLOUR,
                   wxRIBBON_ART_BUTTON_BAR_HOVER_BORDER_COLOUR}) {
      art->SetColour(id, frame);
    }
    // The labels take the light text (304), which reads at more than 4.5:1 on the page, on a
    // hovered button and on a checked one (the text 101 on the hover shade 201 reads at
    // 3.8:1); a disabled label stays readable, dimmer than an enabled one.
    const wxColour label = ThemeColour(304);
    for (int id : {wxRIBBON_ART_TAB_LABEL_COLOUR, wxRIBBON_ART_TAB_ACTIVE_LABEL_COLOUR,
                   wxRIBBON_ART_TAB_HOVER_LABEL_COLOUR, wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR,
                   wxRIBBON_ART_PANEL_LABEL_COLOUR, wxRIBBON_ART_PANEL_HOVER_LABEL_COLOUR,
                   wxRIBBON_ART_PANEL_MINIMISED_LABEL_COLOUR}) {
      art->SetColour(id, label);
    }
    art->SetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR, wxColour(140, 140, 140));
  }
  return art;
}

void ApplyDockArtColours(wxAuiDockArt& art, const VisualSkinStyle& style) {
  art.SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, ToWxColour(style.dock_background));
  art.SetColour(wxAUI_DOCKART_SASH_COLOUR, ToWxColour(style.dock_background));
  art.SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, ToWxColour(style.dock_active_caption));
  art.SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR,
                ToWxColour(style.dock_active_caption));
  art.SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, ToWxColour(style.dock_inactive_caption));
  art.SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR,
                ToWxColour(style.dock_inactive_caption));
  art.SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, ToWxColour(style.dock_caption_text));
  art.SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, ToWxColour(style.dock_caption_text));
  art.SetColour(wxAUI_DOCKART_BORDER_COLOUR, ToWxColour(style.dock_border));
  art.SetColour(wxAUI_DOCKART_GRIPPER_COLOUR, ToWxColour(style.dock_border));
}

}  // namespace qorm::mfc
