// The viewer's dialog base: four lists of label ids that get the viewer's label looks.
#pragma once

#include <wx/sizer.h>
#include <wx/string.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "Lumivane/doc/label_looks.h"
#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/dialogs/property_page.h"

namespace qorm::mfc {
class CxStatic;
}

namespace lumivane {

// The four lists of label ids of a dialog or page and the labels made for them. Derived
// dialogs create their controls, list the ids of labels with AddControlId, then call
// InitLabels: each listed label becomes a CxStatic with its list's look, in the same place
// of its sizer.
class LabelLists {
 public:
  void AddControlId(LabelList list, int id);
  // Wraps every listed label below `window` once (the first listing wins; an id already
  // wrapped, a label that is a CxStatic already, or an id with no window is left alone).
  void WrapLabels(wxWindow& window);
  // The label that wraps `id`; null when none.
  qorm::mfc::CxStatic* GetWrappedLabel(int id) const;

 private:
  std::array<std::vector<int>, 4> lists_;
  std::map<int, qorm::mfc::CxStatic*> wrapped_;  // owned by wx as children
};

// Sets the text of control `id` below `window` to `value` rounded once to three decimals,
// trailing zeros removed (the field text: 0.12345 shows 0.123).
void SetDlgItemDouble(wxWindow& window, int id, double value);

// Shows `value` in text field `id` rounded once to three decimals, trailing zeros removed.
void SetNumericField(wxWindow& window, int id, double value);
// Evaluates what field `id` holds (a typed expression included) and returns its value as
// atof reads it; 0 for an empty field or a missing item.
double CommitNumericField(qorm::mfc::CxDialog& dialog, int id);
// The range check of the data exchange: the number in field `id` below `window` (its
// expression evaluated first) into `value` when it lies in [low, high]; otherwise the range
// message, the focus on the field with its text selected, `value` untouched and false.
bool ReadDoubleInRange(wxWindow& window, int id, double low, double high, double& value);

class baseDialog : public qorm::mfc::CxDialog, public LabelLists {
 public:
  baseDialog(unsigned template_id, wxWindow* parent);
  void InitLabels() { WrapLabels(*this); }
  void SetDlgItemDouble(int id, double value) { lumivane::SetDlgItemDouble(*this, id, value); }
  bool ReadDoubleInRange(int id, double low, double high, double& value) {
    return lumivane::ReadDoubleInRange(*this, id, low, high, value);
  }
};

// Ends a dialog's layout: below `page` the button row `okLabel` (wxID_OK) and "キャンセル", `gap`
// apart and right-aligned with a margin of 2 × gap; the window takes `page` at its fitting size
// and the first button becomes the default.
void FinishWithOkCancel(wxWindow& dialog, wxSizer* page, int gap, const wxString& okLabel = L"OK");

// A heading label and the labelled expression fields below it.
struct NumericFieldGroup {
  int headingId;
  const wchar_t* heading;
  std::vector<std::pair<const wchar_t*, int>> fields;
};

// Lays the created dialog out: each group (its heading a heading label, its fields as
// MakeNumericFields makes them) below the last, then OK (the default) and "キャンセル"; the
// dialog opens centred on its parent with the focus on field `focusId`.
void LayOutNumericDialog(baseDialog& dialog, const std::vector<NumericFieldGroup>& groups,
                         int focusId);

class basePropertyPage : public qorm::mfc::CxPropertyPage, public LabelLists {
 public:
  basePropertyPage(wxWindow* book, unsigned template_id);
  void InitLabels() { WrapLabels(*this); }
  void SetDlgItemDouble(int id, double value) { lumivane::SetDlgItemDouble(*this, id, value); }
  bool ReadDoubleInRange(int id, double low, double high, double& value) {
    return lumivane::ReadDoubleInRange(*this, id, low, high, value);
  }
};

// The About box: the program's name and version, two lines and OK, centred.
class CAboutDlg : public baseDialog {
 public:
  static constexpr int kVersionLabelId = 1079;
  explicit CAboutDlg(wxWindow* parent);
};

}  // namespace lumivane
