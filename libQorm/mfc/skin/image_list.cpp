/*
 * Cuts bitmap strips into image lists, with or without scaling them to the screen first. The two
 * loaders that scale go through ScaleBitmap and create the list only once the scaled height is
 * known; CreateFromBitmap keeps the strip's own pixels.
 */
#include "libQorm/mfc/skin/image_list.h"

#include <wx/image.h>

#include "libQorm/platform/screen_scale.h"

namespace qorm::mfc {

int CxImageList::LoadFromBitmap(const wxBitmap& strip) {
  wxBitmap scaled;
  // An invalid strip is passed on with size 0, which ScaleBitmap refuses.
  if (ScaleBitmap(strip, scaled, ScaleX(strip.IsOk() ? strip.GetWidth() : 0),
                  ScaleY(strip.IsOk() ? strip.GetHeight() : 0)) != 0) {
    // The list is then created empty with scaled 24x24 cells, and the result is 0 as on success.
    Create(ScaleX(24), ScaleY(24), true, 1);
    return 0;
  }
  Create(ScaleX(24), scaled.GetHeight(), true, 1);
  Add(scaled, wxColour(192, 192, 192));
  return 0;
}

int LoadButtonImageList(wxImageList& list, const wxBitmap& bitmap, int width) {
  wxBitmap scaled;
  if (width < 1 || ScaleBitmap(bitmap, scaled, ScaleX(bitmap.IsOk() ? bitmap.GetWidth() : 0),
                               ScaleY(bitmap.IsOk() ? bitmap.GetHeight() : 0)) != 0) {
    // The caller's list is untouched here, since Create comes later.
    return 1;
  }
  list.Create(ScaleX(width), scaled.GetHeight(), true, 1);
  // Magenta pixels become transparent, where LoadFromBitmap uses light grey.
  list.Add(scaled, wxColour(255, 0, 255));
  return 0;
}

int CxImageList::CreateFromBitmap(const wxBitmap& strip) {
  if (!strip.IsOk() || strip.GetHeight() <= 0) return 1;
  Create(16, strip.GetHeight(), true, 1);
  Add(strip);
  return 0;
}

int ScaleBitmap(const wxBitmap& source, wxBitmap& target, int width, int height) {
  if (!source.IsOk() || width <= 0 || height <= 0) return 1;
  // A strip already of the right size skips the conversion through wxImage.
  if (source.GetWidth() == width && source.GetHeight() == height) {
    target = source;
    return 0;
  }
  // Nearest-neighbour keeps the light-grey mask colour exact at the image edges.
  wxImage image = source.ConvertToImage().Scale(width, height, wxIMAGE_QUALITY_NEAREST);
  target = wxBitmap(image);
  return target.IsOk() ? 0 : 1;
}

}  // namespace qorm::mfc
