// The extrude command's parameter page "押し出し" (dialog 394): the start height and the
// thickness, with the picture 401.
#pragma once

#include <wx/bitmap.h>

#include "Lumivane/ui/command_page.h"

namespace lumivane {

class CCommandPage_Extrude : public CCommandPage {
 public:
  explicit CCommandPage_Extrude(wxWindow* book);

  // Stores both fields as the extrude command's values. Refused, with a warning and the focus
  // on the field, while a field holds no number (it was left empty); there is no range.
  bool OnKillActive() override;

  // Picture 401, drawn: a plate standing on its start height, with its thickness.
  static wxBitmap DrawPicture();
};

}  // namespace lumivane
