// The dark skin on wx windows: which windows are skinned and the colours they take.
#pragma once

#include <wx/colour.h>

#include "libQorm/mfc/theme.h"

class wxWindow;

namespace qorm::mfc {

// A window of the dialog family (dialog, property page, property sheet) that carries a
// skinned flag its controls follow. A page answers with its sheet's flag.
class SkinnedWindow {
 public:
  virtual ~SkinnedWindow() = default;
  virtual bool IsSkinned() const = 0;
};

// The colour of a ColorRef, and back.
wxColour ToWxColour(ColorRef color);
ColorRef FromWxColour(const wxColour& colour);

// The dark table's colour `id` as a wx colour (see GetThemeColor).
wxColour ThemeColour(int id);

// The skinned flag of `window` when it is of the dialog family; false for any other window
// and for null.
bool IsSkinnedWindow(const wxWindow* window);

// Whether `control` draws the dark skin: its parent is a skinned window of the dialog family
// and the theme id is 3.
bool UseDarkSkinFor(const wxWindow* control);

// Gives one control the dark colours of its kind: push buttons text 311 on face 312, combo
// boxes 321 on 322, text fields, lists and trees 101 on 202, everything else (labels, check
// boxes, radio buttons, group boxes, panels) 101 on the window background 901.
void ApplyDarkColours(wxWindow* control);

// ApplyDarkColours on `control` when UseDarkSkinFor(control); returns whether it did.
bool ApplyDarkSkinIfSkinned(wxWindow* control);

}  // namespace qorm::mfc
