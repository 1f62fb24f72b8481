// A small program linking the shared libraries: with its own profile (maker "QordHost"), it
// opens the library's settings editor, closes it with Cancel once it is on screen, and exits
// with 0 when the editor reported Cancel.
#include <wx/app.h>
#include <wx/button.h>

#include "libQord/config_editor.h"
#include "libQorm/mfc/win_app.h"
#include "tests/qorm_mfc/gtk_leak_suppressions.h"

namespace {

class HostApp : public qorm::mfc::CxWinApp {
 public:
  bool InitInstance() override {
    SetRegistryKey(L"QordHost");
    return CxWinApp::InitInstance();
  }

  int OnRun() override {
    qord::CConfigEditor editor;
    editor.AddSeparator(L"【基本】");
    editor.AddProperty(L"WheelDeltaX", 120, 120, L"ホイールの移動量");
    CallAfter([&editor] {
      wxWindow* cancel = editor.FindWindow(wxID_CANCEL);
      if (cancel == nullptr) return;
      wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
      click.SetEventObject(cancel);
      cancel->GetEventHandler()->ProcessEvent(click);
    });
    return editor.DoModal() == 2 ? 0 : 1;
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
