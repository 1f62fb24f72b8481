// Times the path simulation and the object pane on a 1280 x 800 view:
//   - ticks per second over 1,000 ticks of the view's 10 ms timer (step 1, each tick drawn at
//     once) with a generated path of 10^6 points and a 2M-facet model shown;
//   - the same 1,000 ticks called back to back, each followed by its repaint (the cost of one
//     tick with its redraw);
//   - for both, the paints the view received, so that merged repaints show;
//   - the frame alone with the model shown and hidden, and how far the two pictures differ;
//   - the time to rebuild the object tree (RebuildObjectTree into the wx pane) with 1,000
//     objects: 400 paths, 400 models, 100 tools and 100 shape layers (mean of 20).
// Run under a virtual display: bench/lumivane_view/simulation_ticks.sh BUILD_DIR.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Lumivane/app/object_view.h"
#include "Lumivane/app/pane_sink.h"
#include "Lumivane/app/simulation_cursor.h"
#include "Lumivane/app/viewer_profile.h"
#include "bench/lumivane_scene/generated_path.h"
#include "bench/lumivane_view/grid_model.h"
#include "bench/lumivane_view/view_bench_app.h"

namespace {

using lumivane::bench::Clock;
using lumivane::bench::Ms;

class SimulationTicksApp : public lumivane::bench::ViewBenchApp {
 private:
  void Measure() override {
    lumivane::PathObject path = lumivane::bench::MakeGeneratedPath(1000000, true);
    path.uuID = L"PATH";
    path.CalcBoundsBox();
    path.BuildVertexArray(lumivane::GetViewerProfile().user.SceneSettings());
    doc_.AppendPath(std::move(path));
    doc_.AppendModel(lumivane::bench::MakeGridModel(1000));
    doc_.CalcBoundsBox();
    view_->OnInitialUpdate();
    if (!view_->EnsureCurrent()) {
      std::printf("no current context\n");
      return;
    }
    std::printf("canvas %dx%d, %zu path points, %zu facets\n", view_->GetClientSize().x,
                view_->GetClientSize().y, doc_.GetPaths()[0].object->points.size(),
                doc_.GetModels()[0].object->facets.size());
    lumivane::SimulationCursor& cursor = view_->Simulation();
    view_->simulationStep = [] { return 1; };
    // The first frame compiles the display lists; it is not counted.
    view_->Refresh(false);
    view_->Update();
    glFinish();

    constexpr int kTicks = 1000;
    int ticks = 0;
    int paints = 0;
    view_->Bind(wxEVT_TIMER, [&ticks](wxTimerEvent& event) {
      ++ticks;
      event.Skip();
    });
    view_->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
      ++paints;
      event.Skip();
    });
    cursor.ResetSimulation();
    auto start = Clock::now();
    cursor.StartStop();
    while (ticks < kTicks && cursor.IsRunning()) {
      wxTheApp->Yield(true);
      wxTheApp->ProcessPendingEvents();
    }
    cursor.StopSimulation();
    const double timed = Ms(start);
    std::printf("timer: %d ticks, %d paints in %.0f ms = %.1f ticks/s, %.1f paints/s (the 10 ms "
                "timer allows 100)\n",
                ticks, paints, timed, ticks * 1000.0 / timed, paints * 1000.0 / timed);

    // A tick asks for its redraw at once, but the toolkit may leave the paint to the event
    // loop; each tick here waits for its own paint, so none is merged into the next.
    cursor.ResetSimulation();
    wxTheApp->Yield(true);  // the reset's own redraw is not counted
    const int paintsBefore = paints;
    int unpainted = 0;
    start = Clock::now();
    for (int i = 0; i < kTicks; ++i) {
      const int expected = paints + 1;
      cursor.Tick(1);
      const auto limit = Clock::now() + std::chrono::seconds(2);
      while (paints < expected && Clock::now() < limit) wxTheApp->Yield(true);
      if (paints < expected) ++unpainted;
    }
    glFinish();
    const double direct = Ms(start);
    std::printf("back to back: %d ticks, %d paints in %.0f ms = %.1f ticks/s (%d ticks not "
                "painted within 2 s)\n",
                kTicks, paints - paintsBefore, direct, kTicks * 1000.0 / direct, unpainted);

