// The arc division dialog (template 388): the largest sweep of the pieces, 180 or 90 degrees.
#pragma once

#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CPathPointEditArcDivideDialog : public baseDialog {
 public:
  static constexpr unsigned kTemplateId = 388;
  static constexpr int kHeadingId = 1102;
  static constexpr int k180Id = 1046;
  static constexpr int k90Id = 1004;

  explicit CPathPointEditArcDivideDialog(wxWindow* parent);

  // Shows the angle kept for the run; OK keeps the new one. wxID_OK or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;
};

}  // namespace lumivane
