// The replace dialog (template 323 "置換") and the process's replace options it edits.
#pragma once

#include "TorvekRobotEditor/core/find_replace.h"
#include "TorvekRobotEditor/ui/find_commands.h"
#include "TorvekRobotEditor/ui/find_dialog.h"
#include "TorvekRobotEditor/ui/base_dialog.h"

class wxTextCtrl;

namespace robot_editor {

// The replace options shared by every view for the process (apart from the find options).
FindOptions& ProcessReplaceOptions();

inline constexpr int IDC_REPLACE_TEXT = 1010;
inline constexpr int IDC_REPLACE_FIND_NEXT = 1011;
inline constexpr int IDC_REPLACE_AND_NEXT = 1012;
inline constexpr int IDC_REPLACE_ALL = 1013;

// Find text, replacement, match case, whole word and regular expression. Each of the three
// buttons writes the values back, records its step (GetMode) and closes with OK.
class CReplaceDialog : public baseDialog {
 public:
  CReplaceDialog(wxWindow* parent, FindOptions& options);
  ReplaceMode GetMode() const { return mode_; }

 private:
  void Finish(ReplaceMode mode);

  FindOptions& options_;
  ReplaceMode mode_ = ReplaceMode::kFindNext;
  FindFields fields_;
  wxTextCtrl* replaceText_ = nullptr;
};

}  // namespace robot_editor
