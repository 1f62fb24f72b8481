// The view operations of the preview on a record, with a host that counts repaints and keeps
// the last matrices loaded.
#include "libQorx/core/preview_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qorm::math::BoundsBox;
using qorm::math::Point3;
using qorm::opengl::PreviewView;
using qorx::glContext;
using qorx::kAllParts;

class CountingHost : public qorx::ViewHost {
 public:
  qorm::XY<int> size{400, 400};
  int repaints = 0;
  int made_current = 0;
  Eigen::Matrix4d projection = Eigen::Matrix4d::Zero();
  Eigen::Matrix4d model_view = Eigen::Matrix4d::Zero();

  void MakeCurrent() override { ++made_current; }
  qorm::XY<int> ClientSize() override { return size; }
  void LoadProjection(const Eigen::Matrix4d& m) override { projection = m; }
  void LoadModelView(const Eigen::Matrix4d& m) override { model_view = m; }
  void Repaint() override { ++repaints; }
};

BoundsBox Box(const Point3& min, const Point3& max) {
  BoundsBox box;
  box.AddPoint(min).AddPoint(max);
  return box;
}

// A record whose tool fills `box`, every part the same.
glContext WithBox(const BoundsBox& box) {
  glContext record;
  record.bounds = box;
  record.part_bounds = {box, box, box};
  return record;
}

struct PreviewViewOps : testing::Test {
  glContext record = WithBox(Box({0, 0, 0}, {10, 20, 5}));
  CountingHost host;
  qorx::ViewOperations view{record, host};
};

// Where a model point lands in normalised device coordinates.
Eigen::Vector2d Screen(const CountingHost& host, const Eigen::Vector3d& p) {
  const Eigen::Vector4d ndc = host.projection * host.model_view * p.homogeneous();
  return ndc.head<2>() / ndc.w();
}

TEST_F(PreviewViewOps, FitScalesToTheBoxAndCentresIt) {
  view.ViewFit(false, kAllParts);
  EXPECT_NEAR(record.view.zoom, 18.4, 1e-9);
  EXPECT_NEAR((record.view.centre - Point3(5, 10, 2.5)).norm(), 0, 1e-9);
  EXPECT_EQ(host.repaints, 1);
  EXPECT_EQ(record.view.viewport.x, 400);
  // Depth range from the largest extent, 20: eye at 2.5 + 30, near and far at ∓150.
  EXPECT_NEAR(host.model_view(2, 3), -(2.5 + 30), 1e-9);
  EXPECT_NEAR(host.projection(2, 2), -2.0 / 300, 1e-12);
}

TEST_F(PreviewViewOps, UnusualBoxesAndWindows) {
  // Before any tool: the empty box's limits give a tiny scale at the origin.
  glContext empty;
  qorx::ViewOperations emptyView(empty, host);
  EXPECT_DOUBLE_EQ(emptyView.Extent(), 100.0);
  emptyView.ViewFit(false, kAllParts);
  EXPECT_NEAR(empty.view.zoom, 0.92 * 400 / 1999999998.0, 1e-15);
  EXPECT_NEAR(empty.view.centre.norm(), 0, 1e-6);

  // Mask 0 fits the turned empty box: the tool vanishes.
  view.ViewFit(false, 0);
  EXPECT_LT(record.view.zoom, 1e-6);
  view.ViewFit(false, 2);  // only the neck, which here is the whole box
  EXPECT_NEAR(record.view.zoom, 18.4, 1e-9);

  // A flat box seen edge-on: only the height limits; a point: extent 100 and no NaN.
  glContext flat = WithBox(Box({0, 0, 0}, {0, 20, 5}));
  qorx::ViewOperations flatView(flat, host);
  flatView.ViewFit(false, kAllParts);
  EXPECT_NEAR(flat.view.zoom, 18.4, 1e-9);
  glContext point = WithBox(Box({1, 2, 3}, {1, 2, 3}));
  qorx::ViewOperations pointView(point, host);
  EXPECT_DOUBLE_EQ(pointView.Extent(), 100.0);
  pointView.ViewFit(false, kAllParts);
  EXPECT_DOUBLE_EQ(point.view.zoom, 1.0);
  EXPECT_EQ(point.view.centre, Point3(1, 2, 3));
  EXPECT_TRUE(host.model_view.allFinite());
  EXPECT_TRUE(host.projection.allFinite());

  // Width 0 (before the first size, or minimised): the fit changes nothing, zoom stays usable.
  glContext hidden = WithBox(Box({0, 0, 0}, {10, 20, 5}));
  CountingHost none;
  none.size = {0, 300};
  qorx::ViewOperations hiddenView(hidden, none);
  hiddenView.ViewFit(true, kAllParts);
  EXPECT_DOUBLE_EQ(hidden.view.zoom, 1.0);
  EXPECT_EQ(none.repaints, 0);
  hiddenView.ViewZoom(false);
  EXPECT_GT(hidden.view.zoom, 1.0);
}

