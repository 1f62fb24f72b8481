// Times the 3D view on a 1280 x 800 canvas: one frame with the background only (draw, swap,
// glFinish; mean of 200 after 10 to warm up), and an animated isometric view from the top
// view (10 steps at the default threshold, each fitted and painted). Run under a virtual
// display: bench/lumivane_view/frame_time.sh BUILD_DIR.
#include <GL/gl.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Lumivane/app/lumivane_doc.h"
#include "Lumivane/app/lumivane_view.h"
#include "Lumivane/app/viewer_profile.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

class FrameTimeApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "frame time");
    frame->SetClientSize(1280, 800);
    view_ = lumivane::CLumivaneVw::Create(frame, &doc_);
    if (view_ == nullptr) return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view_, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    CallAfter([this, frame] {
      Measure();
      frame->Close(true);
    });
    return true;
  }

 private:
  void Measure() {
    while (Pending()) Dispatch();
    view_->OnInitialUpdate();
    if (!view_->EnsureCurrent()) {
      std::printf("no current context\n");
      return;
    }
    const wxSize size = view_->GetClientSize();
    for (int i = 0; i < 10; ++i) Frame();
    constexpr int kFrames = 200;
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) Frame();
    std::printf("canvas %dx%d\n", size.x, size.y);
    std::printf("background frame: %.3f ms (mean of %d)\n", Ms(start) / kFrames, kFrames);

    view_->SetAnimationSwitch(true);
    int paints = 0;
    view_->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
      ++paints;
      event.Skip();
    });
    const auto animation = Clock::now();
    view_->ShowStandardView(lumivane::StandardView::kIsometric);
    glFinish();
    std::printf("animated isometric view, %d steps: %.1f ms, %d paints\n",
                lumivane::GetViewerProfile().system.GetAnimationThreshold(), Ms(animation), paints);
  }
  void Frame() {
    view_->DrawFrame();
    view_->SwapBuffers();
    glFinish();
  }

  lumivane::CLumivaneDoc doc_;
  lumivane::CLumivaneVw* view_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("GDK_BACKEND", "x11", 1);
  wxApp::SetInstance(new FrameTimeApp);
  return wxEntry(argc, argv);
}
