// The editor's application object: start-up under the start-up lock, the command line and
// its batch run, the main frame with its window property, and the settings written at exit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libQorm/mfc/app/win_app.h"

namespace qorm::os {
class MutexLock;
}
namespace qorm::mfc {
class WindowPropReceiver;
}

namespace robot_editor {

class CEditorDocManager;
class CMainFrame;
struct BatchRequest;

// The start-up lock: editors started one after another open and process their files one at
// a time.
inline constexpr wchar_t kStartupLockName[] = L"hTorvekRobotEditor_InitInstance";
inline constexpr unsigned kStartupLockWaitMs = 20000;
// The window property by which other programs find the editor's main window.
inline constexpr wchar_t kMainWindowProperty[] = L"hTorvekRobotEditorMainWnd";

// The application-button image of a VisualStyle: 112 for the Office styles (3 to 6), else 0.
int AppButtonImageOf(int visualStyle);

class CTorvekRobotEditorApp : public qorm::mfc::CxWinApp {
 public:
  CTorvekRobotEditorApp();
  ~CTorvekRobotEditorApp() override;

  // The program's arguments as the bytes it was given (not wx's options).
  void SetArguments(std::vector<std::string> args) { m_args = std::move(args); }
  // Whether a key is held (wxGetKeyState unless a test sets its own).
  void SetKeyState(std::function<bool(int key)> keyState) { m_keyState = std::move(keyState); }
  // Called once the program's view commands are registered, before the batch step: a test
  // build replaces commands there.
  void SetCommandHook(std::function<void()> hook) { m_commandHook = std::move(hook); }

  // Start-up, in this order: the start-up lock (waited for up to 20 s, its outcome not
  // examined), the application base, the command line, the profile, the settings unless
  // Shift is held, the skin, the template and the main frame with its window property; then
  // FTP mode, or the batch step over the files of the command line; the lock released; the
  // processed documents saved and the completion message and the failure report shown.
  bool InitInstance() override;
  // Writes "System", then "UserDefault" with "ExtAssoc", and the recent files.
  int ExitInstance() override;

  CEditorDocManager* GetDocManager() const { return m_manager; }
  CMainFrame* GetMainFrame() const { return m_frame; }
  int GetAppButtonImage() const { return m_appButtonImage; }
  // The preset names a batch run hands to the filter and action-list commands.
  const std::wstring& GetFilterPresetName() const { return m_filterPresetName; }
  const std::wstring& GetReplacePresetName() const { return m_replacePresetName; }
  bool IsFtpMode() const { return m_ftpMode; }
  bool IsPythonUnavailable() const { return m_pythonUnavailable; }
  // Whether this editor answers to the main-window property (the first editor does).
  bool HasWindowPropReceiver() const { return m_receiver != nullptr; }

  // Starts the embedded Python of the plug-ins; sets the unavailable flag when it cannot
  // start.
  void StartPython();

 private:
  // The batch step, the lock released, then the saves and the messages.
  void RunBatch(const BatchRequest& request, std::unique_ptr<qorm::os::MutexLock>& startupLock);
  void RaiseMainFrame();

  std::vector<std::string> m_args;
  std::function<bool(int key)> m_keyState;
  std::function<void()> m_commandHook;
  std::wstring m_filterPresetName;
  std::wstring m_replacePresetName;
  bool m_ftpMode = false;
  bool m_pythonUnavailable = false;
  CEditorDocManager* m_manager = nullptr;  // deleted at exit
  CMainFrame* m_frame = nullptr;           // owned by wx
  int m_appButtonImage = 0;
  std::unique_ptr<qorm::mfc::WindowPropReceiver> m_receiver;
};

}  // namespace robot_editor
