// Starts the viewer as the program does and prints the milliseconds from entry to the first
// idle event, then closes it. Run it twice over the same folders for cold and warm figures
// (bench/lumivane_app/startup_idle.sh).
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Lumivane/app/lumivane_app.h"
#include "Lumivane/ui/main_frame.h"

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  setenv("GDK_BACKEND", "x11", 1);
  auto* app = new lumivane::CLumivaneApp;
  app->SetArguments(std::vector<std::string>(argv, argv + argc));
  bool measured = false;
  app->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
    event.Skip();
    if (measured) return;
    measured = true;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    std::printf("first idle after %.1f ms\n", ms);
    std::fflush(stdout);
    if (app->GetMainFrame()) app->GetMainFrame()->Close(true);
  });
  wxApp::SetInstance(app);
  return wxEntry(argc, argv);
}
