// The encoding dialog (template 317 "文字コード変更"): the encoding of the next save.
#pragma once

#include "TorvekRobotEditor/ui/base_dialog.h"

class wxRadioButton;

namespace robot_editor {

// Three choices, ANSI (0), UTF-8 (1) and UTF-16 LE (2), preselected from the document's code;
// on OK GetCode gives the chosen code (1, 4 or 6).
class CEncodingDialog : public baseDialog {
 public:
  CEncodingDialog(wxWindow* parent, int code);
  int GetChoice() const;
  int GetCode() const;

 private:
  wxRadioButton* choices_[3] = {};
};

}  // namespace robot_editor
