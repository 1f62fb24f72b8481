// The viewer as the program runs it, for the tests that start it as a process: at the first
// idle event it writes what its window shows to the file QORM_TEST_REPORT names, then closes
// the window, so the program exits as after a user's close. Before the report it drops the
// file QORM_TEST_DROP names, when set, on the main window; after it, it saves the document as
// the package QORM_TEST_SAVE names, when set. QORM_TEST_COMMAND, when set, is a command id
// the window carries out before the report.
//   report lines: "recent=<entries of the application menu's recent-file list>"
//                 "objects=<paths>,<models>,<tools>,<shapes> name=<the document's path name>"
#include <wx/app.h>
#include <wx/init.h>
#include <wx/menu.h>

#include <cstdlib>
#include <fstream>

#include "Lumivane/app/lumivane_app.h"
#include "Lumivane/ui/main_frame.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "tests/qorm_mfc/gtk_leak_suppressions.h"

extern "C" const char* __lsan_default_suppressions() {
  return qorm::test::kGtkLeakSuppressions;
}

int main(int argc, char** argv) {
  setenv("GDK_BACKEND", "x11", 1);
  auto* app = new lumivane::CLumivaneApp;
  app->SetArguments(std::vector<std::string>(argv, argv + argc));
  bool reported = false;
  app->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
    event.Skip();
    if (reported || app->GetMainFrame() == nullptr) return;
    reported = true;
    if (const char* drop = std::getenv("QORM_TEST_DROP")) {
      app->GetMainFrame()->HandleDrop({std::filesystem::path(drop)});
    }
    if (const char* command = std::getenv("QORM_TEST_COMMAND")) {
      app->GetMainFrame()->onCommand(std::atoi(command));
    }
    wxMenu menu;
    app->GetMainFrame()->ribbon()->FillApplicationMenu(menu);
    int recent = 0;
    for (wxMenuItem* item : menu.GetMenuItems()) {
      const int id = item->GetId();
      if (id >= lumivane::kRecentFirstId &&
          id < lumivane::kRecentFirstId + lumivane::kRecentMaxCount) {
        ++recent;
      }
    }
    if (const char* report = std::getenv("QORM_TEST_REPORT")) {
      const lumivane::CLumivaneDoc& doc = app->GetDocument();
      std::ofstream(report) << "recent=" << recent << "\n"
                            << "objects=" << doc.GetPaths().size() << ","
                            << doc.GetModels().size() << "," << doc.GetTools().size() << ","
                            << doc.GetShapes().size() << " name=" << doc.GetPathName().string()
                            << "\n";
    }
    if (const char* save = std::getenv("QORM_TEST_SAVE")) {
      app->GetDocument().OnSaveDocument(save);
    }
    app->GetMainFrame()->Close(true);
  });
  wxApp::SetInstance(app);
  return wxEntry(argc, argv);
}
