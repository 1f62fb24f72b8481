// The feed override dialog (template 374): the percentage, the feed range it applies to and
// the limits of the result.
#pragma once

#include "Lumivane/edit/point_range_ops.h"
#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CPathPointEditFeedOverrideDialog : public baseDialog {
 public:
  static constexpr unsigned kTemplateId = 374;
  static constexpr int kHeadingId = 1102, kOptionHeadingId = 1103;
  static constexpr int kSliderId = 1027, kPercentId = 1044, kResetPercentId = 1108;
  static constexpr int kFromId = 1081, kToId = 1105, kMinimumId = 1106, kMaximumId = 1107;
  static constexpr int kResetRangeId = 1109;

  explicit CPathPointEditFeedOverrideDialog(wxWindow* parent);

  // Shown from the values kept for the run; after OK the values, kept again.
  FeedOverrideValues values;

  // wxID_OK or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;

 private:
  void Build();
  void Fill();
};

}  // namespace lumivane
