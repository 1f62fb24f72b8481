/*
 * Gives a combo box its starting colours and lets an owner replace them later through the same
 * setter that the constructor uses.
 */
#include "libQorm/mfc/skin/skinned_controls.h"

#include "libQorm/mfc/skin/skinned_window.h"

namespace qorm::mfc {

CxComboBox::CxComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, const wxArrayString& choices, long style)
    : wxComboBox(parent, id, value, pos, size, choices, style) {
  if (HasFlag(wxCB_READONLY)) SetBackgroundColour(wxColour(225, 225, 225));
  // Comes after the grey above so that on a read-only box the dark background 322 replaces it.
  if (UseDarkSkinFor(this)) {
    SetForegroundColour(ThemeColour(321));
    SetColors(GetThemeColor(322), GetThemeColor(322), GetThemeColor(323), GetThemeColor(324));
  }
}

void CxComboBox::SetColors(ColorRef background, ColorRef frame, ColorRef hover_frame,
                           ColorRef button) {
  background_ = background;
  frame_ = frame;
  hover_frame_ = hover_frame;
  button_ = button;
  custom_colors_ = true;
  SetBackgroundColour(ToWxColour(background));
  Refresh();
}

}  // namespace qorm::mfc
