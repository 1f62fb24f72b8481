// Camera navigation without GL: wheel and stepped zooms, the zoom to a band, the trackball
// and rotation about the point under the pointer.
#include "Lumivane/doc/view/view_navigation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Lumivane/doc/viewer_profile.h"
#include "tests/lumivane_doc/view_fakes.h"
#include "tests/support/case_table.h"

namespace lumivane {
namespace {

using view_fakes::FakeWindow;

struct Rig {
  Rig() {
    camera.SetScale(2.0);
  }
  SystemSettings settings;
  ViewCamera camera;
  FakeWindow window{camera};
  ViewNavigator nav{camera, window, settings};
};

struct ZoomCase {
  const char* name;
  int animationThreshold;
  int wheelDeltaX;
  // What runs: a wheel notch at the centre, or ZoomSteps.
  bool wheel;
  int amount;
  bool animate;
  double expectedFactor;
  int expectedFrames;
};

class ZoomTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomTest, ScalesByTheStepTotal) {
  const ZoomCase& c = GetParam();
  Rig rig;
  rig.settings.AnimationThreshold = c.animationThreshold;
  rig.settings.WheelDeltaX = c.wheelDeltaX;
  const qorm::math::Point3 centre = rig.camera.Centre();
  if (c.wheel) {
    rig.nav.Wheel(120, 400, 300);
  } else {
    rig.nav.ZoomSteps(c.amount, c.animate, Eigen::Vector2i(400, 300));
  }
  EXPECT_NEAR(rig.camera.Scale() / 2.0, c.expectedFactor, 1e-9);
  EXPECT_EQ(rig.window.framesNow, c.expectedFrames);
  // The pointer at the centre: no pan.
  EXPECT_TRUE(rig.camera.Centre().isApprox(centre));
  EXPECT_EQ(rig.window.captures, 0);
  EXPECT_EQ(rig.nav.Mode(), kMouseNone);
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, ZoomTest,
    ::testing::Values(
        ZoomCase{"WheelNotchDefaults", 10, 6, true, 0, false, std::exp2(0.09), 0},
        ZoomCase{"WheelNotchDeltaX9", 10, 9, true, 0, false, std::exp2(0.36), 0},
        // Out-of-range stored values read through the clamped accessors: no division by 0.
        ZoomCase{"WheelNotchDeltaX10", 10, 10, true, 0, false, std::exp2(0.36), 0},
        ZoomCase{"ZoomInUnanimated", 10, 6, false, -25, false, std::exp2(0.525), 1},
        ZoomCase{"ZoomInAnimatedThreshold10", 10, 6, false, -25, true, std::exp2(0.525), 7},
        ZoomCase{"ZoomInAnimatedThreshold30", 30, 6, false, -25, true, std::exp2(0.504), 21},
        ZoomCase{"ZoomAnimatedThreshold0", 0, 6, false, -25, true, std::exp2(0.522), 3},
        ZoomCase{"ZoomOut", 10, 6, false, 25, false, std::exp2(-0.525), 1},
        ZoomCase{"PageUp", 10, 6, false, -5, false, std::exp2(0.105), 1},
        ZoomCase{"PageDown", 10, 6, false, 5, false, std::exp2(-0.105), 1},
        ZoomCase{"ZoomOut80", 10, 6, false, 15, true, std::exp2(-0.315), 7}),
    CaseName<ZoomCase>);

TEST(NavigationTest, WheelPansTowardThePointerBothWays) {
  for (const int delta : {120, -120}) {
    Rig rig;
    // Right of and above the centre by 200 and 100 pixels: a tenth of that, 20 and 10.
    rig.nav.Wheel(delta, 600, 200);
    EXPECT_NEAR(rig.camera.Centre().x(), 20 / 2.0, 1e-12) << delta;
    EXPECT_NEAR(rig.camera.Centre().y(), 10 / 2.0, 1e-12) << delta;
    EXPECT_NEAR(rig.camera.Scale(), 2.0 * std::exp2(delta > 0 ? 0.09 : -0.09), 1e-12);
  }
}

TEST(NavigationTest, ZoomStepsPanOnlyInsideTheClient) {
  Rig rig;
  rig.nav.ZoomSteps(-25, false, Eigen::Vector2i(900, 300));
  EXPECT_DOUBLE_EQ(rig.camera.Centre().x(), 0.0);
  rig.nav.ZoomSteps(-25, false, Eigen::Vector2i(600, 300));
  // k = 0.1 × 5: half the pointer's 200-pixel offset, at the scale before the step.
  EXPECT_NEAR(rig.camera.Centre().x(), 100 / (2.0 * std::exp2(0.525)), 1e-12);
}

struct BandCase {
  const char* name;
  int left, top, right, bottom;
  double expectedRatio;
};

class ZoomToRectTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(ZoomToRectTest, FillsTheViewWithTheBandMiddleAtTheCentre) {
  const BandCase& c = GetParam();
  Rig rig;
  const qorm::math::Point3 middle =
      rig.window.UnProject((c.left + c.right) / 2, (c.top + c.bottom) / 2, 0.5f);
  ASSERT_TRUE(rig.nav.ZoomToRect(c.left, c.top, c.right, c.bottom));
  EXPECT_NEAR(rig.camera.Scale(), 2.0 * c.expectedRatio, 1e-12);
  const Eigen::Vector2d shown = rig.window.Project(middle);
  EXPECT_NEAR(shown.x(), 400.0, 1e-6);
  // Window rows count from the top, GL's from the bottom: row 300 lies one GL row off the
  // centre, a distance the zoom multiplies.
  EXPECT_NEAR(shown.y(), 300.0, c.expectedRatio + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Navigation, ZoomToRectTest,
                         ::testing::Values(BandCase{"Tall", 100, 100, 150, 300, 600 / 200.0},
                                           BandCase{"Wide", 500, 50, 700, 100, 800 / 200.0},
                                           BandCase{"Square", 0, 0, 60, 60, 600 / 60.0},
                                           BandCase{"ZeroHeight", 100, 200, 300, 200, 800 / 200.0},
                                           BandCase{"ZeroWidth", 100, 200, 100, 260, 600 / 60.0}),
                         CaseName<BandCase>);

TEST(NavigationTest, EmptyBandChangesNothing) {
  Rig rig;
  EXPECT_FALSE(rig.nav.ZoomToRect(120, 80, 120, 80));
  EXPECT_DOUBLE_EQ(rig.camera.Scale(), 2.0);
  EXPECT_TRUE(rig.camera.Centre().isZero());
}

TEST(NavigationTest, TrackballVectorAtCentreAndCorners) {
  Rig rig;
  EXPECT_TRUE(rig.nav.TrackballVector(400, 300).isApprox(Eigen::Vector3d(0, 0, 1)));
  // A corner: a = b = ±0.5, d = 0.7071, c = cos(0.7071 × π/2).
  const double c = std::cos(std::sqrt(0.5) * std::numbers::pi / 2.0);
  const Eigen::Vector3d topLeft = Eigen::Vector3d(-0.5, 0.5, c).normalized();
  EXPECT_TRUE(rig.nav.TrackballVector(0, 0).isApprox(topLeft, 1e-12));
  EXPECT_TRUE(rig.nav.TrackballVector(800, 600).isApprox(
      Eigen::Vector3d(0.5, -0.5, c).normalized(), 1e-12));
}

TEST(NavigationTest, ZeroAxisOrAngleLeavesTheMatrix) {
  const Eigen::Matrix4d m = ViewCamera::StandardViewMatrix(StandardView::kIsometric);
  EXPECT_EQ(RotateAbout(m, Eigen::Vector3d(1, 2, 3), 30.0, Eigen::Vector3d::Zero()), m);
  EXPECT_EQ(RotateAbout(m, Eigen::Vector3d(1, 2, 3), 0.0, Eigen::Vector3d::UnitZ()), m);
}

TEST(NavigationTest, RotationKeepsThePivotOnScreen) {
  Rig rig;
  rig.camera.SetRotation(ViewCamera::StandardViewMatrix(StandardView::kIsometric));
  rig.camera.SetCentre(rig.camera.ViewBounds(std::nullopt).min);
  // On a model: the point under (250, 200) at depth 0.4 stays where it is.
  rig.window.depth = 0.4f;
  const qorm::math::Point3 pivot = rig.window.UnProject(250, 200, 0.4f);
  rig.nav.BeginMouseDrag(kMouseRotate, 250, 200);
  EXPECT_TRUE(rig.nav.RotationCentre().isApprox(pivot));
  rig.nav.ContinueMouseDrag(320, 260);
  rig.nav.ContinueMouseDrag(500, 100);
  rig.nav.EndMouseDrag();
  EXPECT_FALSE(rig.camera.Rotation().isApprox(
      ViewCamera::StandardViewMatrix(StandardView::kIsometric)));
  const Eigen::Vector2d shown = rig.window.Project(pivot);
  EXPECT_NEAR(shown.x(), 250.0, 1e-6);
  EXPECT_NEAR(shown.y(), 200.0, 1e-6);

  // On background: the middle of the bounds, also for a step begun outside the client.
  qorm::math::BoundsBox box;
  box.AddPoint(Eigen::Vector3d(10, 20, 30));
  box.AddPoint(Eigen::Vector3d(30, 60, 50));
  rig.window.bounds = box;
  rig.window.width = 300;
  rig.window.height = 200;
  const Eigen::Vector2d before = rig.window.Project(Eigen::Vector3d(20, 40, 40));
  rig.nav.RotateBy(20, 0);
  EXPECT_TRUE(rig.nav.RotationCentre().isApprox(Eigen::Vector3d(20, 40, 40)));
  const Eigen::Vector2d after = rig.window.Project(Eigen::Vector3d(20, 40, 40));
  EXPECT_TRUE(after.isApprox(before, 1e-9));
  EXPECT_EQ(rig.window.captures, 0);
}

}  // namespace
}  // namespace lumivane
