/*
 * Shows a colour as a framed swatch in the button's icon place and lets a click change it.
 * SetColor stores the colour and redraws the swatch; OnOwnClick calls it only after OK, so
 * cancelling keeps the old colour.
 */
#include "libQorm/mfc/controls/color_button.h"

#include <wx/colordlg.h>
#include <wx/dcmemory.h>

#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/platform/screen_scale.h"

namespace qorm::mfc {

CxColorButton::CxColorButton(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
    : CxButton(parent, id, wxString(), pos, size, style) {
  SetArrowKind(kArrowDown);
  // Draws the first swatch; the initial value of color_ alone would show none.
  SetColor(0);
}

void CxColorButton::SetColor(ColorRef color) {
  color_ = color;
  // The swatch: the colour framed one pixel in the frame colour of the look.
  const int width = ScaleX(40);
  const int height = ScaleY(14);
  wxBitmap swatch(width, height);
  {
    // The block ends the drawing context, releasing the bitmap before it is used as the icon.
    wxMemoryDC dc(swatch);
    dc.SetPen(wxPen(IsDark() ? ThemeColour(312) : wxColour(128, 128, 128)));
    dc.SetBrush(wxBrush(ToWxColour(color)));
    dc.DrawRectangle(0, 0, width, height);
  }
  SetIconBitmap(swatch);
}

void CxColorButton::OnOwnClick() {
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(ToWxColour(color_));
  wxColourDialog dialog(this, &data);
  if (dialog.ShowModal() != wxID_OK) return;
  SetColor(FromWxColour(dialog.GetColourData().GetColour()));
}

}  // namespace qorm::mfc
