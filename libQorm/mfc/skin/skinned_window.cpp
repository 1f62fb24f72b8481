/*
 * Decides whether a control is drawn dark and recolours it. The decision asks the direct parent
 * only, while the colours come from the nearest dialog-family window up the whole parent chain.
 * Both go through a SkinSource, so a window that overrides GetSkinSource changes the answer and
 * the palette together. The window tree must exist first, because every lookup starts from
 * GetParent or the window itself.
 */
#include "libQorm/mfc/skin/skinned_window.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbase.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/window.h>

#include "libQorm/mfc/skin/disabled_style.h"

namespace qorm::mfc {
namespace {

// The dark skin's disabled fields: text on a well darker than the window (53, 53, 53).
wxColour DisabledFieldText() {
  // 150 on the well's 30 gives a contrast of about 5.6:1.
  return wxColour(150, 150, 150);
}
wxColour DisabledFieldBack() {
  return wxColour(30, 30, 30);
}

class ProgramSource : public SkinSource {
 public:
  // The mfc:: prefix is needed: the bare name would find this member again and recurse without
  // end.
  bool UseDarkSkin(bool skinned) const override { return mfc::UseDarkSkin(skinned); }
  ColorRef SkinColor(int id) const override { return GetThemeColor(id); }
};

}  // namespace

const SkinSource& ProgramSkinSource() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const ProgramSource source;
  return source;
}

wxColour ToWxColour(ColorRef color) {
  return wxColour(static_cast<unsigned char>(RedOf(color)),
                  static_cast<unsigned char>(GreenOf(color)),
                  static_cast<unsigned char>(BlueOf(color)));
}

ColorRef FromWxColour(const wxColour& colour) {
  return Rgb(colour.Red(), colour.Green(), colour.Blue());
}

wxColour ThemeColour(int id) {
  return ToWxColour(GetThemeColor(id));
}

const SkinSource& SkinSourceOf(const wxWindow* window) {
  // Starts at the window itself, so a dialog passed in answers with its own source rather than its
  // parent's.
  for (; window != nullptr; window = window->GetParent()) {
    if (const auto* skinned = dynamic_cast<const SkinnedWindow*>(window)) {
      return skinned->GetSkinSource();
    }
  }
  return ProgramSkinSource();
}

wxColour SkinColourFor(const wxWindow* control, int id) {
  return ToWxColour(SkinSourceOf(control).SkinColor(id));
}

bool IsSkinnedWindow(const wxWindow* window) {
  const auto* skinned = dynamic_cast<const SkinnedWindow*>(window);
  return skinned != nullptr && skinned->IsSkinned();
}

bool UseDarkSkinFor(const wxWindow* control) {
  if (control == nullptr) return false;
  // Looks one level up only: a control on a plain panel inside a skinned dialog gets false here. A
  // top-level window has a null parent, which the cast passes on as null.
  const auto* parent = dynamic_cast<const SkinnedWindow*>(control->GetParent());
  return parent != nullptr && parent->GetSkinSource().UseDarkSkin(parent->IsSkinned());
}

void ApplyDarkColours(wxWindow* control) {
  // The pair for labels and other kinds not matched below; text fields, lists and trees change
  // only the background and keep text 101.
  int text = 101;
  int back = 901;
  if (dynamic_cast<wxButton*>(control) != nullptr) {
    text = 311;
    back = 312;
  } else if (dynamic_cast<wxComboBox*>(control) != nullptr ||
             dynamic_cast<wxChoice*>(control) != nullptr) {
    text = 321;
    back = 322;
  } else if (dynamic_cast<wxTextCtrl*>(control) != nullptr ||
             dynamic_cast<wxListCtrlBase*>(control) != nullptr ||
             dynamic_cast<wxTreeCtrlBase*>(control) != nullptr) {
    back = 202;
  }
  control->SetForegroundColour(SkinColourFor(control, text));
  control->SetBackgroundColour(SkinColourFor(control, back));
  // A disabled field sinks into a darker well, its text still readable (contrast above 4.5:1),
  // so that it cannot be taken for one that accepts input.
  if (dynamic_cast<wxTextCtrl*>(control) != nullptr ||
      dynamic_cast<wxComboBox*>(control) != nullptr) {
    // These two colours are fixed here and do not come from the skin source.
    SetDisabledColours(control, DisabledFieldText(), DisabledFieldBack());
  }
}

bool ApplyDarkSkinIfSkinned(wxWindow* control) {
  if (!UseDarkSkinFor(control)) return false;
  ApplyDarkColours(control);
  return true;
}

}  // namespace qorm::mfc
