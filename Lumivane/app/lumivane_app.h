// The viewer's application object: start-up and exit over the UI-free steps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Lumivane/app/lumivane_doc.h"
#include "Lumivane/app/viewer_lifecycle.h"
#include "libQorm/mfc/win_app.h"

class wxFileHistory;

namespace qorm::platform {
class FileProfile;
}

namespace lumivane {

class CMainFrame;
class CLumivaneVw;

// The title of a document: its file name, or "無題" while it has none.
std::wstring DocumentTitle(const CLumivaneDoc& doc);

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
  CMainFrame* GetMainFrame() const { return frame_; }
  CLumivaneVw* GetView() const { return view_; }

  // The command line the program was started with (argv, the program's name first).
  void SetArguments(std::vector<std::string> argv) { argv_ = std::move(argv); }
  // The keyboard state start-up reads (tests set their own).
  void SetKeyState(const KeyState* keys) { keys_ = keys; }

 private:
  ViewerLifecycleHooks MakeHooks();
  // The question before the document is replaced or the program ends; true to go on.
  bool SaveModified();
  // Saving comes with the package writer; until then it fails and nothing is lost.
  bool DoSave() { return false; }

  CLumivaneDoc doc_;
  CMainFrame* frame_ = nullptr;  // owned by wx
  CLumivaneVw* view_ = nullptr;   // owned by the frame
  std::unique_ptr<qorm::platform::FileProfile> profile_;
  std::vector<std::string> argv_;
  WxKeyState wxKeys_;
  const KeyState* keys_ = &wxKeys_;
  int appButtonImage_ = 0;
  std::unique_ptr<wxFileHistory> fileHistory_;
  int recentCount_ = 0;
};

}  // namespace lumivane
