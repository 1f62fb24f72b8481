/*
 * Offers two ways into the settings: a button that starts the launcher as a separate process, and
 * one that edits the system settings in a property editor. The second copies the current values
 * into rows, and writes them back to the shared Settings() object once the editor is confirmed.
 */
#include "TorvekRobotEditor/ui/setup_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "TorvekRobotEditor/core/settings.h"
#include "libQord/config_editor.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/util/property_tree.h"
#include "libQorm/util/run_process.h"

namespace robot_editor {

// An editor at /opt/app/editor gives /opt/app/TorvekRobotEditorLauncher; whether that file exists
// shows when it is started.
std::filesystem::path LauncherProgramPath() {
  return qorm::filesystem::Path::GetModulePath().ToFsPath().parent_path() /
         "TorvekRobotEditorLauncher";
}

CSetupDialog::CSetupDialog(wxWindow* parent) : baseDialog(368u, parent) {
  SetSavePlacement(false);
  Create(L"設定", wxDEFAULT_DIALOG_STYLE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* launcher =
      new wxButton(this, IDC_LAUNCHER_SETUP, L"Torvekロボットコードエディタランチャーの設定...");
  auto* advanced = new wxButton(this, IDC_ADVANCED_SETUP, L"詳細設定...");
  column->Add(launcher, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
  column->Add(advanced, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
  auto* ok = new wxButton(this, wxID_OK, L"OK");
  ok->SetDefault();
  column->Add(ok, 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizerAndFit(column);
  launcher->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLauncherSetup(); });
  advanced->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdvancedSetup(); });
  // Called last, when the controls and their handlers are in place.
  OnInitDialog();
}

// The result tells just whether the process started; what happens in the launcher's own dialog is
// not seen here.
void CSetupDialog::OnLauncherSetup() {
  if (qorm::util::RunProcess({LauncherProgramPath().string(), "--SETUP"}, false) !=
      qorm::util::kRunProcessStarted) {
    qorm::mfc::ShowWarningMessage(L"Torvekロボットコードエディタランチャーの起動に失敗しました",
                                  this);
  }
}

void CSetupDialog::OnAdvancedSetup() {
  SystemSettings& system = Settings().system;
  qord::CConfigEditor editor(nullptr);
  editor.SetSkinned(IsSkinned());
  editor.AddSeparator(kSetupSeparator);
  // Must stand in the order of kSetupRows: the loop pairs them by position, so a row added there
  // needs its value here, or n runs past the end of the array.
  const int values[] = {system.VisualStyle, system.LineSpacing, system.WheelScrollLine};
  int n = 0;
  for (const SetupRow& row : kSetupRows) {
    editor.AddProperty(row.name, values[n++], row.defaultValue, row.description);
  }
  // Leaving here keeps the settings untouched, as the editor worked on copies.
  if (editor.DoModal() != 1) return;
  qorm::util::PropertyTree rows;
  editor.GetProperty(rows);
  ApplySetupRows(rows, system);
  qorm::mfc::ShowCautionMessage(
      L"設定内容を変更した場合はアプリケーションを再起動する必要があります。", this);
}

}  // namespace robot_editor