    MeasureFrames();
    MeasureTreeRebuild();
  }

  // The frame alone, with the model shown and hidden, and how far the two pictures differ:
  // a tick figure means little when its frame left the scene out.
  void MeasureFrames() {
    auto frames = [this] {
      constexpr int kFrames = 20;
      const auto start = Clock::now();
      for (int i = 0; i < kFrames; ++i) {
        view_->Refresh(false);
        view_->Update();
        glFinish();
      }
      return Ms(start) / kFrames;
    };
    // The picture on screen, to tell the frames apart.
    auto picture = [this] {
      const wxSize size = view_->GetClientSize();
      std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 3);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadBuffer(GL_BACK);
      glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
      return pixels;
    };
    const lumivane::ModelObject& model = *doc_.GetModels()[0].object;
    const std::wstring uuID = model.uuID;
    frames();  // compiles the lists again if a tick left them stale
    while (glGetError() != GL_NO_ERROR) {
    }
    const double shown = frames();
    const std::vector<unsigned char> withModel = picture();
    const unsigned shownError = glGetError();
    doc_.AddModelItem(lumivane::MakeModelItemInfo(model), false);
    doc_.UpdateViewsWithHint(2);
    frames();
    while (glGetError() != GL_NO_ERROR) {
    }
    const double hidden = frames();
    const std::vector<unsigned char> withoutModel = picture();
    std::size_t differ = 0;
    for (std::size_t i = 0; i + 2 < withModel.size(); i += 3) {
      if (std::abs(withModel[i] - withoutModel[i]) + std::abs(withModel[i + 1] - withoutModel[i + 1]) +
              std::abs(withModel[i + 2] - withoutModel[i + 2]) > 24)
        ++differ;
    }
    const unsigned hiddenError = glGetError();
    doc_.SetItemChecked(uuID, 1);
    doc_.UpdateViewsWithHint(2);
    std::printf("frame: %.2f ms with the model (GL error 0x%x), %.2f ms without (GL error 0x%x) "
                "(mean of 20); the two pictures differ in %.1f%% of their pixels\n",
                shown, shownError, hidden, hiddenError, 100.0 * differ / (withModel.size() / 3));
  }

  void MeasureTreeRebuild() {
    doc_.DeleteContents();
    for (int i = 0; i < 400; ++i) {
      lumivane::PathObject path;
      path.uuID = L"P" + std::to_wstring(i);
      path.points.resize(10);
      path.CalcBoundsBox();
      doc_.AppendPath(std::move(path));
      lumivane::ModelObject model;
      model.uuID = L"M" + std::to_wstring(i);
      model.facets.resize(12);
      model.CalcBoundsBox();
      doc_.AppendModel(std::move(model));
    }
    for (int i = 0; i < 100; ++i) {
      lumivane::ToolObject tool;
      tool.uuID = L"T" + std::to_wstring(i);
      tool.assembly.tool.TYPE = 101;
      doc_.AppendTool(std::move(tool));
      lumivane::ShapeObject shape;
      shape.uuID = L"S" + std::to_wstring(i);
      doc_.AppendShape(std::move(shape));
    }
    auto* pane = new lumivane::CObjectView(view_->GetParent(), doc_);
    pane->SetSize(300, 800);
    constexpr int kRuns = 20;
    const auto start = Clock::now();
    for (int i = 0; i < kRuns; ++i) doc_.RebuildObjectTree();
    std::printf("RebuildObjectTree, 1000 objects, %zu tree items: %.1f ms (mean of %d)\n",
                pane->model().GetItemCount(), Ms(start) / kRuns, kRuns);
  }
};

}  // namespace

int main(int argc, char** argv) {
  return lumivane::bench::RunViewBench(argc, argv, new SimulationTicksApp);
}
