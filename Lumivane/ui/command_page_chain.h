// The pick page "チェイン" (dialog 390) of the modelling commands: chain or single selection,
// reverse, reverse all, deselect, deselect all, OK and Cancel.
#pragma once

#include <wx/bitmap.h>

#include "Lumivane/ui/command_page.h"

namespace lumivane {

class CCommandPage_Chain : public CCommandPage {
 public:
  static constexpr int kModeHeadingId = 1102;
  static constexpr int kActionHeadingId = 1103;
  static constexpr int kChainId = 1141;
  static constexpr int kSingleId = 1142;
  static constexpr int kReverseId = 1138;
  static constexpr int kReverseAllId = 1137;
  static constexpr int kDeselectId = 1135;
  static constexpr int kDeselectAllId = 1136;

  explicit CCommandPage_Chain(wxWindow* book);

  // 0 chain, 1 single entity (the active command's).
  int GetMode() const;
  void SetMode(int mode);

  // The picture of image `id` (393 to 399 and 413) at 24 × 24 pixels, from the pack's picture
  // source; the modes that are on (394, 396) on an accent square.
  static wxBitmap DrawImage(int id);

 private:
  // The chain and single buttons show which mode is on.
  void ShowMode();
  void SubCommand(int code);
};

}  // namespace lumivane
