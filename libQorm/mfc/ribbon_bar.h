// The programs' ribbon bar, skinned by the stored theme id, with the application button.
#pragma once

#include <wx/bitmap.h>
#include <wx/ribbon/bar.h>

class wxButton;

namespace qorm::mfc {

// A ribbon bar whose look follows the theme id (GetColorTheme) and that shows the
// application button left of its page tabs: the text "ファイル" / "File" for the Windows
// skins (1 to 3), the caller's bitmap for the Office skins (100 to 103). A click on the
// application button reaches the bar's parent as wxEVT_BUTTON with kApplicationButtonId.
class CxRibbonBar : public wxRibbonBar {
 public:
  static constexpr int kApplicationButtonId = wxID_FILE;

  CxRibbonBar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxRIBBON_BAR_DEFAULT_STYLE);
  ~CxRibbonBar() override;

  // Applies the stored theme id: drops the previous skin's application button, makes the
  // skin's art provider and its application button (`bitmap` is used only by the Office
  // skins), and lays the bar out again. An id outside the seven skins only drops the button
  // and keeps the current art.
  void ApplyVisualStyle(const wxBitmap& bitmap);

  // The skin's application button; null when none is shown.
  wxButton* GetApplicationButton() const { return app_button_; }

  bool Realize() override;

 private:
  void PlaceApplicationButton();
  void OnSize(wxSizeEvent& event);

  wxButton* app_button_ = nullptr;  // a child window: wx destroys it with the bar
  int app_button_width_ = 0;
};

}  // namespace qorm::mfc
