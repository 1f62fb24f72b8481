// The find dialog (template 321 "検索") and the process's find options it edits.
#pragma once

#include "TorvekRobotEditor/core/find_replace.h"
#include "TorvekRobotEditor/ui/base_dialog.h"

class wxCheckBox;
class wxRadioButton;
class wxSizer;
class wxTextCtrl;
class wxWindow;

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

// The note, the find text and the three check boxes of the find and replace dialogs, added
// to `column`; while the regular expression is checked, whole word is disabled.
struct FindFields {
  wxTextCtrl* findText = nullptr;
  wxCheckBox* matchCase = nullptr;
  wxCheckBox* wholeWord = nullptr;
  wxCheckBox* regex = nullptr;
  // Copies the text and the check boxes into `options`.
  void Read(FindOptions& options) const;
};
FindFields AddFindFields(wxWindow* dialog, wxSizer* column, const wchar_t* note,
                         const FindOptions& options);

// Adds the row of OK (`okLabel`, the default) and "キャンセル" at the right of `column`.
void AddOkCancel(wxWindow* dialog, wxSizer* column, const wchar_t* okLabel);

// Find text, match case, whole word, regular expression and direction; while the regular
// expression is checked, whole word is disabled. OK ("次を検索(&F)") writes the values back.
class CFindDialog : public baseDialog {
 public:
  CFindDialog(wxWindow* parent, FindDialogOptions& options);

 protected:
  void OnOK() override;

 private:
  FindDialogOptions& options_;
  FindFields fields_;
  wxRadioButton* up_ = nullptr;
  wxRadioButton* down_ = nullptr;
};

}  // namespace robot_editor