TEST_F(PreviewViewOps, AnimatedFitsAndViewsCountTheirRepaints) {
  view.ViewFit(true, kAllParts);
  EXPECT_EQ(host.repaints, 30);
  EXPECT_NEAR(record.view.zoom, 18.4, 1e-9);
  host.repaints = 0;
  view.ViewFit(true, kAllParts);  // already fits
  EXPECT_EQ(host.repaints, 1);

  // An animated standard view: its first fit (once, it fits already) plus 30 blended steps.
  host.repaints = 0;
  view.ViewStandard(PreviewView::kIsometric, true);
  EXPECT_EQ(host.repaints, 31);
  EXPECT_TRUE(record.view.rotation.isApprox(
      qorm::opengl::PreviewCamera::FixedViewMatrix(PreviewView::kIsometric)));
  host.repaints = 0;
  record.view.zoom = 1.0;
  view.ViewStandard(PreviewView::kTop, true);
  EXPECT_EQ(host.repaints, 60);
  host.repaints = 0;
  view.ViewStandard(PreviewView::kIsometric2, false);
  EXPECT_EQ(host.repaints, 1);
}

TEST_F(PreviewViewOps, ZoomAndOffsetSteps) {
  view.ViewFit(false, kAllParts);
  host.repaints = 0;
  const double start = record.view.zoom;
  view.ViewZoom(true);
  EXPECT_EQ(host.repaints, 30);
  view.ViewUnZoom(false);
  EXPECT_EQ(host.repaints, 31);
  double expected = start;
  for (int i = 0; i < 30; ++i) expected *= 1.01;
  for (int i = 0; i < 30; ++i) expected *= 0.99;
  EXPECT_DOUBLE_EQ(record.view.zoom, expected);
  EXPECT_NEAR(record.view.zoom / start, 0.997, 5e-4);

  host.repaints = 0;
  const Point3 centre = record.view.centre;
  view.ViewOffset(0.5, 0, true);
  EXPECT_EQ(host.repaints, 15);
  EXPECT_NEAR(record.view.centre.x() - centre.x(), 400 / (2 * record.view.zoom), 1e-9);
  EXPECT_NEAR(record.view.centre.y(), centre.y(), 1e-12);
  // The tool moves left on the screen.
  view.ViewOffset(0.5, 0, false);
  EXPECT_EQ(host.repaints, 16);
  EXPECT_LT(Screen(host, {5, 10, 2.5}).x(), -0.9);
}

TEST_F(PreviewViewOps, FrontViewAndAngleTurnTheScreenAxes) {
  view.ViewAngle(30, 40, 50, 1, 2, 3, false);
  view.ViewStandard(PreviewView::kFront, false);
  const Eigen::Vector2d origin = Screen(host, {0, 0, 0});
  const Eigen::Vector2d up = Screen(host, {0, 0, 1}) - origin;
  const Eigen::Vector2d right = Screen(host, {1, 0, 0}) - origin;
  EXPECT_GT(up.y(), 0);
  EXPECT_NEAR(up.x(), 0, 1e-9);
  EXPECT_GT(right.x(), 0);
  EXPECT_NEAR(right.y(), 0, 1e-9);
  // The fit centres the front view of the box.
  EXPECT_NEAR(Screen(host, {5, 10, 2.5}).norm(), 0, 1e-9);

  // A quarter turn about Z: screen X becomes screen Y, and the fit centres it again.
  view.ViewStandard(PreviewView::kTop, false);
  view.ViewAngle(0, 0, 90, 0, 0, 0, false);
  const Eigen::Vector2d o = Screen(host, {0, 0, 0});
  const Eigen::Vector2d x = Screen(host, {1, 0, 0}) - o;
  EXPECT_NEAR(x.x(), 0, 1e-9);
  EXPECT_GT(x.y(), 0);
  EXPECT_NEAR(Screen(host, {5, 10, 2.5}).norm(), 0, 1e-9);
  EXPECT_GT(host.made_current, 0);
}

}  // namespace
