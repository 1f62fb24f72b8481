// TorvekVestrel: the component catalogue.
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TorvekVestrel/ui/vestrel_app.h"

int main(int argc, char** argv) {
  // Raising windows and keeping them on top need X11 (XWayland on Wayland desktops).
  if (std::getenv("GDK_BACKEND") == nullptr) ::setenv("GDK_BACKEND", "x11", 1);
  auto* app = new vestrel::CTorvekVestrelApp;
  app->SetArguments(std::vector<std::string>(argv + 1, argv + argc));
  wxApp::SetInstance(app);
  // wx sees only the program name: the arguments are the catalogue's own switches.
  int wxArgc = 1;
  const int result = wxEntry(wxArgc, argv);
  return vestrel::EndedAsSecondInstance() ? 0 : result;
}
