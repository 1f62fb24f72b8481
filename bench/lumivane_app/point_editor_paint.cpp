// The path-point editor window on a generated path: time from creating the window to the
// first paint of its list, then select all and disable through the window, and the undo.
//
//   point-editor-paint [points]      (needs DISPLAY, e.g. under xvfb-run -a)
#include <wx/app.h>
#include <wx/init.h>
#include <wx/listctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/ui/path_point_edit_dialog.h"
#include "bench/lumivane_scene/generated_path.h"
#include "libQorm/mfc/controls/list_ctrl.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

class PaintBenchApp : public wxApp {
 public:
  explicit PaintBenchApp(int points) : points_(points) {}

  bool OnInit() override {
    lumivane::PathObject path = lumivane::bench::MakeGeneratedPath(points_, true);
    path.uuID = L"P";
    path.name = L"generated";
    path.CalcBoundsBox();
    doc_.AppendPath(std::move(path));
    host_.owner = [] { return nullptr; };
    doc_.SetEditorHost(&host_);
    start_ = Clock::now();
    if (doc_.OpenPathPointEditor(L"P") != 1) return false;
    auto* window = host_.window();
    // The list draws its rows in a child window; its first paint ends the first figure.
    for (wxWindow* child : window->list()->GetChildren()) {
      child->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        event.Skip();
        if (painted_) return;
        painted_ = true;
        std::printf("points %d\nwindow to first paint          %8.1f ms\n", points_, Ms(start_));
        CallAfter([this] { Operations(); });
      });
    }
    return true;
  }

  int OnExit() override {
    doc_.SetEditorHost(nullptr);
    return 0;
  }

 private:
  void Operations() {
    auto* window = host_.window();
    auto start = Clock::now();
    window->RunCommand(33021);
    const std::vector<int> selected = window->SelectedIndices();
    std::printf("select all (%zu rows)      %8.1f ms\n", selected.size(), Ms(start));
    start = Clock::now();
    window->RunCommand(32981);
    std::printf("disable the selection           %8.1f ms\n", Ms(start));
    start = Clock::now();
    doc_.Undo();
    std::printf("undo                            %8.1f ms\n", Ms(start));
    doc_.DestroyPathPointEditor();
    ExitMainLoop();
  }

  int points_;
  lumivane::CLumivaneDoc doc_;
  lumivane::PathPointEditorWindowHost host_;
  Clock::time_point start_;
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const int points = argc > 1 ? std::atoi(argv[1]) : 1000000;
  wxApp::SetInstance(new PaintBenchApp(points));
  wxEntryStart(argc, argv);
  int result = 1;
  if (wxTheApp->CallOnInit()) result = wxTheApp->OnRun();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
