/*
 * Carries a VisualSkinStyle over to wxWidgets' ribbon and docking art objects. The ribbon function
 * creates a provider and colours it in layers, from the general scheme to single elements, and the
 * later layers replace what the earlier ones set. The docking function changes an art object that
 * the caller already has. Neither reads the current theme, so the result depends on the style
 * passed in alone.
 */
#include "libQorm/mfc/skin_art.h"

#include <wx/aui/framemanager.h>
// framemanager.h declares the pane info that dockart.h uses.
#include <wx/aui/dockart.h>
#include <wx/ribbon/art.h>

#include "libQorm/mfc/skinned_window.h"

namespace qorm::mfc {

// The caller owns the returned provider. wxRibbonBar::SetArtProvider takes ownership of a raw
// pointer, so release the unique_ptr when handing it over.
std::unique_ptr<wxRibbonArtProvider> MakeRibbonArtProvider(const VisualSkinStyle& style) {
  std::unique_ptr<wxRibbonArtProvider> art;
  if (style.windows7_look) {
    art = std::make_unique<wxRibbonAUIArtProvider>();
  } else {
    art = std::make_unique<wxRibbonMSWArtProvider>();
  }
  // Must come before the SetColour calls below: it derives the provider's whole palette from three
  // colours and would overwrite single colours set earlier.
  art->SetColourScheme(ToWxColour(style.ribbon_primary), ToWxColour(style.ribbon_secondary),
                       ToWxColour(style.ribbon_tertiary));
  const wxColour text = ToWxColour(style.ribbon_text);
  // Done for light and dark skins alike, since the text colour is not one of the three scheme
  // colours. All label states get the same colour, so hovering or activating a tab does not change
  // its text.
  for (int id : {wxRIBBON_ART_TAB_LABEL_COLOUR, wxRIBBON_ART_TAB_ACTIVE_LABEL_COLOUR,
                 wxRIBBON_ART_TAB_HOVER_LABEL_COLOUR, wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR,
                 wxRIBBON_ART_PANEL_LABEL_COLOUR, wxRIBBON_ART_PANEL_HOVER_LABEL_COLOUR,
                 wxRIBBON_ART_PANEL_MINIMISED_LABEL_COLOUR}) {
    art->SetColour(id, text);
  }
  // The scheme call alone yields shades computed from the three colours; the loops below pin the
  // main areas to the exact values, for example (53, 53, 53) for backgrounds.
  if (style.dark) {
    // A flat, uniformly dark ribbon: backgrounds 202, frames 203, highlights 201.
    const wxColour back = ToWxColour(style.ribbon_primary);
    const wxColour face = ToWxColour(style.ribbon_secondary);
    const wxColour frame = ToWxColour(style.ribbon_tertiary);
    // Each gradient end gets the same colour as its start, which is what makes the areas flat. An
    // id left out of a pair would bring a visible gradient back.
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
    // Hovered parts use the lighter (76, 74, 72), so they stand out from the (53, 53, 53) around
    // them.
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
    // Borders use (37, 37, 38), darker than both the background and the hover colour, so they
    // separate areas in either state.
    for (int id : {wxRIBBON_ART_TAB_BORDER_COLOUR, wxRIBBON_ART_PAGE_BORDER_COLOUR,
                   wxRIBBON_ART_PANEL_BORDER_COLOUR, wxRIBBON_ART_PANEL_BORDER_GRADIENT_COLOUR,
                   wxRIBBON_ART_BUTTON_BAR_HOVER_BORDER_COLOUR}) {
      art->SetColour(id, frame);
    }
  }
  return art;
}

// Only stores colours in the art object; panes already on screen show them at their next repaint.
void ApplyDockArtColours(wxAuiDockArt& art, const VisualSkinStyle& style) {
  art.SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, ToWxColour(style.dock_background));
  // The sash takes the background colour, so the gaps between panes look continuous.
  art.SetColour(wxAUI_DOCKART_SASH_COLOUR, ToWxColour(style.dock_background));
  art.SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, ToWxColour(style.dock_active_caption));
  // Start and end of the caption gradient are equal, so the caption is one flat colour even if the
  // art draws gradients.
  art.SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR,
                ToWxColour(style.dock_active_caption));
  art.SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, ToWxColour(style.dock_inactive_caption));
  art.SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR,
                ToWxColour(style.dock_inactive_caption));
  art.SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, ToWxColour(style.dock_caption_text));
  // Active and inactive captions share one text colour, so it has to be readable on both caption
  // backgrounds.
  art.SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, ToWxColour(style.dock_caption_text));
  art.SetColour(wxAUI_DOCKART_BORDER_COLOUR, ToWxColour(style.dock_border));
  art.SetColour(wxAUI_DOCKART_GRIPPER_COLOUR, ToWxColour(style.dock_border));
}

}  // namespace qorm::mfc
