// Times picking in the 3D view on a 1280 x 800 view over a generated path of 10^6 points, a
// 2M-facet model and a layer of 10^5 shape entities:
//   - one PickObject and one PickShapeEntity (mean of 20, the lists compiled beforehand);
//   - hover picks per second while the pointer sweeps the scene (picks and the redraws a
//     changed highlight asks for, as the view's idle handler runs them).
// Run under a virtual display: bench/lumivane_view/pick_time.sh BUILD_DIR.
#include <GL/gl.h>

#include <Eigen/Core>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Lumivane/app/scene_picking.h"
#include "Lumivane/app/scene_renderer.h"
#include "Lumivane/app/view_camera.h"
#include "Lumivane/app/view_selection.h"
#include "Lumivane/app/viewer_profile.h"
#include "bench/lumivane_scene/generated_path.h"
#include "bench/lumivane_view/grid_model.h"
#include "bench/lumivane_view/view_bench_app.h"

namespace {

using lumivane::bench::Clock;
using lumivane::bench::Ms;

std::size_t EnvCount(const char* name, std::size_t fallback) {
  const char* text = std::getenv(name);
  return text ? std::strtoull(text, nullptr, 10) : fallback;
}

class PickTimeApp : public lumivane::bench::ViewBenchApp {
 private:
  void Measure() override {
    const std::size_t pathPoints = EnvCount("PICK_PATH_POINTS", 1000000);
    const int gridSide = static_cast<int>(EnvCount("PICK_GRID_SIDE", 1000));
    const std::size_t entities = EnvCount("PICK_SHAPE_ENTITIES", 100000);

    lumivane::PathObject path = lumivane::bench::MakeGeneratedPath(pathPoints, true);
    path.uuID = L"PATH";
    path.CalcBoundsBox();
    doc_.AppendPath(std::move(path));
    doc_.AppendModel(lumivane::bench::MakeGridModel(gridSide));
    lumivane::ShapeObject layer;
    layer.uuID = L"SHAPES";
    const auto bounds = doc_.GetModels()[0].object->bounds;
    const int side = static_cast<int>(std::sqrt(static_cast<double>(entities))) + 1;
    const double dx = (bounds.max.x() - bounds.min.x()) / side;
    for (std::size_t i = 0; i < entities; ++i) {
      const double x = bounds.min.x() + dx * static_cast<double>(i % side);
      const double y = bounds.min.y() + dx * static_cast<double>(i / side);
      lumivane::ShapeLine line(qorm::math::Point3(x, y, bounds.max.z()),
                               qorm::math::Point3(x + dx * 0.8, y + dx * 0.8, bounds.max.z()));
      layer.entities.push_back(line);
    }
    layer.CalcBoundsBox();
    doc_.AppendShape(std::move(layer));
    doc_.RenumberShapeEntities();
    doc_.CalcBoundsBox();
    std::printf("%zu path points, %zu facets, %zu shape entities\n", pathPoints,
                doc_.GetModels()[0].object->facets.size(), entities);

    view_->OnInitialUpdate();
    if (!view_->EnsureCurrent()) {
      std::printf("no current context\n");
      return;
    }
    const wxSize size = view_->GetClientSize();
    std::printf("canvas %dx%d, GL renderer %s\n", size.x, size.y,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    view_->FitView();
    view_->DrawFrame();  // compiles the lists
    glFinish();

    const int w = size.x;
    const int h = size.y;
    // The window position of a model point (y from the top).
    const double extent = lumivane::ViewCamera::SceneExtent(doc_.GetBoundsBox());
    const Eigen::Matrix4d pm =
        view_->Camera().Projection(w, h, extent) * view_->Camera().ModelView(extent);
    const auto pixelOf = [&](const Eigen::Vector3d& p) {
      const Eigen::Vector4d c = pm * p.homogeneous();
      return Eigen::Vector2i(static_cast<int>((c.x() / c.w() + 1.0) * w / 2.0),
                             static_cast<int>(h - (c.y() / c.w() + 1.0) * h / 2.0));
    };
    const Eigen::Vector2i onModel = pixelOf((bounds.min + bounds.max) / 2.0);
    const Eigen::Vector2i onEntity = pixelOf(Eigen::Vector3d(
        bounds.min.x() + dx * 0.4, bounds.min.y() + dx * 0.4, bounds.max.z()));
    const Eigen::Vector2i modelLow = pixelOf(bounds.min);
    const Eigen::Vector2i modelHigh = pixelOf(bounds.max);
    auto& renderer = view_->Renderer();
    const auto& state = view_->RenderState();
    auto start = Clock::now();
    int found = 0;
    for (int i = 0; i < 20; ++i) {
      found += lumivane::PickObject(renderer, &doc_, state, view_->Camera(), onModel.x() + i,
                                    onModel.y())
                   ? 1 : 0;
    }
    std::printf("PickObject: %.1f ms per pick (mean of 20, %d hits)\n", Ms(start) / 20, found);
    start = Clock::now();
    found = 0;
    for (int i = 0; i < 20; ++i) {
      found += lumivane::PickShapeEntity(renderer, &doc_, state, view_->Camera(), onEntity.x(),
                                         onEntity.y(), 0xFFFF)
                   ? 1 : 0;
    }
    std::printf("PickShapeEntity: %.1f ms per pick (mean of 20, %d hits)\n", Ms(start) / 20,
                found);

    // A sweep across the model's diagonal: 100 pointer positions, each picked as hover.
    lumivane::ViewSelection& selection = view_->Selection();
    selection.BeginObjectSelection();
    start = Clock::now();
    for (int i = 0; i < 100; ++i) {
      const Eigen::Vector2i at = modelLow + (modelHigh - modelLow) * i / 100;
      selection.Hover(at.x(), at.y());
    }
    glFinish();
    const double sweepMs = Ms(start);
    std::printf("hover, objects: %.1f picks per second (100 positions in %.0f ms)\n",
                100000.0 / sweepMs, sweepMs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  return lumivane::bench::RunViewBench(argc, argv, new PickTimeApp);
}
