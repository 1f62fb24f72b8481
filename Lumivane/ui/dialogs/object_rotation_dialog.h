// "オブジェクトを回転" (dialog 326): the angles and the centre of the pane's rotate command,
// kept for the run.
#pragma once

#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CObjectRotationDialog : public baseDialog {
 public:
  static constexpr int kAnglesHeadingId = 1102;
  static constexpr int kCentreHeadingId = 1103;
  static constexpr int kAngleXId = 1021;
  static constexpr int kAngleYId = 1022;
  static constexpr int kAngleZId = 1009;
  static constexpr int kCentreXId = 1023;
  static constexpr int kCentreYId = 1024;
  static constexpr int kCentreZId = 1025;

  explicit CObjectRotationDialog(wxWindow* parent = nullptr);
  // Shows the last accepted values (0 at program start); OK stores the fields as the new
  // last values (LastObjectRotation). wxID_OK or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;
};

}  // namespace lumivane
