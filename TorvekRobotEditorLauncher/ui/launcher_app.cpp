// TorvekRobotEditorLauncher: gathers the robot program files opened together into one
// collecting process and starts the editor once with all of them.
#include <wx/app.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TorvekRobotEditorLauncher/core/filter_choice.h"
#include "TorvekRobotEditorLauncher/core/launcher_rules.h"
#include "TorvekRobotEditorLauncher/core/launcher_settings.h"
#include "TorvekRobotEditorLauncher/ui/launcher_dialog.h"
#include "TorvekRobotEditorLauncher/ui/setup_dialog.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/mfc/app/win_app.h"
#include "libQorm/os/mutex_lock.h"
#include "libQorm/os/window_prop.h"
#include "libQorm/platform/profile.h"
#include "libQorm/util/run_process.h"

namespace launcher {
namespace {

// The program's own arguments, as the bytes it was given.
std::vector<std::string>& RawArguments() {
  static std::vector<std::string> args;
  return args;
}

constexpr wchar_t kEditorStartFailed[] = L"Torvekロボットコードエディタの起動に失敗しました。";

class CTorvekRobotEditorLauncherApp : public qorm::mfc::CxWinApp {
 public:
  bool InitInstance() override;

 private:
  void StartEditor(const std::vector<std::filesystem::path>& files,
                   const EditorChoice& choice = {});
  void HandOver(const std::vector<std::filesystem::path>& files);
  void RunSetup();
  void RunCollector(std::vector<std::filesystem::path> files);

  LauncherSettings settings_;
};

bool CTorvekRobotEditorLauncherApp::InitInstance() {
  CxWinApp::InitInstance();
  SetAppName(LauncherProfileName(GetModuleVersion().major));
  SetRegistryKey(L"Torvek");
  LoadSettings(qorm::platform::ApplicationProfile(), settings_);

  auto command_line = MakeLauncherCommandLine();
  command_line.ParseArguments(RawArguments());
  std::vector<std::wstring> names;
  const LauncherMode mode = DecideMode(command_line, names);
  std::error_code ec;
  const std::filesystem::path working_folder = std::filesystem::current_path(ec);
  std::vector<std::filesystem::path> files;
  for (const auto& name : names) files.push_back(AbsoluteFile(name, working_folder));

  switch (mode) {
    case LauncherMode::kSetup:
      RunSetup();
      break;
    case LauncherMode::kCollect:
      RunCollector(std::move(files));
      break;
    case LauncherMode::kNothing:
      break;
    case LauncherMode::kPlainStart:
      StartEditor({});
      break;
    case LauncherMode::kHandOver:
      HandOver(files);
      break;
  }
  SaveSettings(qorm::platform::ApplicationProfile(), settings_);
  return false;  // the whole run took place here; there is no main loop
}

void CTorvekRobotEditorLauncherApp::RunSetup() {
  auto* dialog = new CTorvekRobotEditorLauncherSetupDialog(settings_);
  if (dialog->ShowModal() == wxID_OK) settings_ = dialog->GetSettings();
  dialog->Destroy();
}

void CTorvekRobotEditorLauncherApp::RunCollector(std::vector<std::filesystem::path> files) {
  auto* dialog = new CTorvekRobotEditorLauncherDialog(std::move(files), settings_);
  // The dialog stops receiving and frees the ready lock when its run ends.
  if (dialog->ShowModal() == wxID_OK) StartEditor(dialog->GetCollectedFiles(), dialog->GetChoice());
  dialog->Destroy();
}

void CTorvekRobotEditorLauncherApp::StartEditor(const std::vector<std::filesystem::path>& files,
                                                const EditorChoice& choice) {
  const std::filesystem::path editor =
      qorm::filesystem::Path::GetModulePath().ToFsPath().parent_path() / "TorvekRobotEditor";
  const bool single = settings_.EnableSingleInstance != 0 && !files.empty();
  // An editor up before the start keeps the name; the new one cannot answer to it.
  const bool listenedBefore = single && EditorListening();
  for (const auto& line : EditorCommandLines(editor, files, settings_.EnableSingleInstance, choice)) {
    if (qorm::util::RunProcess(line, false) != qorm::util::kRunProcessStarted) {
      qorm::mfc::AppMessageBox(kEditorStartFailed, qorm::mfc::MB_OK | qorm::mfc::MB_ICONERROR);
    } else if (single) {
      RaiseStartedEditor(listenedBefore);
    }
  }
}

void CTorvekRobotEditorLauncherApp::HandOver(const std::vector<std::filesystem::path>& files) {
  qorm::os::MutexLock lock(kInitInstanceLock);
  lock.Lock(kInitInstanceWaitMs);  // a wait that times out goes on without the lock
  std::vector<std::filesystem::path> not_accepted;
  std::unique_ptr<qorm::os::WindowPropTarget> collector;
  if (IsAnotherInstanceRunning()) collector = qorm::os::FindWindowByProp(kCollectorProperty);
  for (const auto& file : files) {
    const int result = collector ? collector->Send(file.native(),
                                                   std::chrono::milliseconds(kHandOverWaitMs))
                                 : 1;
    if (result != 0) not_accepted.push_back(file);
  }
  if (not_accepted.empty()) return;
  // A failed start is silent; the wait then runs out.
  qorm::util::RunProcess(
      CollectorCommandLine(qorm::filesystem::Path::GetModulePath().ToFsPath(), not_accepted),
      false);
  qorm::os::WaitForNamedMutex(kReadyMutex, std::chrono::milliseconds(kReadyWaitMs));
}

}  // namespace
}  // namespace launcher

wxIMPLEMENT_APP_NO_MAIN(launcher::CTorvekRobotEditorLauncherApp);

int main(int argc, char** argv) {
  // Raising and keeping windows on top need X11 (XWayland on Wayland desktops).
  if (std::getenv("GDK_BACKEND") == nullptr) ::setenv("GDK_BACKEND", "x11", 1);
  for (int i = 1; i < argc; ++i) launcher::RawArguments().emplace_back(argv[i]);
  // wx sees only the program name: the launcher's arguments are files and its own switches.
  int wx_argc = 1;
  return wxEntry(wx_argc, argv);
}
