// The start point of a G-code import: where the machine stands before the first line.
#pragma once

#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CImportParamNCDataDialog : public baseDialog {
 public:
  static constexpr int kInitXId = 1081;
  static constexpr int kInitYId = 1112;
  static constexpr int kInitZId = 1159;

  explicit CImportParamNCDataDialog(wxWindow* parent = nullptr);

  // Read after OK.
  double initX = 0.0;
  double initY = 0.0;
  double initZ = 500.0;

  // Builds the dialog with the remembered point and runs it: wxID_OK or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;
};

}  // namespace lumivane
