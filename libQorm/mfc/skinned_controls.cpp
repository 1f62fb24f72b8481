/*
 * Creates check boxes, radio buttons, group boxes and combo boxes that take on the dark colours
 * while they are being constructed. The three label controls share one helper and remember its
 * answer, whereas the combo box sets its own colours through SetColors. The parent has to carry
 * its skinned flag, and the theme has to be set, before a control is built.
 */
#include "libQorm/mfc/skinned_controls.h"

#include "libQorm/mfc/skinned_window.h"

namespace qorm::mfc {
namespace {

// Dark colours for a control whose parent is skinned under theme 3; returns whether it is.
bool SkinControl(wxWindow* control) {
  if (!UseDarkSkinFor(control)) return false;
  ApplyDarkColours(control);
  return true;
}

}  // namespace

CxCheckBox::CxCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxCheckBox(parent, id, label, pos, size, style) {
  // Assigned in the body because the helper needs the wx base already built with its parent. The
  // answer is taken once, at creation.
  skinned_ = SkinControl(this);
}

CxRadioButton::CxRadioButton(wxWindow* parent, wxWindowID id, const wxString& label,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxRadioButton(parent, id, label, pos, size, style) {
  skinned_ = SkinControl(this);
}

CxGroupBox::CxGroupBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxStaticBox(parent, id, label, pos, size, style) {
  skinned_ = SkinControl(this);
}

CxComboBox::CxComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, const wxArrayString& choices, long style)
    : wxComboBox(parent, id, value, pos, size, choices, style) {
  // Set first, so that the dark colours below can replace the grey.
  if (HasFlag(wxCB_READONLY)) SetBackgroundColour(wxColour(225, 225, 225));
  if (UseDarkSkinFor(this)) {
    SetForegroundColour(ThemeColour(321));
    // Background and frame share 322, (76, 74, 72); the hover frame is the lighter 323, (95, 95,
    // 95).
    SetColors(GetThemeColor(322), GetThemeColor(322), GetThemeColor(323), GetThemeColor(324));
  }
}

void CxComboBox::SetColors(ColorRef background, ColorRef frame, ColorRef hover_frame,
                           ColorRef button) {
  background_ = background;
  frame_ = frame;
  hover_frame_ = hover_frame;
  button_ = button;
  // Goes on with the first call, so a drop-down list that only has the grey background still
  // reports no custom colours.
  custom_colors_ = true;
  SetBackgroundColour(ToWxColour(background));
  Refresh();
}

}  // namespace qorm::mfc
