// The collecting window: gathers the files other launchers hand over until a quiet time.
#pragma once

#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <string_view>
#include <vector>

#include "TorvekRobotEditorLauncher/core/filter_choice.h"
#include "TorvekRobotEditorLauncher/core/launcher_settings.h"
#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/window/window_prop_receiver.h"
#include "libQorm/os/mutex.h"

namespace launcher {

// Dialog 130. Shown modally with the files of its own command line; every file another
// launcher hands over is appended, and once no file has arrived for the quiet time the
// list is sorted (when set) and, with EnableFilterSelect, the select-filter dialog asks what
// the editor runs (its キャンセル ends this dialog with wxID_CANCEL; files handed over while
// it is open are appended unseen); then the dialog ends with wxID_OK. Escape ends it with
// wxID_CANCEL. When the run ends the receiver stops and the ready lock is released, so a
// file arriving later is refused and its sender starts a new collector.
class CTorvekRobotEditorLauncherDialog : public qorm::mfc::CxDialog {
 public:
  static constexpr int kCollectTimerId = 1;

  // `settings` lives as long as the dialog; its EnableFilterSelect takes the answer of the
  // select-filter dialog.
  CTorvekRobotEditorLauncherDialog(std::vector<std::filesystem::path> files,
                                   LauncherSettings& settings);
  ~CTorvekRobotEditorLauncherDialog() override;

  int ShowModal() override;
  void EndModal(int code) override;

  int GetChoiceType() const { return choice_.type; }
  const std::wstring& GetChoiceText() const { return choice_.string; }
  const EditorChoice& GetChoice() const { return choice_; }
  const std::vector<std::filesystem::path>& GetCollectedFiles() const { return collected_; }

 protected:
  void OnInitDialogEx() override;

 private:
  void OnInitDialog();
  bool OnHandOver(std::string_view payload);
  void OnCollectTimer(wxTimerEvent& event);
  static std::int64_t NowMs();

  EditorChoice choice_;
  bool selecting_ = false;  // the select-filter dialog is shown
  std::vector<std::filesystem::path> collected_;
  qorm::os::Mutex ready_;
  std::int64_t last_arrival_ms_ = 0;
  // Files and bytes of names taken from other launchers, bounded by MayCollect.
  std::size_t handed_files_ = 0;
  std::size_t handed_name_bytes_ = 0;
  LauncherSettings& settings_;
  qorm::mfc::WindowPropReceiver receiver_;
  wxTimer collect_timer_;
};

}  // namespace launcher
