// Times the scene renderers on a 1280 x 800 view: for a generated path of 10^6 points
// (linear moves, arcs, rapids), a 2M-facet model, and both together:
//   - the compile time of each display list (first draw minus a later draw of the list);
//   - the model list compiled again after a selection change (the geometry lists stay);
//   - an orbit redraw: the lists compiled once, the rotation changed each frame, 100 frames
//     of draw, swap and glFinish (mean);
//   - the same frames drawn from the same arrays with bare glDrawArrays (no lists), and the
//     ratio of the two;
//   - the peak resident memory.
// Run under a virtual display: bench/lumivane_view/scene_frame_time.sh BUILD_DIR.
#include <GL/gl.h>

#include <Eigen/Geometry>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Lumivane/doc/scene_walks.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/render/scene_renderer.h"
#include "bench/lumivane_scene/generated_path.h"
#include "bench/lumivane_view/grid_model.h"
#include "bench/lumivane_view/view_bench_app.h"
#include "bench/support/peak_memory.h"

namespace {

using lumivane::bench::Clock;
using lumivane::bench::Ms;

class SceneFrameTimeApp : public lumivane::bench::ViewBenchApp {
 private:
  void Measure() override {
    const std::size_t pathPoints = EnvCount("SCENE_PATH_POINTS", 1000000);
    const int gridSide = static_cast<int>(EnvCount("SCENE_GRID_SIDE", 1000));

    auto start = Clock::now();
    lumivane::PathObject path = lumivane::bench::MakeGeneratedPath(pathPoints, true);
    path.uuID = L"PATH";
    path.CalcBoundsBox();
    path.BuildVertexArray(lumivane::GetViewerProfile().user.SceneSettings());
    const lumivane::ModelObject model = lumivane::bench::MakeGridModel(gridSide);
    std::printf("generated %zu path points and %zu facets in %.0f ms\n", path.points.size(),
                model.facets.size(), Ms(start));

    view_->OnInitialUpdate();
    if (!view_->EnsureCurrent()) {
      std::printf("no current context\n");
      return;
    }
    const wxSize size = view_->GetClientSize();
    std::printf("canvas %dx%d, GL renderer %s\n", size.x, size.y,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    for (const char* scene : {"path", "model", "both"}) {
      const bool withPath = std::strcmp(scene, "model") != 0;
      const bool withModel = std::strcmp(scene, "path") != 0;
      view_->Lists().DeleteAllLists();
      Renderer().FreeModelGeometryLists();
      doc_.DeleteContents();
      if (withPath) doc_.AppendPath(path);
      if (withModel) doc_.AppendModel(model);
      doc_.CalcBoundsBox();
      view_->Camera().SetRotation(
          lumivane::ViewCamera::StandardViewMatrix(lumivane::StandardView::kIsometric));
      view_->FitView();
      view_->UpdateProjection();
      view_->UpdateModelView();
      view_->RenderState().switches.showVectors = 0;  // the vector list is timed on its own
      std::printf("\n== %s ==\n", scene);
      qorm::bench::ResetPeak();
      std::printf("resident at the start: %ld MB\n", qorm::bench::ProcStatusKb("VmRSS:") / 1024);
      TimeCompiles(withPath, withModel);
      const double listFrame = Orbit(false);
      const double bareFrame = Orbit(true);
      std::printf("orbit, lists: %.1f ms per frame (mean of 100)\n", listFrame);
      std::printf("orbit, bare glDrawArrays of the same arrays: %.1f ms per frame\n", bareFrame);
      std::printf("ratio lists / bare: %.2f\n", listFrame / bareFrame);
      std::printf("peak resident memory: %ld MB (VmHWM, reset at the start of the scene)\n",
                  qorm::bench::ProcStatusKb("VmHWM:") / 1024);
    }
  }

  static std::size_t EnvCount(const char* name, std::size_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value ? std::strtoull(value, nullptr, 10) : fallback;
  }

  lumivane::SceneRenderer& Renderer() { return view_->Renderer(); }

  // One renderer call that compiles a list (deleted just before): the compile time the
  // renderer took (walk and compile), then a draw of the compiled list to glFinish.
  template <class Draw>
  void TimeList(const char* label, lumivane::ViewLists::Kind kind, Draw draw) {
    glFinish();
    draw();
    glFinish();
    const auto start = Clock::now();
    draw();
    glFinish();
    std::printf("%-36s compile %.0f ms, a draw of it %.0f ms\n", label, Renderer().CompileMs(kind),
                Ms(start));
  }

  void TimeCompiles(bool withPath, bool withModel) {
    using lumivane::ViewLists;
    lumivane::SceneViewState state = view_->RenderState();
    state.scale = view_->Camera().Scale();
    state.width = view_->GetClientSize().x;
    state.height = view_->GetClientSize().y;
    lumivane::SceneRenderer& renderer = Renderer();
    lumivane::ViewLists& lists = view_->Lists();
    if (withModel) {
      lists.DeleteModelList();
      renderer.FreeModelGeometryLists();
      TimeList("model list with its geometry list", ViewLists::kModels,
               [&] { renderer.DrawModels(doc_, state); });
      lists.DeleteModelList();
      TimeList("model list after a selection change", ViewLists::kModels,
               [&] { renderer.DrawModels(doc_, state); });
    }
    if (withPath) {
      lists.DeletePathLists();
      TimeList("rapid list", ViewLists::kRapid, [&] { renderer.DrawPaths(doc_, state); });
      std::printf("%-36s compile %.0f ms\n", "feed list", renderer.CompileMs(ViewLists::kPaths));
      state.switches.showVectors = 1;
      lists.DeleteVectorList();
      TimeList("tool-vector list", ViewLists::kVectors,
               [&] { renderer.DrawToolVectors(doc_, state); });
      lists.DeleteVectorList();
    }
  }

  // 100 frames turning about the Z axis of the isometric view, 3.6° a frame.
  double Orbit(bool bare) {
    if (bare && bareRuns_.runs.empty()) BuildBareRuns();
    const Eigen::Matrix4d base =
        lumivane::ViewCamera::StandardViewMatrix(lumivane::StandardView::kIsometric);
    double total = 0.0;
    for (int i = 0; i <= 100; ++i) {
      Eigen::Matrix4d turn = Eigen::Matrix4d::Identity();
      turn.topLeftCorner<3, 3>() =
          Eigen::AngleAxisd(i * 3.6 * M_PI / 180.0, Eigen::Vector3d::UnitZ()).toRotationMatrix();
      view_->Camera().SetRotation(base * turn);
      view_->UpdateModelView();
      const auto start = Clock::now();
      if (bare) {
        BareFrame();
      } else {
        view_->DrawFrame();
      }
      view_->SwapBuffers();
      glFinish();
      if (i > 0) total += Ms(start);  // the first frame warms up
    }
    return total / 100.0;
  }

  // The arrays the lists were compiled from, drawn without lists in the same states.
  void BuildBareRuns() {
    const lumivane::UserDefaultSettings& user = lumivane::GetViewerProfile().user;
    lumivane::ArcDivision arcs;
    arcs.tolerance = user.GetTolerance2DArc();
    for (const auto& entry : doc_.GetPaths()) {
      lumivane::WalkRapidMoves(*entry.object, true, 0, user, bareRuns_);
      lumivane::WalkFeedMoves(*entry.object, true, 0, user, arcs, bareRuns_);
    }
  }

  void BareFrame() {
    view_->DrawBackground();
    const lumivane::UserDefaultSettings& user = lumivane::GetViewerProfile().user;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (!doc_.GetModels().empty()) {
      glEnable(GL_LIGHTING);
      glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
      glEnable(GL_COLOR_MATERIAL);
      glColor3ub(user.ColorModel & 0xFF, (user.ColorModel >> 8) & 0xFF,
                 (user.ColorModel >> 16) & 0xFF);
      glEnableClientState(GL_VERTEX_ARRAY);
      glEnableClientState(GL_NORMAL_ARRAY);
      for (const auto& entry : doc_.GetModels()) {
        glVertexPointer(3, GL_FLOAT, 0, entry.object->vertices().data());
        glNormalPointer(GL_FLOAT, 0, entry.object->normals().data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(entry.object->vertices().size() / 3));
      }
      glDisableClientState(GL_NORMAL_ARRAY);
      glDisableClientState(GL_VERTEX_ARRAY);
      glDisable(GL_LIGHTING);
    }
    if (!doc_.GetPaths().empty()) {
      glEnable(GL_LINE_SMOOTH);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glEnable(GL_LINE_STIPPLE);
      lumivane::DrawRunsNow(bareRuns_);
    }
    glPopAttrib();
  }

  lumivane::DrawRuns bareRuns_;
};

}  // namespace

int main(int argc, char** argv) {
  return lumivane::bench::RunViewBench(argc, argv, new SceneFrameTimeApp);
}
