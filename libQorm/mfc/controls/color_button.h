// A colour swatch with a drop arrow that opens the colour chooser.
#pragma once

#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/skin/theme.h"

namespace qorm::mfc {

// A click opens the colour dialog (fully opened) with the current colour; OK sets the
// chosen colour. The click is not consumed: the parent receives wxEVT_BUTTON afterwards
// whatever the user chose, and reads the colour from the button with GetColor.
class CxColorButton : public CxButton {
 public:
  CxColorButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

  void SetColor(ColorRef color);
  ColorRef GetColor() const { return color_; }

 protected:
  void OnOwnClick() override;

 private:
  ColorRef color_ = 0;
};

}  // namespace qorm::mfc
