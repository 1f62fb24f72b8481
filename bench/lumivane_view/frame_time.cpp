// Times the 3D view on a 1280 x 800 canvas: one frame with the background only (draw, swap,
// glFinish; mean of 200 after 10 to warm up), and an animated isometric view from the top
// view (10 steps at the default threshold, each fitted and painted). Run under a virtual
// display: bench/lumivane_view/frame_time.sh BUILD_DIR.
#include <GL/gl.h>

#include <cstdio>

#include "Lumivane/doc/viewer_profile.h"
#include "bench/lumivane_view/view_bench_app.h"

namespace {

using lumivane::bench::Clock;
using lumivane::bench::Ms;

class FrameTimeApp : public lumivane::bench::ViewBenchApp {
 private:
  void Measure() override {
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
};

}  // namespace

int main(int argc, char** argv) {
  return lumivane::bench::RunViewBench(argc, argv, new FrameTimeApp);
}
