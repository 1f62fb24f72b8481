// The editor as the program runs it, for the tests that start it as a process, with a
// stand-in for the FANUC Japanese-to-English command: it appends the line "! marker", reports
// done and records its start and end times. Every modal dialog is answered with OK and its
// texts recorded. Reports go to the file QORM_TEST_REPORT names (appended):
//   "command <pid> <start ns> <end ns>"  for each run of the stand-in
//   "message <texts of the dialog>"       for each modal dialog
//   "ready <pid> receiver=<0|1> documents=<n>"  at the first idle moment after start-up
// The program ends once the file QORM_TEST_QUIT names exists. QORM_TEST_SHIFT holds Shift. When
// QORM_TEST_SHOT names a file, the main window is saved there as a PNG when ready. With
// QORM_TEST_EDIT_SAVE set, every open document gets "!" typed at its start and is saved before the
// ready report
// ("saved <documents saved>").
#include <unistd.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TorvekRobotEditor/core/batch_run.h"
#include "TorvekRobotEditor/ui/editor_app.h"
#include "TorvekRobotEditor/ui/editor_doc.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/main_frame.h"
#include "libQorm/string/code_page.h"
#include "tests/qorm_mfc/gtk_leak_suppressions.h"

extern "C" const char* __lsan_default_suppressions() {
  return qorm::test::kGtkLeakSuppressions;
}

namespace {

void Report(const std::string& line) {
  if (const char* file = std::getenv("QORM_TEST_REPORT")) {
    std::ofstream(file, std::ios::app) << line << "\n";
  }
}

long long Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::wstring Texts(wxWindow* window) {
  std::wstring texts;
  for (wxWindow* child : window->GetChildren()) {
    if (auto* label = dynamic_cast<wxStaticText*>(child)) {
      texts += label->GetLabelText().ToStdWstring() + L" ";
    }
    texts += Texts(child);
  }
  return texts;
}

int g_openDialogs = 0;

// Answers every modal dialog with OK once it shows.
class AnswerEveryDialog : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    ++g_openDialogs;
    std::wstring texts = Texts(dialog);
    for (wchar_t& c : texts) {
      if (c == L'\n') c = L'|';
    }
    Report("message " + qorm::string::WideToUtf8(texts));
    wxWeakRef<wxDialog> weak(dialog);
    wxTheApp->CallAfter([weak] {
      if (weak && weak->IsModal()) weak->EndModal(wxID_OK);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { --g_openDialogs; }
};

// What the screen shows of the frame, status bar included.
void SaveShot(wxFrame* frame, const char* file) {
  const wxRect r = frame->GetScreenRect();
  wxBitmap bitmap(r.width, r.height);
  {
    wxMemoryDC memory(bitmap);
    for (wxWindow* part : {static_cast<wxWindow*>(frame), static_cast<wxWindow*>(frame->GetStatusBar())}) {
      if (part == nullptr) continue;
      wxWindowDC source(part);
      const wxPoint at = part == frame ? frame->GetClientAreaOrigin()
                                       : part->GetScreenPosition() - r.GetPosition();
      const wxSize size = part == frame ? frame->GetClientSize() : part->GetSize();
      memory.Blit(at.x, at.y, size.x, size.y, &source, 0, 0);
    }
  }
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  wxInitAllImageHandlers();
  bitmap.ConvertToImage().SaveFile(file, wxBITMAP_TYPE_PNG);
}

class QuitWatch : public wxTimer {
 public:
  explicit QuitWatch(robot_editor::CTorvekRobotEditorApp* app) : app_(app) { Start(20); }
  void Notify() override {
    const char* quit = std::getenv("QORM_TEST_QUIT");
    if (quit && std::filesystem::exists(quit) && app_->GetMainFrame()) {
      Stop();
      app_->GetMainFrame()->Close(true);
    }
  }

 private:
  robot_editor::CTorvekRobotEditorApp* app_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("GDK_BACKEND", "x11", 1);
  auto* app = new robot_editor::CTorvekRobotEditorApp;
  // The Japanese-to-English command is a stand-in that marks the text and reports its time,
  // unless QORM_TEST_REAL_COMMANDS asks for the program's own.
  if (std::getenv("QORM_TEST_REAL_COMMANDS") == nullptr) {
    app->SetCommandHook([] {
      CTorvekRobotEditorView::RegisterCommand(
          robot_editor::ID_TOOL_FANUC_JP2EN, [](CTorvekRobotEditorView& view) {
            const long long start = Now();
            qorm::mfc::CxRichEditCtrl* ctrl = view.GetRichEditCtrl();
            const wxString text = ctrl->GetText();
            ctrl->AppendText(text.EndsWith("\n") ? "! marker\n" : "\n! marker");
            Report("command " + std::to_string(::getpid()) + " " + std::to_string(start) + " " +
                   std::to_string(Now()));
            return true;
          });
    });
  }
  app->SetArguments(std::vector<std::string>(argv + 1, argv + argc));
  // QORM_TEST_SHIFT=1: Shift is held during start-up.
  const bool shift = std::getenv("QORM_TEST_SHIFT") != nullptr;
  app->SetKeyState([shift](int key) { return shift && key == WXK_SHIFT; });
  AnswerEveryDialog hook;
  hook.Register();
  QuitWatch* watch = nullptr;
  app->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
    event.Skip();
    // Ready once start-up is over: the messages of the batch run are shown inside it.
    if (watch || app->GetMainFrame() == nullptr || g_openDialogs > 0) return;
    if (std::getenv("QORM_TEST_EDIT_SAVE") != nullptr) {
      int saved = 0;
      for (wxDocument* doc : app->GetDocManager()->GetDocumentsVector()) {
        auto* editor = dynamic_cast<CTorvekRobotEditorDoc*>(doc);
        if (editor == nullptr || editor->GetFirstControl() == nullptr) continue;
        editor->GetFirstControl()->InsertText(0, "!");
        if (editor->Save()) ++saved;
      }
      Report("saved " + std::to_string(saved));
    }
    Report("ready " + std::to_string(::getpid()) +
           " receiver=" + (app->HasWindowPropReceiver() ? "1" : "0") + " documents=" +
           std::to_string(app->GetDocManager()->GetDocumentsVector().size()));
    if (const char* shot = std::getenv("QORM_TEST_SHOT")) SaveShot(app->GetMainFrame(), shot);
    watch = new QuitWatch(app);
  });
  wxApp::SetInstance(app);
  int wxArgc = 1;
  const int code = wxEntry(wxArgc, argv);
  delete watch;
  hook.Unregister();
  return code;
}
