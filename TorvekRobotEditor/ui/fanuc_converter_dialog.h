// The direction dialog of the FANUC keyword conversion of the document (template 332).
#pragma once

#include "TorvekRobotEditor/ui/base_dialog.h"

class wxRadioButton;

namespace robot_editor {

inline constexpr int IDC_FANUC_JP_TO_EN = 1027;
inline constexpr int IDC_FANUC_EN_TO_JP = 1003;

// "FANUC ロボットコード日本語/英語 相互変換": the two directions, bound to the document
// direction the process keeps (FanucDocumentDirection), and the side picture 334. OK ("次へ >")
// stores the choice.
class CFanucJPConverterDialog : public baseDialog {
 public:
  explicit CFanucJPConverterDialog(wxWindow* parent);

  int ShowModal() override;

 protected:
  void OnOK() override;

 private:
  wxRadioButton* m_jpToEn = nullptr;
  wxRadioButton* m_enToJp = nullptr;
};

// The side picture frame and the direction radio group the two FANUC dialogs share, added to
// `row`; the radio buttons are returned through `jpToEn` and `enToJp`.
void AddFanucDirectionControls(wxWindow* dialog, wxSizer* row, wxRadioButton*& jpToEn,
                               wxRadioButton*& enToJp);

}  // namespace robot_editor
