// The axial offset dialog (template 339): how far the selected points move along their tool.
#pragma once

#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CPathPointEditOffsetNormDialog : public baseDialog {
 public:
  static constexpr unsigned kTemplateId = 339;
  static constexpr int kHeadingId = 1102;
  static constexpr int kOffsetId = 1044;

  explicit CPathPointEditOffsetNormDialog(wxWindow* parent);

  // Shown from the stored "Offset"; after OK the offset, stored again.
  double offset = 0.0;

  // wxID_OK or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;
};

}  // namespace lumivane
