// Times picking in the 3D view on a 1280 x 800 view over a generated path of 10^6 points, a
// 2M-facet model under it and a layer of 10^5 shape entities over it, added as the imports
// add them (the frames checked to draw the path and the model first):
//   - one PickObject on the model and one PickShapeEntity on a line (the lists compiled
//     beforehand); the run fails when either finds nothing;
//   - hover picks per second while the pointer sweeps the scene (picks and the redraws a
//     changed highlight asks for, as the view's idle handler runs them).
// Run under a virtual display: bench/lumivane_view/pick_time.sh BUILD_DIR.
#include <GL/gl.h>

#include <Eigen/Core>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Lumivane/doc/view/view_camera.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/render/scene_picking.h"
#include "Lumivane/render/scene_renderer.h"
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

    // The scene as the imports add it: the path, the model under it, and a layer of short
    // lines over the path's area, above it.
    lumivane::PathObject path = lumivane::bench::MakeGeneratedPath(pathPoints, true);
    path.uuID = L"PATH";
    path.CalcBoundsBox();
    path.BuildVertexArray(lumivane::GetViewerProfile().user.SceneSettings());
    const qorm::math::BoundsBox area = path.bounds;
    ImportPath(std::move(path), false);
    ImportModel(lumivane::bench::MakeGridModelUnder(gridSide, area), false);
    lumivane::ShapeObject layer;
    layer.uuID = L"SHAPES";
    const int side = static_cast<int>(std::sqrt(static_cast<double>(entities))) + 1;
    const double dx = (area.max.x() - area.min.x()) / side;
    const double dy = (area.max.y() - area.min.y()) / side;
    const double z = area.max.z() + 1.0;
    const auto start = [&](std::size_t i) {
      return qorm::math::Point3(area.min.x() + dx * static_cast<double>(i % side),
                                area.min.y() + dy * static_cast<double>(i / side), z);
    };
    for (std::size_t i = 0; i < entities; ++i) {
      const qorm::math::Point3 from = start(i);
      layer.entities.push_back(lumivane::ShapeLine(
          from, qorm::math::Point3(from.x() + dx * 0.8, from.y() + dy * 0.8, z)));
    }
    layer.CalcBoundsBox();
    std::vector<lumivane::ShapeObject> layers;
    layers.push_back(std::move(layer));
    doc_.AddShapeObjects(std::move(layers));
    doc_.UpdateViewsWithHint(15);  // the isometric view, fitted
    if (!view_->EnsureCurrent()) {
      Fail("no current context");
      return;
    }
    const wxSize size = view_->GetClientSize();
    std::printf("canvas %dx%d, GL renderer %s\n", size.x, size.y,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("%zu path points, %zu facets, %zu shape entities\n", pathPoints,
                doc_.GetModels()[0].object->facets.size(), entities);
    // Picks in frames that leave the scene out would find nothing.
    if (!FramesDraw()) return;
    view_->DrawFrame();  // compiles the lists
    glFinish();

    // The window position of a model point (y from the top).
    const int w = size.x;
    const int h = size.y;
    const double extent = lumivane::ViewCamera::SceneExtent(doc_.GetBoundsBox());
    const Eigen::Matrix4d pm =
        view_->Camera().Projection(w, h, extent) * view_->Camera().ModelView(extent);
    const auto pixelOf = [&](const Eigen::Vector3d& p) {
      const Eigen::Vector4d c = pm * p.homogeneous();
      return Eigen::Vector2i(static_cast<int>((c.x() / c.w() + 1.0) * w / 2.0),
                             static_cast<int>(h - (c.y() / c.w() + 1.0) * h / 2.0));
    };
    const auto& model = doc_.GetModels()[0].object->bounds;
    const Eigen::Vector2i onModel = pixelOf((model.min + model.max) / 2.0);
    // The middle of the line in the middle of the layer.
    const qorm::math::Point3 middle = start(static_cast<std::size_t>(side) * (side / 2) + side / 2);
    const Eigen::Vector2i onEntity =
        pixelOf(Eigen::Vector3d(middle.x() + dx * 0.4, middle.y() + dy * 0.4, z));
    const Eigen::Vector2i modelLow = pixelOf(model.min);
    const Eigen::Vector2i modelHigh = pixelOf(model.max);
    auto& renderer = view_->Renderer();
    const auto& state = view_->RenderState();

    auto begin = Clock::now();
    const auto object = lumivane::PickObject(renderer, &doc_, state, view_->Camera(), onModel.x(),
                                             onModel.y());
    std::printf("PickObject: %.1f ms (at %d,%d: %s)\n", Ms(begin), onModel.x(), onModel.y(),
                object ? std::string(object->begin(), object->end()).c_str() : "no hit");
    begin = Clock::now();
    const auto entity = lumivane::PickShapeEntity(renderer, &doc_, state, view_->Camera(),
                                                  onEntity.x(), onEntity.y(), 0xFFFF);
    std::printf("PickShapeEntity: %.1f ms (at %d,%d: %s)\n", Ms(begin), onEntity.x(),
                onEntity.y(), entity ? ("pick number " + std::to_string(*entity)).c_str() : "no hit");
    if (!object) Fail("the object pick found nothing on the model");
    if (!entity) Fail("the entity pick found nothing on a line");

    // A sweep across the model's diagonal: 100 pointer positions, each picked as hover, with
    // the redraw a changed highlight asks for.
    lumivane::ViewSelection& selection = view_->Selection();
    selection.BeginObjectSelection();
    int highlighted = 0;
    begin = Clock::now();
    for (int i = 0; i < 100; ++i) {
      const Eigen::Vector2i at = modelLow + (modelHigh - modelLow) * i / 100;
      selection.Hover(at.x(), at.y());
      highlighted += selection.Highlighted().empty() ? 0 : 1;
    }
    glFinish();
    const double sweepMs = Ms(begin);
    std::printf("hover, objects: %.2f picks per second (100 positions in %.0f ms, %d on an "
                "object)\n",
                100000.0 / sweepMs, sweepMs, highlighted);
  }
};

}  // namespace

int main(int argc, char** argv) {
  return lumivane::bench::RunViewBench(argc, argv, new PickTimeApp);
}
