// The application of the view benchmarks: one 1280 x 800 view on its own document, shown and
// given its initial update as the program's start-up does, measured once the window shows,
// then closed.
//
// The view compiles its display lists at its first paint, from the document as it is then
// (empty here), and compiles them again only when a hint deletes them. A benchmark therefore
// adds its scene through the import helpers below, which send the hints the program's imports
// send, and checks with FramesDraw that its frames draw every object before it times them.
#pragma once

#include <GL/gl.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/pane_sink.h"
#include "Lumivane/ui/lumivane_view.h"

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
    view_->OnInitialUpdate();
    CallAfter([this, frame] {
      while (Pending()) Dispatch();
      Measure();
      frame->Close(true);
    });
    return true;
  }

  // 1 when a benchmark failed (Fail was called), else what the event loop returned.
  int OnRun() override {
    const int result = wxApp::OnRun();
    return failed_ ? 1 : result;
  }

 protected:
  virtual void Measure() = 0;

  // The message on stderr; the program then ends with status 1.
  void Fail(const std::string& message) {
    std::fprintf(stderr, "benchmark failed: %s\n", message.c_str());
    failed_ = true;
  }

  // `path` as a path import adds it (its bounds and vertex array already made): a shown item
  // in the object tree, the scene bounds and hints 4, 3, 8; with `iso` then hint 15 (the
  // isometric view, fitted), as opening a file does.
  void ImportPath(PathObject path, bool iso) {
    std::vector<PathObject> paths;
    paths.push_back(std::move(path));
    doc_.AddPathObjects(std::move(paths), iso);
  }

  // `model` as an STL import adds it (its bounds and arrays already made): a shown item in
  // the object tree, the scene bounds and hints 5, 8; with `iso` then hint 15.
  void ImportModel(ModelObject model, bool iso) {
    const ModelObject& stored = doc_.AppendModel(std::move(model));
    doc_.AddModelItem(MakeModelItemInfo(stored), true);
    doc_.CalcBoundsBox();
    for (const int code : {5, 8}) doc_.UpdateViewsWithHint(code);
    if (iso) doc_.UpdateViewsWithHint(15);
  }

  // Shows or hides an object as a click on its box in the object tree does: the new state,
  // then hints 2 and 12.
  void SetShown(const std::wstring& uuID, bool shown) {
    doc_.SetItemChecked(uuID, shown ? 1 : 0);
    for (const int code : {2, 12}) doc_.UpdateViewsWithHint(code);
  }

  // One frame as the view paints it, read back before the swap (RGB, bottom row first).
  std::vector<unsigned char> DrawAndRead() {
    std::vector<unsigned char> pixels;
    if (!view_->EnsureCurrent()) return pixels;
    view_->DrawFrame();
    glFinish();
    const wxSize size = view_->GetClientSize();
    pixels.resize(static_cast<std::size_t>(size.x) * size.y * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  // The share of pixels (0 to 1) whose colours differ by more than a rounding step.
  static double DifferingShare(const std::vector<unsigned char>& a,
                               const std::vector<unsigned char>& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    std::size_t differ = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3) {
      const int d =
          std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
      if (d > 24) ++differ;
    }
    return static_cast<double>(differ) / static_cast<double>(a.size() / 3);
  }

  // Whether the frames draw the document as it is, every path and model in it:
  //   - each object is hidden in turn (the lists compiled again), and the frame must change;
  //   - with all shown again and every list compiled anew, the frame must be the one the view
  //     drew at first (lists compiled before the scene was complete would differ).
  // Prints the share of pixels each object changes; on a failure (or without a frame) calls
  // Fail and returns false. Leaves every object shown and the lists to be compiled again.
  bool FramesDraw() {
    std::vector<std::wstring> objects;
    for (const auto& path : doc_.GetPaths()) objects.push_back(path.object->uuID);
    for (const auto& model : doc_.GetModels()) objects.push_back(model.object->uuID);
    while (glGetError() != GL_NO_ERROR) {
    }
    const std::vector<unsigned char> first = DrawAndRead();
    if (first.empty()) {
      Fail("the view has no current context");
      return false;
    }
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
      Fail("GL error " + std::to_string(error) + " in the frame of the whole scene");
      return false;
    }
    bool drawn = true;
    for (const std::wstring& uuID : objects) {
      SetShown(uuID, false);
      const double share = DifferingShare(first, DrawAndRead());
      SetShown(uuID, true);
      const std::string name(uuID.begin(), uuID.end());
      std::printf("hiding %s changes %.2f%% of the frame's pixels\n", name.c_str(), 100.0 * share);
      if (share == 0.0) {
        Fail("the frame does not draw " + name + ": hiding it changes no pixel");
        drawn = false;
      }
    }
    view_->Lists().DeleteAllLists();
    const double stale = DifferingShare(first, DrawAndRead());
    if (stale > 0.0) {
      std::printf("lists compiled anew change %.2f%% of the first frame's pixels\n", 100.0 * stale);
      Fail("the first frame was drawn from lists compiled before the scene was complete");
      drawn = false;
    }
    return drawn;
  }

  CLumivaneDoc doc_;
  CLumivaneVw* view_ = nullptr;

 private:
  bool failed_ = false;
};

// Runs `app` (taken over by wx) on the X11 backend with line-buffered output.
inline int RunViewBench(int argc, char** argv, ViewBenchApp* app) {
  setenv("GDK_BACKEND", "x11", 1);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  wxApp::SetInstance(app);
  return wxEntry(argc, argv);
}

}  // namespace lumivane::bench
