// "オブジェクトを移動" (dialog 323): the offset of the pane's move command, kept for the run.
#pragma once

#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CObjectMoveDialog : public baseDialog {
 public:
  static constexpr int kHeadingId = 1102;
  static constexpr int kXId = 1007;
  static constexpr int kYId = 1008;
  static constexpr int kZId = 1009;

  explicit CObjectMoveDialog(wxWindow* parent = nullptr);
  // Shows the last accepted offset (0 at program start); OK stores the fields as the new
  // last offset (LastObjectMove). wxID_OK or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;
};

}  // namespace lumivane
