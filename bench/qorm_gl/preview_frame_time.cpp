// Times the tool preview on an 800 x 600 canvas with one generated mesh (a wavy surface of
// about FACETS facets, 500,000 by default): AddMesh, the first frame (the display list is
// compiled) and a later frame (mean of 20 after the first), each drawn, finished and swapped.
// Run under a virtual display: bench/qorm_gl/preview_frame_time.sh BUILD_DIR [FACETS].
#include <GL/gl.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "libQorm/cnc/stl_object.h"
#include "libQorm/mfc/controls/opengl_wnd.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// A 100 × 100 surface z = 5 sin(x / 7) cos(y / 9) of n × n quads, two facets each.
qorm::util::STLObject WavySurface(long facets) {
  const int n = std::max(1, static_cast<int>(std::sqrt(facets / 2.0)));
  const auto p = [n](int i, int j) {
    const double x = 100.0 * i / n;
    const double y = 100.0 * j / n;
    return qorm::math::Point3(x, y, 5.0 * std::sin(x / 7.0) * std::cos(y / 9.0));
  };
  qorm::util::STLObject mesh;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      mesh.OnFacet(qorm::util::STLFacet(p(i, j), p(i + 1, j), p(i + 1, j + 1)));
      mesh.OnFacet(qorm::util::STLFacet(p(i, j), p(i + 1, j + 1), p(i, j + 1)));
    }
  }
  return mesh;
}

class PreviewFrameApp : public wxApp {
 public:
  bool OnInit() override {
    facets_ = argc > 1 ? std::atol(argv[1].utf8_str()) : 500000;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "preview frame time");
    frame->SetClientSize(800, 600);
    preview_ = new qorm::mfc::CxOpenGLWnd(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(preview_, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    CallAfter([this, frame] {
      Measure();
      frame->Close(true);
    });
    return true;
  }

 private:
  void Frame() {
    const wxSize size = preview_->GetClientSize();
    preview_->SetupViewingFrustum();
    preview_->SetupViewingTransform();
    preview_->DrawFrame(size.x, size.y);
    glFinish();
    preview_->SwapBuffers();
  }

  void Measure() {
    while (Pending()) Dispatch();
    if (!preview_->MakeCurrent()) {
      std::printf("no current context\n");
      return;
    }
    const qorm::util::STLObject mesh = WavySurface(facets_);
    preview_->background_top = 0x808080;
    preview_->background_bottom = 0xE1E1E1;
    preview_->axis_on = 1;
    preview_->axis_size_index = 1;
    auto start = Clock::now();
    preview_->AddMesh(mesh, 1);
    const double add = Ms(start);
    preview_->SetViewMatrix(
        qorm::opengl::PreviewCamera::FixedViewMatrix(qorm::opengl::PreviewView::kIsometric), false);
    preview_->ClearDisplayList();
    start = Clock::now();
    Frame();
    const double first = Ms(start);
    constexpr int kFrames = 20;
    start = Clock::now();
    for (int i = 0; i < kFrames; ++i) Frame();
    const double later = Ms(start) / kFrames;
    const wxSize size = preview_->GetClientSize();
    std::printf("canvas %dx%d, %zu facets\n", size.x, size.y, mesh.facets.size());
    std::printf("AddMesh: %.1f ms\n", add);
    std::printf("first frame (list compile): %.1f ms\n", first);
    std::printf("later frame: %.2f ms (mean of %d)\n", later, kFrames);
  }

  long facets_ = 500000;
  qorm::mfc::CxOpenGLWnd* preview_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("GDK_BACKEND", "x11", 1);
  wxApp::SetInstance(new PreviewFrameApp);
  return wxEntry(argc, argv);
}
