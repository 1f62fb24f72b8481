// The viewer's dialog base: four lists of label ids that get the viewer's label looks.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "Lumivane/app/label_looks.h"
#include "libQorm/mfc/dialog.h"

namespace qorm::mfc {
class CxStatic;
}

namespace lumivane {

// Derived dialogs create their controls, list the ids of labels with AddControlId, then
// call InitLabels: each listed label becomes a CxStatic with its list's look, in the same
// place of its sizer.
class baseDialog : public qorm::mfc::CxDialog {
 public:
  baseDialog(unsigned template_id, wxWindow* parent);

  void AddControlId(LabelList list, int id);
  // Wraps every listed label once (the first listing wins; an id already wrapped, or with
  // no window, is left alone).
  void InitLabels();
  // The label that wraps `id`; null when none.
  qorm::mfc::CxStatic* GetWrappedLabel(int id) const;

  // Sets the text of control `id` to `value` with three decimals, trailing zeros removed.
  void SetDlgItemDouble(int id, double value);

 private:
  std::array<std::vector<int>, 4> lists_;
  std::map<int, qorm::mfc::CxStatic*> wrapped_;  // owned by wx as children
};

// The About box: the program's name and version, two lines and OK, centred.
class CAboutDlg : public baseDialog {
 public:
  static constexpr int kVersionLabelId = 1079;
  explicit CAboutDlg(wxWindow* parent);
};

}  // namespace lumivane
