// "パス補正" (dialog 321): how the unusable tool orientations of a path being read are
// repaired, or whether that path is skipped.
#pragma once

#include "Lumivane/doc/import_dialog_values.h"
#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CPathErrorAngleFixDialog : public baseDialog {
 public:
  static constexpr unsigned kTemplateId = AngleFixValues::kTemplateId;
  static constexpr int kCautionId = 1102;
  static constexpr int kMethodHeadingId = 1103;
  static constexpr int kVerticalId = 1003;      // fix type 0
  static constexpr int kKeepPreviousId = 1004;  // fix type 1
  static constexpr int kInterpolateId = 1005;   // fix type 2
  static constexpr int kKeepMarkId = 1006;
  static constexpr wchar_t kAskSkip[] =
      L"キャンセルするとこの工程の読み込みをスキップします。\nよろしいですか？";

  explicit CPathErrorAngleFixDialog(wxWindow* parent = nullptr);

  // The caller sets or binds both before DoModal; OK takes them from the controls.
  int fixType = 2;        // 0 vertical, 1 previous orientation kept, 2 from the neighbours
  int keepFixedMark = 1;  // 1: repaired points are drawn in their own colour

  // wxID_OK, or wxID_CANCEL once the user confirmed that the path is skipped.
  int DoModal();

 protected:
  void OnOK() override;
  // Asks first; only Yes closes (a modeless dialog is destroyed), No keeps it open.
  void OnCancel() override;
};

}  // namespace lumivane
