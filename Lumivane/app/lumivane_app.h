// The viewer's application object: start-up and exit over the UI-free steps.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Lumivane/doc/doc_manager.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/viewer_lifecycle.h"
#include "Lumivane/ui/path_point_edit_dialog.h"
#include "Lumivane/ui/viewer_plugins.h"
#include "Lumivane/ui/viewer_ui_sink.h"
#include "libQorm/mfc/app/win_app.h"

class wxFileHistory;

namespace qorm::platform {
class FileProfile;
}

namespace lumivane {

class CMainFrame;
class CLumivaneVw;

// The keyboard as wx reads it.
class WxKeyState : public KeyState {
 public:
  bool IsShiftDown() const override;
  bool IsCtrlDown() const override;
};

class CLumivaneApp : public qorm::mfc::CxWinApp {
 public:
  CLumivaneApp();
  ~CLumivaneApp() override;

  bool InitInstance() override;
  int ExitInstance() override;

  CLumivaneDoc& GetDocument() { return doc_; }
  CLumivaneDocManager* GetDocManager() const { return docManager_.get(); }
  CMainFrame* GetMainFrame() const { return frame_; }
  CLumivaneVw* GetView() const { return view_; }

  // The command line the program was started with (argv, the program's name first).
  void SetArguments(std::vector<std::string> argv) { argv_ = std::move(argv); }
  // The keyboard state start-up reads (tests set their own).
  void SetKeyState(const KeyState* keys) { keys_ = keys; }

 private:
  ViewerLifecycleHooks MakeHooks();
  DocManagerHooks MakeDocHooks();
  // Save (the document's name, or a chosen one) and Save As, in the wait window.
  bool DoSave(bool saveAs = false);
  // The file commands of the ribbon and the object pane (open, save, add, merged export).
  void OnFileCommand(int id);
  // Runs `work` with the document's progress in a wait window with Cancel, shown once the
  // work takes a moment; false from the work is passed on.
  bool RunWithWaitDialog(const std::function<bool()>& work);
  // The same for work that takes the wait window's progress callback itself.
  bool RunWithProgress(const std::function<bool(const ProgressCallback&)>& work);
  // Command 33013: the scene saved and handed to the simulator host's import folder.
  void SendSceneToSimulator();

  CLumivaneDoc doc_;
  std::unique_ptr<CLumivaneDocManager> docManager_;
  CMainFrame* frame_ = nullptr;  // owned by wx
  CLumivaneVw* view_ = nullptr;  // owned by the frame
  std::unique_ptr<qorm::platform::FileProfile> profile_;
  std::vector<std::string> argv_;
  WxKeyState wxKeys_;
  const KeyState* keys_ = &wxKeys_;
  CViewerUiSink uiSink_;  // owned by the main window while it exists
  PathPointEditorWindowHost editorHost_;
  bool frameClosed_ = false;
  CViewerPlugins plugins_{uiSink_};
  int appButtonImage_ = 0;
  std::unique_ptr<wxFileHistory> fileHistory_;
  int recentCount_ = 0;
};

}  // namespace lumivane
