/*
 * Keeps a generic static bitmap's background in line with the colour theme found at construction,
 * and its scale mode in line with one stretch flag.
 */
#include "libQorm/mfc/controls/static_image.h"

#include <wx/settings.h>

#include "libQorm/mfc/skin/skinned_window.h"

namespace qorm::mfc {

CxStaticImage::CxStaticImage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxGenericStaticBitmap(parent, id, wxBitmapBundle(), pos, size, style) {
  SetBackgroundColour(GetColorTheme() == kDarkThemeId
                          ? ThemeColour(901)
                          : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  SetScaleMode(Scale_Fill);
}

void CxStaticImage::SetImage(const wxBitmap& bitmap) {
  // An invalid bitmap becomes an empty bundle, which removes the picture shown before.
  SetBitmap(bitmap.IsOk() ? wxBitmapBundle(bitmap) : wxBitmapBundle());
  SetStretch(true);
}

void CxStaticImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  SetScaleMode(stretch ? Scale_Fill : Scale_None);
  Refresh();
}

}  // namespace qorm::mfc
