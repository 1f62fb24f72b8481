// The launcher's setup dialog: its four settings.
#pragma once

#include "TorvekRobotEditorLauncher/core/launcher_settings.h"
#include "libQorm/mfc/dialogs/dialog.h"

class wxCheckBox;
class wxTextCtrl;

namespace launcher {

// Dialog 135, shown top-most with the given settings. OK with a Timeout that is an integer
// (any integer) ends it with wxID_OK and GetSettings gives the new values; another Timeout
// text is refused with a prompt and the dialog stays. Cancel changes nothing.
class CTorvekRobotEditorLauncherSetupDialog : public qorm::mfc::CxDialog {
 public:
  static constexpr int kFilterSelectId = 1010;
  static constexpr int kSingleInstanceId = 1011;
  static constexpr int kFileNameSortId = 1012;
  static constexpr int kTimeoutId = 1013;

  explicit CTorvekRobotEditorLauncherSetupDialog(const LauncherSettings& settings);

  const LauncherSettings& GetSettings() const { return settings_; }

 protected:
  void OnOK() override;
  void OnInitDialogEx() override;

 private:
  LauncherSettings settings_;
  wxCheckBox* filter_select_ = nullptr;
  wxCheckBox* single_instance_ = nullptr;
  wxCheckBox* file_name_sort_ = nullptr;
  wxTextCtrl* timeout_ = nullptr;
};

}  // namespace launcher
