// The result of an optimisation (template 343): the point counts as a sentence and two bars.
#pragma once

#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CNSChartCtrl;

class CPathPointOptimizeResultDialog : public baseDialog {
 public:
  static constexpr unsigned kTemplateId = 343;
  static constexpr int kHeadingId = 1102;
  static constexpr int kChartId = 1055;
  static constexpr int kTextId = 1041;

  explicit CPathPointOptimizeResultDialog(wxWindow* parent);

  // Set before DoModal (the callers never show fewer than 4 points before).
  int before = 0;
  int after = 0;

  // Builds the dialog for the counts and runs it.
  int DoModal();
  CNSChartCtrl* chart() const { return chart_; }

 private:
  CNSChartCtrl* chart_ = nullptr;
};

}  // namespace lumivane
