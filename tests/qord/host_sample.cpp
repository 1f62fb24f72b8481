// A small program linking the shared libraries: with its own profile (maker "QordHost"), it
// opens the library's settings editor (or, given the argument "diff", the difference viewer
// over a small comparison), closes it with Cancel once it is on screen, and exits with 0 when
// the dialog reported Cancel. Given "texteditor" it makes the path viewer's calls on the text
// editor over a frame (title, the lines a, b and c, DoModal, GetText), makes the font four
// points larger and presses OK, and exits with 0 when the three lines came back unchanged.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "libQord/config_editor.h"
#include "libQord/diff_dialog.h"
#include "libQord/text_editor.h"
#include "libQord/text_editor_toolbar.h"
#include "libQorm/mfc/app/win_app.h"
#include "tests/qorm_mfc/gtk_leak_suppressions.h"
#include "tests/support/diff_producer.h"

namespace {

class HostApp : public qorm::mfc::CxWinApp {
 public:
  bool InitInstance() override {
    SetRegistryKey(L"QordHost");
    return CxWinApp::InitInstance();
  }

  int OnRun() override {
    if (argc > 1 && argv[1] == "diff") {
      qorm::util::DiffDetail detail;
      qorm::test::MakeDiffDetail({L"a", L"b", L"c"}, {L"a", L"x", L"c"}, detail);
      qord::CDiffDialog viewer;
      viewer.SetDiffDetail(&detail);
      return Cancelled(viewer) ? 0 : 1;
    }
    if (argc > 1 && argv[1] == "texteditor") return EditText();
    qord::CConfigEditor editor;
    editor.AddSeparator(L"【基本】");
    editor.AddProperty(L"WheelDeltaX", 120, 120, L"ホイールの移動量");
    return Cancelled(editor) ? 0 : 1;
  }

 private:
  int EditText() {
    auto* frame = new wxFrame(nullptr, wxID_ANY, L"host");
    const std::vector<std::wstring> lines = {L"a", L"b", L"c"};
    std::vector<std::wstring> back;
    {
      qord::CTextEditor editor(frame);
      editor.SetWindowTitle(L"ポイント変数の編集");
      editor.SetText(lines);
      CallAfter([&editor] {
        for (int i = 0; i < 4; ++i) {
          wxCommandEvent larger(wxEVT_TOOL, qord::kEditFontLargeCommand);
          editor.GetEventHandler()->ProcessEvent(larger);
        }
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(editor.FindWindow(wxID_OK));
        editor.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
      });
      if (editor.DoModal() != 1) return 1;
      editor.GetText(back);
    }
    frame->Destroy();
    return back == lines ? 0 : 1;
  }

  // Runs `dialog`, pressing its Cancel button once it is on screen.
  bool Cancelled(qord::CxDLLDialog& dialog) {
    CallAfter([&dialog] {
      wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
      if (cancel == nullptr) return;
      wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
      click.SetEventObject(cancel);
      cancel->GetEventHandler()->ProcessEvent(click);
    });
    return dialog.DoModal() == 2;
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(HostApp);

// The toolkit's process-lifetime allocations are no leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return qorm::test::kGtkLeakSuppressions;
}

int main(int argc, char** argv) {
  setenv("GDK_BACKEND", "x11", 1);
  return wxEntry(argc, argv);
}
