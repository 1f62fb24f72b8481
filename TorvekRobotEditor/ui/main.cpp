// TorvekRobotEditor: the robot program editor.
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TorvekRobotEditor/ui/editor_app.h"

int main(int argc, char** argv) {
  // Raising windows needs X11 (XWayland on Wayland desktops).
  if (std::getenv("GDK_BACKEND") == nullptr) ::setenv("GDK_BACKEND", "x11", 1);
  auto* app = new robot_editor::CTorvekRobotEditorApp;
  app->SetArguments(std::vector<std::string>(argv + 1, argv + argc));
  wxApp::SetInstance(app);
  // wx sees only the program name: the editor's arguments are files and its own switches.
  int wxArgc = 1;
  return wxEntry(wxArgc, argv);
}
