// Times the path simulation and the object pane on a 1280 x 800 view:
//   - ticks per second over 1,000 ticks of the view's 10 ms timer (step 1, each tick drawn at
//     once) with a generated path of 10^6 points and a 2M-facet model under it shown, both
//     added as the program's imports add them;
//   - the same 1,000 ticks called back to back, each followed by its repaint (the cost of one
//     tick with its redraw);
//   - for both, the paints the view received, so that merged repaints show;
//   - beforehand, that the frames draw the path and the model (hiding either changes pixels);
//   - the frame alone with the whole scene, without the model and without the path;
//   - the time to rebuild the object tree (RebuildObjectTree into the wx pane) with 1,000
//     objects: 400 paths, 400 models, 100 tools and 100 shape layers (mean of 20).
// Run under a virtual display: bench/lumivane_view/simulation_ticks.sh BUILD_DIR.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Lumivane/doc/pane_sink.h"
#include "Lumivane/doc/view/simulation_cursor.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/ui/object_view.h"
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
    // The model lies under the whole path, as a part under its path: a 500 mm model beside
    // a path of a kilometre would cover less than a pixel.
    const qorm::math::BoundsBox pathBounds = path.bounds;
    ImportPath(std::move(path), false);
    ImportModel(lumivane::bench::MakeGridModelUnder(1000, pathBounds), true);
    if (!view_->EnsureCurrent()) {
      Fail("no current context");
      return;
    }
    std::printf("canvas %dx%d, %zu path points, %zu facets\n", view_->GetClientSize().x,
                view_->GetClientSize().y, doc_.GetPaths()[0].object->points.size(),
                doc_.GetModels()[0].object->facets.size());
    // Times of frames that leave the scene out would mean nothing.
    if (!FramesDraw()) return;
    lumivane::SimulationCursor& cursor = view_->Simulation();
    view_->simulationStep = [] { return 1; };
    // The first frame compiles the display lists; it is not counted.
    view_->Refresh(false);
    view_->Update();
    glFinish();

    const char* ticksText = std::getenv("SIM_TICKS");
    const int tickCount = ticksText != nullptr && *ticksText ? std::atoi(ticksText) : 1000;
    int ticks = 0;
    int paints = 0;
    // The last counted tick stops the timer itself: when a tick with its paint takes longer
    // than the period, the timer is due again at once and the toolkit's yield would never
    // return to look at the count.
    view_->Bind(wxEVT_TIMER, [&ticks, &cursor, tickCount](wxTimerEvent& event) {
      if (++ticks == tickCount) cursor.StopSimulation();
      event.Skip();  // the view's own handler runs the tick
    });
    view_->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
      ++paints;
      event.Skip();
    });
    cursor.ResetSimulation();
    auto start = Clock::now();
    cursor.StartStop();
    while (ticks < tickCount && cursor.IsRunning()) {
      wxTheApp->Yield(true);
      wxTheApp->ProcessPendingEvents();
    }
    cursor.StopSimulation();
    const double timed = Ms(start);
    std::printf(
        "timer: %d ticks, %d paints in %.0f ms = %.1f ticks/s, %.1f paints/s (the 10 ms "
        "timer allows 100)\n",
        ticks, paints, timed, ticks * 1000.0 / timed, paints * 1000.0 / timed);

    // A tick asks for its redraw at once, but the toolkit may leave the paint to the event
    // loop; each tick here waits for its own paint, so none is merged into the next.
    cursor.ResetSimulation();
    wxTheApp->Yield(true);  // the reset's own redraw is not counted
    const int paintsBefore = paints;
    int unpainted = 0;
    start = Clock::now();
    for (int i = 0; i < tickCount; ++i) {
      const int expected = paints + 1;
      cursor.Tick(1);
      const auto limit = Clock::now() + std::chrono::seconds(10);
      while (paints < expected && Clock::now() < limit) wxTheApp->Yield(true);
      if (paints < expected) ++unpainted;
    }
    glFinish();
    const double direct = Ms(start);
    std::printf(
        "back to back: %d ticks, %d paints in %.0f ms = %.1f ticks/s (%d ticks not "
        "painted within 10 s)\n",
        tickCount, paints - paintsBefore, direct, tickCount * 1000.0 / direct, unpainted);

    MeasureFrames();
    MeasureTreeRebuild();
  }

  // The frame alone as the view paints it (draw, swap, glFinish), the lists compiled: with
  // the whole scene, without the model and without the path.
  void MeasureFrames() {
    auto frames = [this] {
      view_->Refresh(false);
      view_->Update();  // compiles the lists a hint deleted
      glFinish();
      constexpr int kFrames = 10;
      const auto start = Clock::now();
      for (int i = 0; i < kFrames; ++i) {
        view_->Refresh(false);
        view_->Update();
        glFinish();
      }
      return Ms(start) / kFrames;
    };
    const std::wstring model = doc_.GetModels()[0].object->uuID;
    const std::wstring path = doc_.GetPaths()[0].object->uuID;
    const double whole = frames();
    SetShown(model, false);
    const double withoutModel = frames();
    SetShown(model, true);
    SetShown(path, false);
    const double withoutPath = frames();
    SetShown(path, true);
    std::printf(
        "frame (mean of 10): %.1f ms with the whole scene, %.1f ms without the model, "
        "%.1f ms without the path\n",
        whole, withoutModel, withoutPath);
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
