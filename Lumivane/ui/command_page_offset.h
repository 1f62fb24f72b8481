// The offset command's parameter page "オフセット" (dialog 411): left and right widths, the
// count and the corner treatment.
#pragma once

#include "Lumivane/ui/command_page.h"

namespace lumivane {

class CCommandPage_Offset : public CCommandPage {
 public:
  static constexpr int kCornerFlatId = 1147;
  static constexpr int kCornerRoundId = 1005;

  explicit CCommandPage_Offset(wxWindow* book);

  // Checks the widths and the count against their ranges and stores the page's values as the
  // offset's.
  bool OnKillActive() override;
};

}  // namespace lumivane
