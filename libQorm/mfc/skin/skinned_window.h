// The dark skin on wx windows: which windows are skinned and the colours they take.
#pragma once

#include <wx/colour.h>

#include "libQorm/mfc/skin/theme.h"

class wxWindow;

namespace qorm::mfc {

// Where a window of the dialog family takes its dark decision and its colours from: the
// program's theme (ProgramSkinSource), or, for a shared library's dialogs, the library's own
// skin state.
class SkinSource {
 public:
  virtual ~SkinSource() = default;
  // Whether a window whose skinned flag is `skinned` draws the dark skin.
  virtual bool UseDarkSkin(bool skinned) const = 0;
  // The dark table's value for `id` (a colour, or the number of a list scheme for 371 and
  // 381); 0 when unknown.
  virtual ColorRef SkinColor(int id) const = 0;
};

// The program's source: theme id 3 (UseDarkSkin) and GetThemeColor.
const SkinSource& ProgramSkinSource();

// A window of the dialog family (dialog, property page, property sheet) that carries a
// skinned flag its controls follow. A page answers with its sheet's flag.
class SkinnedWindow {
 public:
  virtual ~SkinnedWindow() = default;
  virtual bool IsSkinned() const = 0;
  // Where the window's dark decision and colours come from; the program's by default.
  virtual const SkinSource& GetSkinSource() const { return ProgramSkinSource(); }
};

// The colour of a ColorRef, and back.
wxColour ToWxColour(ColorRef color);
ColorRef FromWxColour(const wxColour& colour);

// The program's dark table colour `id` as a wx colour (see GetThemeColor).
wxColour ThemeColour(int id);

// The skin source of the nearest window of the dialog family from `window` up its parents;
// the program's when there is none.
const SkinSource& SkinSourceOf(const wxWindow* window);

// The dark table colour `id` of `control`'s skin source (SkinSourceOf) as a wx colour.
wxColour SkinColourFor(const wxWindow* control, int id);

// The skinned flag of `window` when it is of the dialog family; false for any other window
// and for null.
bool IsSkinnedWindow(const wxWindow* window);

// Whether `control` draws the dark skin: its parent is a skinned window of the dialog family
// whose skin source says dark (for the program's source: the theme id is 3).
bool UseDarkSkinFor(const wxWindow* control);

// Gives one control the dark colours of its kind from its skin source: push buttons text
// 311 on face 312, combo boxes 321 on 322, text fields, lists and trees 101 on 202,
// everything else (labels, check boxes, radio buttons, group boxes, panels) 101 on the window
// background 901.
void ApplyDarkColours(wxWindow* control);

// ApplyDarkColours on `control` when UseDarkSkinFor(control); returns whether it did.
bool ApplyDarkSkinIfSkinned(wxWindow* control);

}  // namespace qorm::mfc
