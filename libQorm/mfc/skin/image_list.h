// Image lists filled from a bitmap strip at the screen's DPI.
#pragma once

#include <wx/bitmap.h>
#include <wx/imaglist.h>

namespace qorm::mfc {

// A strip of 24-pixel images (at 96 DPI) on a light-grey (192, 192, 192) background.
class CxImageList : public wxImageList {
 public:
  // Fills the list from the strip scaled to the screen's DPI: image width ScaleX(24), image
  // height the scaled strip's height, light grey taken as transparent. Returns 0; an invalid
  // bitmap gives a list without images.
  int LoadFromBitmap(const wxBitmap& strip);

  // Makes the list hold the strip cut into 16-pixel-wide images as tall as the strip, at
  // their own size, with no colour taken as transparent (the strip's own mask or alpha
  // stays). Returns 0, or 1 for an invalid bitmap (the list is then left as it was).
  int CreateFromBitmap(const wxBitmap& strip);
};

// The tool library's button images: fills `list` from `bitmap` scaled to the screen's DPI,
// images ScaleX(width) wide and as tall as the scaled bitmap, magenta (255, 0, 255) taken as
// transparent (light grey stays visible). Returns 0, or 1 for an invalid bitmap or a width
// below 1 (the list is then left as it was).
int LoadButtonImageList(wxImageList& list, const wxBitmap& bitmap, int width);

// Makes `target` a new bitmap of width x height holding the whole of `source` stretched
// into it. Returns 0 on success, 1 when the source is invalid or the size is not positive
// (the target is then left as it was).
int ScaleBitmap(const wxBitmap& source, wxBitmap& target, int width, int height);

}  // namespace qorm::mfc
