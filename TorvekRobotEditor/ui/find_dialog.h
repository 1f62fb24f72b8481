// The find dialog (template 321 "検索") and the process's find options it edits.
#pragma once

#include "TorvekRobotEditor/core/find_replace.h"
#include "libQorm/mfc/dialog.h"

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

namespace robot_editor {

// The find options shared by every view for the process; `down` is the direction.
struct FindDialogOptions {
  FindOptions options;
  bool down = true;
};
FindDialogOptions& ProcessFindOptions();

inline constexpr int IDC_FIND_TEXT = 1005;
inline constexpr int IDC_MATCH_CASE = 1006;
inline constexpr int IDC_WHOLE_WORD = 1007;
inline constexpr int IDC_REGEX = 1030;

// Find text, match case, whole word, regular expression and direction; while the regular
// expression is checked, whole word is disabled. OK ("次を検索(&F)") writes the values back.
class CFindDialog : public qorm::mfc::CxDialog {
 public:
  CFindDialog(wxWindow* parent, FindDialogOptions& options);

 protected:
  void OnOK() override;

 private:
  void UpdateWholeWord();

  FindDialogOptions& options_;
  wxTextCtrl* findText_ = nullptr;
  wxCheckBox* matchCase_ = nullptr;
  wxCheckBox* wholeWord_ = nullptr;
  wxCheckBox* regex_ = nullptr;
  wxRadioButton* up_ = nullptr;
  wxRadioButton* down_ = nullptr;
};

}  // namespace robot_editor
