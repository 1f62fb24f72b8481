// The application of the view benchmarks: one 1280 x 800 view on its own document, measured
// once the window shows, then closed.
#pragma once

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Lumivane/app/lumivane_doc.h"
#include "Lumivane/app/lumivane_view.h"

namespace lumivane::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

class ViewBenchApp : public wxApp {
 public:
  // False (the program ends) when the display offers no view.
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "view benchmark");
    frame->SetClientSize(1280, 800);
    view_ = CLumivaneVw::Create(frame, &doc_);
    if (view_ == nullptr) return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view_, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    CallAfter([this, frame] {
      while (Pending()) Dispatch();
      Measure();
      frame->Close(true);
    });
    return true;
  }

 protected:
  virtual void Measure() = 0;

  CLumivaneDoc doc_;
  CLumivaneVw* view_ = nullptr;
};

// Runs `app` (taken over by wx) on the X11 backend with line-buffered output.
inline int RunViewBench(int argc, char** argv, ViewBenchApp* app) {
  setenv("GDK_BACKEND", "x11", 1);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  wxApp::SetInstance(app);
  return wxEntry(argc, argv);
}

}  // namespace lumivane::bench
