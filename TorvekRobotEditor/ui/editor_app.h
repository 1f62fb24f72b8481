// The editor's application object: settings, skin, document manager, main frame and the
// files of the command line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libQorm/mfc/win_app.h"

namespace robot_editor {

class CEditorDocManager;
class CMainFrame;

// The application-button image of a VisualStyle: 112 for the Office styles (3 to 6), else 0.
int AppButtonImageOf(int visualStyle);

class CTorvekRobotEditorApp : public qorm::mfc::CxWinApp {
 public:
  CTorvekRobotEditorApp();
  ~CTorvekRobotEditorApp() override;

  // The program's arguments as the bytes it was given (not wx's options).
  void SetArguments(std::vector<std::string> args) { m_args = std::move(args); }

  // Reads the settings (unless Shift is held), applies the skin, registers the template,
  // shows the main frame and opens the files named on the command line, or one untitled
  // document. False when the frame cannot be made.
  bool InitInstance() override;
  // Writes "System", then "UserDefault" with "ExtAssoc", and the recent files.
  int ExitInstance() override;

  CEditorDocManager* GetDocManager() const { return m_manager; }
  int GetAppButtonImage() const { return m_appButtonImage; }

 private:
  std::vector<std::string> m_args;
  CEditorDocManager* m_manager = nullptr;  // deleted at exit
  CMainFrame* m_frame = nullptr;           // owned by wx
  int m_appButtonImage = 0;
};

}  // namespace robot_editor
