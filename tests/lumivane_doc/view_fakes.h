// Fakes of the 3D view's window for the navigation and input tests.
#pragma once

#include <Eigen/LU>
#include <optional>

#include "Lumivane/doc/view/view_navigation.h"

namespace lumivane::view_fakes {

// A window of 800 × 600 over a camera; the depth under the pointer is set by the test, and
// unprojection inverts the camera's own matrices as gluUnProject does.
class FakeWindow : public NavigationHost {
 public:
  explicit FakeWindow(const ViewCamera& camera) : camera_(camera) {}
  int ClientWidth() const override { return width; }
  int ClientHeight() const override { return height; }
  float DepthAt(int x, int y) override {
    if (x < 0 || y < 0 || x >= width || y >= height) return 1.0f;
    return depth;
  }
  qorm::math::Point3 UnProject(int x, int y, float d) override {
    const Eigen::Matrix4d pm = Projection() * camera_.ModelView(kExtent);
    const Eigen::Vector4d ndc(2.0 * x / width - 1.0, 2.0 * (height - y - 1.0) / height - 1.0,
                              2.0 * d - 1.0, 1.0);
    const Eigen::Vector4d p = pm.inverse() * ndc;
    return qorm::math::Point3(p.head<3>() / p.w());
  }
  std::optional<qorm::math::BoundsBox> SceneBounds() const override { return bounds; }
  void CaptureMouse() override { ++captures; }
  void ReleaseMouse() override { --captures; }
  void RefreshCursor() override {}
  void ModelViewChanged() override {}
  void ProjectionChanged() override {}
  void Redraw() override { ++redraws; }
  void RedrawNow() override { ++framesNow; }

  Eigen::Matrix4d Projection() const { return camera_.Projection(width, height, kExtent); }
  // The window position (y from the top) of a model point.
  Eigen::Vector2d Project(const Eigen::Vector3d& p) const {
    const Eigen::Vector4d c = Projection() * camera_.ModelView(kExtent) * p.homogeneous();
    return {(c.x() / c.w() + 1.0) * width / 2.0, height - 1.0 - (c.y() / c.w() + 1.0) * height / 2.0};
  }

  static constexpr double kExtent = 100.0;
  int width = 800;
  int height = 600;
  float depth = 1.0f;
  std::optional<qorm::math::BoundsBox> bounds;
  int captures = 0;
  int redraws = 0;
  int framesNow = 0;

 private:
  const ViewCamera& camera_;
};

}  // namespace lumivane::view_fakes
