// The preview camera without GL: fit, fixed views, rotation about a centre, axis length, the
// animation steps, and fits of degenerate models that must stay finite.
#include "libQorm/opengl/preview_camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qorm::opengl {
namespace {

using math::BoundsBox;
using math::Point3;

// Grows an empty box point by point. Passing the same point twice gives a valid box of zero size,
// which the degenerate cases below rely on.
BoundsBox Box(const Point3& a, const Point3& b) {
  BoundsBox box;
  box.AddPoint(a);
  box.AddPoint(b);
  return box;
}

// Sets only the viewport; zoom, centre and rotation keep their defaults.
PreviewCamera Camera(int width, int height) {
  PreviewCamera camera;
  camera.viewport = {width, height};
  return camera;
}

// Where a model point lands in view coordinates (before the look-at).
Eigen::Vector3d Turn(const PreviewCamera& camera, const Eigen::Vector3d& p) {
  // The rotation is a 4 × 4 matrix that can hold a translation. The homogeneous point has w = 1,
  // so that translation counts in the result.
  return (camera.rotation * p.homogeneous()).head<3>();
}

// Zoom must be positive as well as finite, because the projection divides the viewport by it.
void ExpectFinite(const PreviewCamera& camera, const char* what) {
  EXPECT_TRUE(std::isfinite(camera.zoom) && camera.zoom > 0.0) << what;
  EXPECT_TRUE(camera.centre.allFinite()) << what;
  const double extent = 100.0;
  EXPECT_TRUE(camera.Projection(extent).allFinite()) << what;
  EXPECT_TRUE(camera.ModelView(extent).allFinite()) << what;
}

TEST(BoundsBoxValid, ToleranceAndEmptyBox) {
  BoundsBox box = Box({0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(box.IsValid());
  // Only x is inverted: one bad axis decides. The tolerance lies between this 1e-7, which passes,
  // and the 1e-5 below, which does not.
  box.max.x() = box.min.x() - 1e-7;
  EXPECT_TRUE(box.IsValid()) << "1e-7 below counts as equal";
  box.max.x() = box.min.x() - 1e-5;
  EXPECT_FALSE(box.IsValid());
  EXPECT_FALSE(BoundsBox().IsValid());
  EXPECT_TRUE(Box({2, 3, 4}, {2, 3, 4}).IsValid()) << "a single point";
}

TEST(PreviewCamera, TopViewFitOfTallModel) {
  PreviewCamera camera = Camera(200, 200);
  EXPECT_TRUE(camera.Fit(Box({0, 0, 0}, {10, 100, 5})));
  // The height limits: 200 / 100 = 2 pixels per unit against 200 / 10 = 20 for the width. The
  // smaller value times the 0.92 fill gives 1.84.
  EXPECT_NEAR(camera.zoom, 1.84, 1e-12);
  EXPECT_TRUE(camera.centre.isApprox(Eigen::Vector3d(5, 50, 2.5)));
}

TEST(PreviewCamera, FixedViewsTurnTheModelAxes) {
  struct Case {
    PreviewView view;
    Eigen::Vector3d right;  // the model axis that points right
    Eigen::Vector3d up;     // the model axis that points up
  };
  const Case cases[] = {
      {PreviewView::kTop, Eigen::Vector3d::UnitX(), Eigen::Vector3d::UnitY()},
      {PreviewView::kFront, Eigen::Vector3d::UnitX(), Eigen::Vector3d::UnitZ()},
      {PreviewView::kRightSide, Eigen::Vector3d::UnitY(), Eigen::Vector3d::UnitZ()},
  };
  for (const Case& c : cases) {
    PreviewCamera camera;
    camera.rotation = PreviewCamera::FixedViewMatrix(c.view);
    // Subtracting the image of the origin removes any translation in the view matrix, so only the
    // direction of the axes is compared.
    const Eigen::Vector3d origin = Turn(camera, Eigen::Vector3d::Zero());
    EXPECT_TRUE((Turn(camera, c.right) - origin).isApprox(Eigen::Vector3d::UnitX()))
        << static_cast<int>(c.view);
    EXPECT_TRUE((Turn(camera, c.up) - origin).isApprox(Eigen::Vector3d::UnitY()))
        << static_cast<int>(c.view);
  }
}

TEST(PreviewCamera, AngleAboutYPutsZRightAndYUp) {
  PreviewCamera camera;
  // The angles are degrees about x, y and z, followed by the centre of rotation.
  camera.rotation = PreviewCamera::AngleMatrix(0, 90, 0, Point3(0, 0, 0));
  EXPECT_TRUE(Turn(camera, Eigen::Vector3d::UnitZ()).isApprox(Eigen::Vector3d::UnitX()));
  EXPECT_TRUE(Turn(camera, Eigen::Vector3d::UnitY()).isApprox(Eigen::Vector3d::UnitY()));
  // About another centre the centre itself stays put.
  camera.rotation = PreviewCamera::AngleMatrix(30, 45, 60, Point3(1, 2, 3));
  // The matrix moves the centre to the origin, turns and moves it back, so this point is fixed
  // whatever the angles.
  EXPECT_TRUE(Turn(camera, Eigen::Vector3d(1, 2, 3)).isApprox(Eigen::Vector3d(1, 2, 3)));
}

TEST(PreviewCamera, TranslationInTheViewMatrixDoesNotMoveThePicture) {
  const BoundsBox box = Box({-5, -5, 0}, {5, 5, 20});
  PreviewCamera front = Camera(300, 200);
  front.rotation = PreviewCamera::FixedViewMatrix(PreviewView::kFront);
  front.Fit(box);
  PreviewCamera plain = Camera(300, 200);
  plain.rotation = PreviewCamera::FixedViewMatrix(PreviewView::kFront);
  // Same turn, but with the translation column cleared. Fit has to choose a different centre to
  // make up for it, so the test compares the resulting picture and not the centres.
  plain.rotation.col(3).head<3>().setZero();
  plain.Fit(box);
  EXPECT_NEAR(front.zoom, plain.zoom, 1e-9);
  // 20 is the longest side of the box and serves as the extent for both cameras.
  const Eigen::Vector4d corner(5, 5, 20, 1);
  const Eigen::Vector4d a = front.Projection(20) * front.ModelView(20) * corner;
  const Eigen::Vector4d b = plain.Projection(20) * plain.ModelView(20) * corner;
  // Only x and y are compared, since they alone decide where the corner appears.
  EXPECT_TRUE(a.head<2>().isApprox(b.head<2>(), 1e-9));
}

TEST(PreviewCamera, AxisHalfLengthIsAShareOfTheHeight) {
  for (double zoom : {0.5, 1.0, 3.7}) {
    PreviewCamera camera = Camera(300, 400);
    camera.zoom = zoom;
    // The length times the zoom is a length in pixels: 20 of 400 is 5 percent of the height, and
    // setting 5 gives 180, or 45 percent. Neither changes with the zoom.
    EXPECT_NEAR(camera.AxisHalfLength(1) * zoom, 20.0, 1e-9) << zoom;
    EXPECT_EQ(camera.AxisHalfLength(0), 0.0);
    EXPECT_NEAR(camera.AxisHalfLength(5) * zoom, 180.0, 1e-9);
  }
  // Settings outside the range give no axis instead of reading past the known shares.
  EXPECT_EQ(PreviewCamera::AxisShare(6), 0.0);
  EXPECT_EQ(PreviewCamera::AxisShare(-1), 0.0);
}

TEST(PreviewCamera, NoMeshesKeepsTheViewAndUsesExtent100) {
  PreviewCamera camera = Camera(200, 100);
  camera.zoom = 2.5;
  camera.centre = Point3(1, 2, 3);
  // An empty box makes Fit return false and leave the camera untouched.
  EXPECT_FALSE(camera.Fit(BoundsBox()));
  EXPECT_EQ(camera.zoom, 2.5);
  EXPECT_TRUE(camera.centre.isApprox(Eigen::Vector3d(1, 2, 3)));
  EXPECT_EQ(PreviewCamera::Extent(BoundsBox()), 100.0);
  // The extent is the longest side, here y.
  EXPECT_EQ(PreviewCamera::Extent(Box({0, 0, 0}, {3, 8, 5})), 8.0);
}

TEST(PreviewCamera, AnimationStepsBlendElementWiseAndEndOnTheTarget) {
  PreviewCamera camera;
  const Eigen::Matrix4d target = PreviewCamera::FixedViewMatrix(PreviewView::kIsometric);
  const std::vector<Eigen::Matrix4d> steps = camera.ViewSteps(target, true);
  // The starting view is not among the steps: index k holds the blend (k + 1) / 30, so index 14 is
  // 15 / 30, exactly halfway.
  ASSERT_EQ(steps.size(), 30u);
  // Compared exactly, because a rounded last step would leave the view slightly off its target.
  EXPECT_EQ(steps.back(), target);
  const Eigen::Matrix4d halfway = (Eigen::Matrix4d::Identity() + target) / 2.0;
  EXPECT_TRUE(steps[14].isApprox(halfway, 1e-12)) << "step 15 is the element-wise blend";
  const std::vector<Eigen::Matrix4d> jump = camera.ViewSteps(target, false);
  // Without animation the target is the single step, so a caller can play both lists the same way.
  ASSERT_EQ(jump.size(), 1u);
  EXPECT_EQ(jump[0], target);
}

TEST(PreviewCamera, DegenerateModelsNeverGiveInfOrNaN) {
  struct Case {
    const char* name;
    BoundsBox box;
    PreviewView view;
  };
  // The front view shows x and z, so the first box has no height on screen. The top view shows x
  // and y, so the second has no width, and the point has neither. Dividing the viewport by such a
  // size would give infinity.
  const Case cases[] = {
      {"flat in z seen edge-on", Box({0, 0, 0}, {10, 20, 0}), PreviewView::kFront},
      {"flat in x seen from the top", Box({3, 0, 0}, {3, 20, 5}), PreviewView::kTop},
      {"a point", Box({1, 2, 3}, {1, 2, 3}), PreviewView::kTop},
  };
  for (const Case& c : cases) {
    PreviewCamera camera = Camera(200, 150);
    camera.rotation = PreviewCamera::FixedViewMatrix(c.view);
    camera.zoom = 1.5;
    // Fit reports success even for the point, as its box is valid and the centre is set.
    EXPECT_TRUE(camera.Fit(c.box)) << c.name;
    const double extent = PreviewCamera::Extent(c.box);
    EXPECT_GT(extent, 0.0) << c.name;
    EXPECT_TRUE(camera.Projection(extent).allFinite()) << c.name;
    EXPECT_TRUE(camera.ModelView(extent).allFinite()) << c.name;
    ExpectFinite(camera, c.name);
  }
  // The edge-on model is limited by the size it has: 20 high in the front view's X.
  PreviewCamera edge = Camera(200, 150);
  edge.rotation = PreviewCamera::FixedViewMatrix(PreviewView::kFront);
  edge.Fit(Box({0, 0, 0}, {20, 20, 0}));
  // The zero height sets no limit, so the width alone decides: 0.92 × 200 / 20 = 9.2.
  EXPECT_NEAR(edge.zoom, 0.92 * 200 / 20, 1e-9);
  // A point keeps the zoom and only moves the centre; its extent counts as 100.
  PreviewCamera point = Camera(200, 150);
  point.zoom = 1.5;
  point.Fit(Box({1, 2, 3}, {1, 2, 3}));
  EXPECT_EQ(point.zoom, 1.5);
  EXPECT_TRUE(point.centre.isApprox(Eigen::Vector3d(1, 2, 3)));
  EXPECT_EQ(PreviewCamera::Extent(Box({1, 2, 3}, {1, 2, 3})), 100.0);
}

TEST(PreviewCamera, ZeroViewportLeavesZoomAndCentre) {
  // One zero side is enough to make Fit give up, even when the other could set a zoom.
  for (XY<int> size : {XY<int>{0, 0}, XY<int>{200, 0}, XY<int>{0, 200}}) {
    PreviewCamera camera;
    camera.viewport = size;
    camera.zoom = 2.0;
    EXPECT_FALSE(camera.Fit(Box({0, 0, 0}, {10, 10, 10})));
    EXPECT_EQ(camera.zoom, 2.0);
    EXPECT_TRUE(camera.centre.isZero());
    // The matrices must stay finite here too, although an orthographic projection divides by the
    // viewport's width and height.
    ExpectFinite(camera, "zero viewport");
  }
}

}  // namespace
}  // namespace qorm::opengl
