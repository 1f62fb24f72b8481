// The dialog of the Yaskawa JBI merge (template 336): the second job and the merged name.
#pragma once

#include <string>

#include "TorvekRobotEditor/ui/base_dialog.h"

class wxTextCtrl;

namespace robot_editor {

inline constexpr int IDC_YASKAWA_MERGE_FILE = 1020;
inline constexpr int IDC_YASKAWA_MERGED_NAME = 1019;

// "Yaskawa ファイルマージ": the file-picking edit of the job to merge ("安川ロボットファイル"
// filter) and the name of the merged job, both bound to texts the process keeps
// (YaskawaMergeFile, YaskawaMergedName); the side picture 335. OK with an empty path warns
// "マージするファイルが選択されていません。" and the dialog stays.
class CYaskawaMergeDialog : public baseDialog {
 public:
  explicit CYaskawaMergeDialog(wxWindow* parent);

  int ShowModal() override;

 protected:
  void OnOK() override;

 private:
  wxTextCtrl* m_file = nullptr;
  wxTextCtrl* m_name = nullptr;
};

// The two texts of the dialog, kept for the process (both start empty).
std::wstring& YaskawaMergeFile();
std::wstring& YaskawaMergedName();

}  // namespace robot_editor
