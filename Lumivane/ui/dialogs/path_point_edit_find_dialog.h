// The point editor's find dialog (template 337): what to look for, the value or text, the
// tolerance and whether to search from the first point.
#pragma once

#include "Lumivane/edit/path_point_editor.h"
#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CPathPointEditFindDialog : public baseDialog {
 public:
  static constexpr unsigned kTemplateId = 337;
  static constexpr int kHeadingId = 1102;
  static constexpr int kXYZId = 1127, kIJKId = 1128, kFeedId = 1129, kCommentId = 1069;
  static constexpr int kValueId = 1044, kToleranceId = 1045, kFromBeginningId = 1130;

  explicit CPathPointEditFindDialog(wxWindow* parent);

  // Filled from the kept values when shown; after OK the values the search uses (also kept).
  PointFindDialogValues values;

  // wxID_OK or wxID_CANCEL.
  int DoModal();

 protected:
  void OnOK() override;

 private:
  void Build();
  // The value edit as a number edit or, for a comment search, a text edit.
  void ShowTarget(int target);
  int Target() const;
};

}  // namespace lumivane
