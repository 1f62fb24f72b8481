// Timed driver: the editor program's start-up and its batch run, with a stand-in for the FANUC
// Japanese-to-English command (it appends one line and reports done), every message answered.
//
//   editor_startup_batch_bench startup            (needs an X display: xvfb-run -a ...)
//   editor_startup_batch_bench batch FILE...      (e.g. --GOFANUCJP2EN -- then the files)
//
// Prints one line:
//   startup: "first window <ms> ms"   from entry to the first idle moment with the main window
//            shown (start-up lock, settings, skin, frame, one untitled document)
//   batch:   "batch <ms> ms, peak <MB> MB, <n> documents"  from entry until start-up is over:
//            every file opened and processed, the lock released, the processed documents
//            written back, the completion message answered; every document stays open.
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TorvekRobotEditor/core/batch_run.h"
#include "TorvekRobotEditor/ui/editor_app.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/main_frame.h"
#include "bench/support/peak_memory.h"

namespace {

int g_openDialogs = 0;

class AnswerEveryDialog : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    ++g_openDialogs;
    wxWeakRef<wxDialog> weak(dialog);
    wxTheApp->CallAfter([weak] {
      if (weak && weak->IsModal()) weak->EndModal(wxID_OK);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { --g_openDialogs; }
};

}  // namespace

int main(int argc, char** argv) {
  const auto entry = std::chrono::steady_clock::now();
  setenv("GDK_BACKEND", "x11", 1);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s startup | batch ARGS...\n", argv[0]);
    return 2;
  }
  const bool batch = std::string(argv[1]) == "batch";
  CTorvekRobotEditorView::RegisterCommand(
      robot_editor::ID_TOOL_FANUC_JP2EN, [](CTorvekRobotEditorView& view) {
        view.GetRichEditCtrl()->AppendText("\n! marker");
        return true;
      });
  auto* app = new robot_editor::CTorvekRobotEditorApp;
  app->SetArguments(batch ? std::vector<std::string>(argv + 2, argv + argc)
                          : std::vector<std::string>{});
  app->SetKeyState([](int) { return false; });
  AnswerEveryDialog hook;
  hook.Register();
  bool done = false;
  app->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
    event.Skip();
    robot_editor::CMainFrame* frame = app->GetMainFrame();
    if (done || frame == nullptr || !frame->IsShown() || g_openDialogs > 0) return;
    done = true;
    const double ms = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now() - entry)
                          .count();
    if (batch) {
      std::printf("batch %.0f ms, peak %.0f MB, %zu documents\n", ms,
                  qorm::bench::ProcStatusKb("VmHWM:") / 1024.0,
                  app->GetDocManager()->GetDocumentsVector().size());
    } else {
      std::printf("first window %.0f ms\n", ms);
    }
    std::fflush(stdout);
    for (wxDocument* doc : app->GetDocManager()->GetDocumentsVector()) doc->Modify(false);
    frame->Close(true);
  });
  wxApp::SetInstance(app);
  int wxArgc = 1;
  const int code = wxEntry(wxArgc, argv);
  hook.Unregister();
  return code;
}
