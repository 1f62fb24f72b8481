// The themed push button: icon from an image list, arrow, and a menu on click or on its arrow.
#pragma once

#include <wx/bitmap.h>
#include <wx/button.h>

#include <memory>

#include "libQorm/mfc/skin/button_metrics.h"

class wxMenu;

namespace qorm::mfc {

// A push button that GTK draws. It adds what the dialogs use buttons for: an icon taken from
// a bitmap strip (beside or above the text), an arrow (down, right or three bars) at its
// right side, and a menu that a click opens, either on the whole button or, for a split
// button with text, only on its arrow part. A click that opens the menu does not reach the
// parent; every other click does, as a normal wxEVT_BUTTON. The menu's commands reach the
// parent as wxEVT_MENU events.
class CxButton : public wxButton {
 public:
  CxButton(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           long style = 0);
  ~CxButton() override;

  // Takes the icon from the first image of a strip of 24-pixel images on a light-grey
  // (192, 192, 192) background, scaled to the screen. Returns 0, or 1 when the strip is not
  // a valid bitmap (the button then keeps no icon).
  int SetIconFromImageList(const wxBitmap& strip);
  // Takes the icon from the first image of the bitmap registered under `bitmap_id`
  // (RegisterIcon), cut into images `width` pixels wide at 96 DPI on a magenta background
  // (LoadButtonImageList). Returns 0, or 1 when no valid bitmap is registered under the id.
  int SetImage(unsigned bitmap_id, int width);

  // Shows `icon` as the button's icon (beside or above the text, before the arrow); a change
  // of skin keeps it. An invalid bitmap takes the icon away.
  void SetIconBitmap(const wxBitmap& icon);

  // Icon centred above the text instead of left of it.
  void SetIconAboveText(bool above);
  bool IsIconAboveText() const { return icon_above_text_; }

  // The arrow drawn at the right side (ButtonArrowKind).
  void SetArrowKind(int kind);
  int GetArrowKind() const { return arrow_kind_; }

  // Split: only the arrow part opens the menu, and a separator is drawn before the arrow.
  void SetSplit(bool split);
  bool IsSplit() const { return split_; }

  // The menu a click opens (the button owns it); null: none.
  void SetMenu(std::unique_ptr<wxMenu> menu);
  wxMenu* GetMenu() const { return menu_.get(); }

  // Opens the menu at the right side of the button instead of the left (above it for the
  // right arrow).
  void SetMenuRightAlign(bool right) { menu_right_align_ = right; }

  // Whether a click at `client_x` (in button pixels) opens the menu.
  bool ClickOpensMenu(int client_x) const;

  // The point where the menu opens, in button client pixels.
  wxPoint MenuAnchor() const;

  // Gives the button the dark colours (its skin source's 311 on 312) when its parent is a
  // skinned window whose skin source says dark.
  void ApplySkin();

  // True after ApplySkin gave the button the dark colours.
  bool IsDark() const { return dark_; }

 protected:
  // Runs for a click that does not open the menu, before the parent receives it.
  virtual void OnOwnClick() {}

 private:
  void OnClicked(wxCommandEvent& event);
  void UpdateBitmap();

  bool dark_ = false;
  bool split_ = false;
  bool icon_above_text_ = false;
  int arrow_kind_ = kArrowNone;
  bool menu_right_align_ = false;
  wxBitmap icon_;
  std::unique_ptr<wxMenu> menu_;
};

// A bitmap of the arrow of `kind` in `colour`, `height` pixels high, with a separator line at
// its left edge when `separator` is set; transparent elsewhere. Invalid for kind 0.
wxBitmap MakeButtonArrowBitmap(int kind, const wxColour& colour, int height, bool separator);

}  // namespace qorm::mfc
