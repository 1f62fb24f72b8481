// The select-filter dialog (resource 133): what the editor runs on the collected files.
#pragma once

#include <filesystem>
#include <vector>

#include "TorvekRobotEditorLauncher/core/filter_choice.h"
#include "libQorm/mfc/dialogs/dialog.h"

class wxCheckBox;

namespace qorm::mfc {
class CxListCtrl;
class CxComboBox;
}  // namespace qorm::mfc

namespace launcher {

inline constexpr int kSelectFilterFileListId = 1008;
inline constexpr int kSelectFilterGroupId = 1009;
inline constexpr int kSelectFilterComboId = 1006;
inline constexpr int kSelectFilterDontShowId = 1001;

// "Torvekロボットコードエディタで開く": the collected files, the choice list (rebuilt from the
// editor's preset files each time) with the stored choice selected, and "次回からこのダイアロ
// グを表示しない". "開く" stores the chosen entry's text ("DialogData", "Dialog:133:Filter");
// キャンセル stores nothing. Top-most, resizable, no system menu; its placement is not kept.
class CTorvekRobotEditorLauncherSelectFilterDialog : public qorm::mfc::CxDialog {
 public:
  explicit CTorvekRobotEditorLauncherSelectFilterDialog(std::vector<std::filesystem::path> files);

  int GetDontShowAgain() const { return m_check; }
  int GetSelectedIndex() const { return m_select; }
  const std::vector<FilterChoice>& GetChoices() const { return m_choices; }
  // The chosen entry (the first, "しない", when none is selected).
  const FilterChoice& GetSelectedChoice() const;

  qorm::mfc::CxListCtrl* GetFileList() const { return m_list; }
  qorm::mfc::CxComboBox* GetCombo() const { return m_combo; }

 protected:
  void OnInitDialogEx() override;
  void OnOK() override;

 private:
  void OnInitDialog();

  int m_check = 0;
  int m_select = 0;
  std::vector<std::filesystem::path> m_files;
  std::vector<FilterChoice> m_choices;
  qorm::mfc::CxListCtrl* m_list = nullptr;
  qorm::mfc::CxComboBox* m_combo = nullptr;
  wxCheckBox* m_dontShow = nullptr;
};

}  // namespace launcher
