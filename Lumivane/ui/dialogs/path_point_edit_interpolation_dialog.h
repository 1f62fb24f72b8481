// The interpolation dialog (template 376): whether positions, angles or both are blended.
#pragma once

#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CPathPointEditInterpolationDialog : public baseDialog {
 public:
  static constexpr unsigned kTemplateId = 376;
  static constexpr int kHeadingId = 1102;
  static constexpr int kXYZId = 1053;
  static constexpr int kIJKId = 1100;

  explicit CPathPointEditInterpolationDialog(wxWindow* parent);

  // Shows the switches kept for the run; OK keeps the new ones. wxID_OK or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;
};

}  // namespace lumivane
