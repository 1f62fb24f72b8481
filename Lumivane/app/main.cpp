// The viewer program: X11 for the GL canvas, then the application.
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

#include "Lumivane/app/lumivane_app.h"

int main(int argc, char** argv) {
  // The GL canvas of Debian's wx 3.2 is GLX, so the viewer runs on X11 (XWayland on Wayland).
  setenv("GDK_BACKEND", "x11", 1);
  auto* app = new lumivane::CLumivaneApp;
  app->SetArguments(std::vector<std::string>(argv, argv + argc));
  wxApp::SetInstance(app);
  return wxEntry(argc, argv);
}
