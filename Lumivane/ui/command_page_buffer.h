// The buffer command's parameter page "複線化" (dialog 396): left and right widths, corner
// treatment and envelope, with the picture 402.
#pragma once

#include <wx/bitmap.h>

#include "Lumivane/ui/command_page.h"

namespace lumivane {

class CCommandPage_Buffer : public CCommandPage {
 public:
  static constexpr int kCornerFlatId = 1147;
  static constexpr int kCornerRoundId = 1005;
  static constexpr int kEndFlatId = 1069;
  static constexpr int kEndRoundId = 1070;
  static constexpr int kEnvelopeOffId = 1150;
  static constexpr int kEnvelopeOnId = 1071;

  explicit CCommandPage_Buffer(wxWindow* book);

  // Checks both widths against their range and stores the page's values as the buffer's.
  bool OnKillActive() override;

  // Picture 402, drawn: a line with its band of two widths.
  static wxBitmap DrawPicture();
};

}  // namespace lumivane
