// A bitmap shown over a static area, stretched to it (the dialogs' header image).
#pragma once

#include <wx/generic/statbmpg.h>

namespace qorm::mfc {

// Paints its background in the window colour (901 under theme 3, whatever the skinned flag;
// the button face otherwise) and the bitmap stretched over the whole area, or at its natural
// size at the top-left corner when stretching is off. Without a bitmap only the background.
class CxStaticImage : public wxGenericStaticBitmap {
 public:
  CxStaticImage(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

  // Shows `bitmap` (replacing the one before) and switches stretching on. An invalid bitmap
  // leaves only the background.
  void SetImage(const wxBitmap& bitmap);

  void SetStretch(bool stretch);
  bool IsStretched() const { return stretch_; }

 private:
  bool stretch_ = true;
};

}  // namespace qorm::mfc
