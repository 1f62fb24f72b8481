// The section division dialog (template 372): the section's length, the pitch and the number
// of parts it gives.
#pragma once

#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CPathPointEditSectionDivideDialog : public baseDialog {
 public:
  static constexpr unsigned kTemplateId = 372;
  static constexpr int kHeadingId = 1102;
  static constexpr int kDistanceId = 1097;
  static constexpr int kPitchId = 1044;
  static constexpr int kCountId = 1098;

  CPathPointEditSectionDivideDialog(wxWindow* parent, double distance);

  // After OK: the pitch (stored as "Pitch") and the number of parts, at least 2.
  double pitch = 0.0;
  int count = 0;

  // wxID_OK or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;

 private:
  void ShowCount();

  double distance_;
};

}  // namespace lumivane
