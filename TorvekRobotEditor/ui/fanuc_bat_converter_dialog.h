// The batch dialog of the FANUC keyword conversion of ".ls" files on disk (template 340).
#pragma once

#include "TorvekRobotEditor/ui/select_file_dialog.h"

class wxCheckBox;
class wxRadioButton;

namespace robot_editor {

inline constexpr int IDC_FANUC_BACKUP = 1041;

// "FANUC ロボットファイル 日本語/英語 相互一括変換": the file list of the multi-file selection
// (".ls" filter, folders add ".ls" files only), the direction bound to the batch direction
// the process keeps (FanucBatchDirection), the keep-backup box ("EnableBackup", default 1)
// and the side picture 334. OK ("実行") with no file warns "変換対象ファイルが選択されていません。"
// and stays; with files it stores the direction and the box.
class CFanucJPBatConverterDialog : public CSelectFileDialog {
 public:
  explicit CFanucJPBatConverterDialog(wxWindow* parent);

  int ShowModal() override;
  bool GetKeepBackup() const { return m_keepBackup; }

 protected:
  void OnOK() override;

 private:
  wxRadioButton* m_jpToEn = nullptr;
  wxRadioButton* m_enToJp = nullptr;
  wxCheckBox* m_backup = nullptr;
  bool m_keepBackup = true;
};

}  // namespace robot_editor
