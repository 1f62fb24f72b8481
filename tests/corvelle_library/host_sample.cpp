// A small program that compiles against the tool library's exported header only and links
// libcorvelle. With its own profile (maker "CorvelleHost") it makes the path viewer's calls:
// option 0x20, the library path given as its argument, page 5, DoModal, GetMode and the
// getter of that mode. Once the list is filled it picks the first row and presses OK; it
// prints the chosen name and exits with 0 when a tool was chosen.
#include <wx/app.h>
#include <wx/listctrl.h>

#include <cstdio>
#include <string>

#include "Corvelle/library/corvelle_dialog.h"
#include "libQorm/mfc/app/win_app.h"
#include "tests/qorm_mfc/gtk_leak_suppressions.h"

namespace {

std::wstring g_library;

class HostApp : public qorm::mfc::CxWinApp {
 public:
  bool InitInstance() override {
    SetRegistryKey(L"CorvelleHost");
    return CxWinApp::InitInstance();
  }

  int OnRun() override {
    if (g_library.empty()) return 2;
    int code = 1;
    {
      Corvelle::CCorvelleDialog dialog(nullptr);
      dialog.SetOption(0x20);
      dialog.SetLibraryPath(g_library.c_str());
      dialog.SetPage(5);
      timer_.Bind(wxEVT_TIMER, [this, &dialog](wxTimerEvent&) { PickFirst(dialog); });
      timer_.Start(20);
      if (dialog.DoModal() == wxID_OK && dialog.GetMode() == 0) {
        const qorm::cnc::Tool tool = dialog.GetSelectedTool();
        std::printf("%ls\n", tool.NAME.c_str());
        code = tool.NAME.empty() ? 1 : 0;
      }
      timer_.Stop();
    }
    return code;
  }

 private:
  // Once the list shows rows: the first row, then OK.
  void PickFirst(wxDialog& dialog) {
    wxListCtrl* list = nullptr;
    for (wxWindow* child : dialog.GetChildren())
      if (list == nullptr) list = dynamic_cast<wxListCtrl*>(child);
    if (list == nullptr || list->GetItemCount() == 0 || !dialog.IsModal()) return;
    timer_.Stop();
    list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
  }

  wxTimer timer_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(HostApp);

// The toolkit's process-lifetime allocations are no leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return qorm::test::kGtkLeakSuppressions;
}

int main(int argc, char** argv) {
  setenv("GDK_BACKEND", "x11", 1);
  // The library path as the file system names it (UTF-8), whatever the locale: the toolkit
  // would convert the arguments by the locale, which under "C" drops a Japanese name.
  if (argc >= 2) g_library = wxString::FromUTF8(argv[1]).ToStdWstring();
  int wxArgc = 1;
  return wxEntry(wxArgc, argv);
}
