// The 3D view's camera without GL: fitting, the no-change rule, standard views and their
// animation, clipping of tiny and degenerate scenes, and the animation switch.
#include "Lumivane/doc/view/view_camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "Lumivane/doc/viewer_profile.h"
#include "tests/support/case_table.h"

namespace lumivane {
namespace {

using qorm::math::BoundsBox;

// Any two opposite corners will do, in either order. Equal corners give a box of zero size around
// one point, which the clipping cases use.
BoundsBox Box(Eigen::Vector3d a, Eigen::Vector3d b) {
  BoundsBox box;
  box.AddPoint(a);
  box.AddPoint(b);
  return box;
}

// Without bounds the camera fits a box of side 1 around the origin. The shorter window side
// decides: 600 / 1 is less than 800 / 1, and the factor 0.9 leaves a margin, so the scale is 540.
TEST(ViewCameraTest, EmptyDocumentFitsTheRotatedUnitBox) {
  ViewCamera camera;
  EXPECT_TRUE(camera.Fit(std::nullopt, 800, 600));
  EXPECT_DOUBLE_EQ(camera.Scale(), 0.9 * 600 / 1.0);
  EXPECT_TRUE(camera.Centre().isZero());

  // Isometric: rows 1 and 2 give x extent 0.866025 + 0.5, y extent 0.25 + 0.433013 + 0.866025
  // (the translation column moves the centre, not the extent).
  camera.SetRotation(ViewCamera::StandardViewMatrix(StandardView::kIsometric));
  // Height limits the fit again: 600 / 1.549038 is about 387, while 800 / 1.366025 is about 586.
  // The centre equals the matrix's translation column because the unit box is centred on the
  // origin.
  EXPECT_TRUE(camera.Fit(std::nullopt, 800, 600));
  EXPECT_NEAR(camera.Scale(), 0.9 * 600 / 1.549038, 1e-9);
  EXPECT_NEAR(camera.Centre().x(), -2.842031, 1e-9);
  EXPECT_NEAR(camera.Centre().y(), -45.32511, 1e-9);
  EXPECT_NEAR(camera.Centre().z(), 32.292187, 1e-9);
}

// Fit reports whether it changed the camera, and leaves it alone when the new values are nearly
// the old ones. Here 1000 / 100 and 500 / 50 both give 10, so the fitted scale is 9.
TEST(ViewCameraTest, FitWithinTheToleranceChangesNothing) {
  const BoundsBox box = Box({0, 0, 0}, {100, 50, 10});
  ViewCamera camera;
  ASSERT_TRUE(camera.Fit(box, 1000, 500));
  EXPECT_FALSE(camera.Fit(box, 1000, 500));
  const double fitted = camera.Scale();
  // An offset of 5e-7 lies inside the tolerance and 2e-6 lies outside it, so the two steps enclose
  // the limit.
  camera.SetScale(fitted + 5e-7);
  EXPECT_FALSE(camera.Fit(box, 1000, 500));
  EXPECT_EQ(camera.Scale(), fitted + 5e-7);  // kept, not refitted
  camera.SetScale(fitted + 2e-6);
  EXPECT_TRUE(camera.Fit(box, 1000, 500));
  EXPECT_EQ(camera.Scale(), fitted);
  // The centre has its own check, and z counts too: the scale is already the fitted one here, so
  // only the centre can cause this refit.
  camera.SetCentre(camera.Centre() + Eigen::Vector3d(0, 0, 2e-6));
  EXPECT_TRUE(camera.Fit(box, 1000, 500));
}

TEST(ViewCameraTest, StandardViewsAreStoredColumnByColumn) {
  EXPECT_TRUE(ViewCamera::StandardViewMatrix(StandardView::kTop).isIdentity());
  const Eigen::Matrix4d front = ViewCamera::StandardViewMatrix(StandardView::kFront);
  const Eigen::Matrix4d side = ViewCamera::StandardViewMatrix(StandardView::kSide);
  const Eigen::Matrix4d iso = ViewCamera::StandardViewMatrix(StandardView::kIsometric);
  // GL's layout: element 12..14 is the translation column.
  EXPECT_EQ(std::vector<double>(front.data() + 12, front.data() + 15),
            (std::vector<double>{1, -46.213203, 46.213203}));
  EXPECT_EQ(std::vector<double>(side.data() + 12, side.data() + 15),
            (std::vector<double>{-21.213203, -46.213203, 67.426407}));
  EXPECT_EQ(std::vector<double>(iso.data() + 12, iso.data() + 15),
            (std::vector<double>{-2.842031, -45.32511, 32.292187}));
  // Off-diagonal entries show the storage order. If columns were read as rows, these values would
  // turn up at the mirrored positions (1, 2) and (0, 2).
  EXPECT_EQ(front(2, 1), -1.0);
  EXPECT_EQ(side(2, 0), 1.0);
  // The first three values are the ones whose absolute sum, 0.25 + 0.433013 + 0.866025, gives the
  // y extent of 1.549038 in the fit test.
  EXPECT_EQ(iso.row(1), Eigen::RowVector4d(-0.25, 0.433013, 0.866025, -45.32511));
}

// Each step blends the matrix entries in a straight line from start to target, so the frames
// between are not pure rotations. With a threshold of 10, frames[4] is the fifth of ten steps and
// lies exactly halfway.
TEST(ViewCameraTest, AnimationTakesThresholdFittedStepsLinearly) {
  SystemSettings settings;
  settings.AnimationThreshold = 10;
  ViewCamera camera;
  const Eigen::Matrix4d target = ViewCamera::StandardViewMatrix(StandardView::kFront);
  std::vector<Eigen::Matrix4d> frames;
  int fits = 0;
  camera.AnimateToMatrix(target, true, settings.GetAnimationThreshold(), [&] {
    frames.push_back(camera.Rotation());
    // Fit's result is added as 0 or 1. The callback runs after the rotation of its step is set, so
    // the fit sees the new frame.
    fits += camera.Fit(std::nullopt, 800, 600);
  });
  ASSERT_EQ(frames.size(), 10u);
  EXPECT_EQ(fits, 10);  // every frame moved the fit
  EXPECT_TRUE(
      frames[4].isApprox(Eigen::Matrix4d::Identity() + (target - Eigen::Matrix4d::Identity()) / 2));
  EXPECT_TRUE(camera.Rotation().isApprox(target));

  frames.clear();
  // With animation off the callback still runs once, with the target already in place, so the
  // caller gets its redraw either way.
  camera.AnimateToMatrix(Eigen::Matrix4d::Identity(), false, 10,
                         [&] { frames.push_back(camera.Rotation()); });
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_TRUE(camera.Rotation().isIdentity());
}

// A stored threshold of 0 or 1 must not divide by zero or skip the move.
TEST(ViewCameraTest, AnimationStepsComeFromTheClampedThreshold) {
  for (int stored : {0, 1, -4}) {
    SystemSettings settings;
    settings.AnimationThreshold = stored;
    ViewCamera camera;
    int steps = 0;
    const Eigen::Matrix4d target = ViewCamera::StandardViewMatrix(StandardView::kSide);
    // The step count must come through GetAnimationThreshold, which does the clamping. Passing the
    // field itself would hand 0 or -4 to the animation.
    camera.AnimateToMatrix(target, true, settings.GetAnimationThreshold(), [&] { ++steps; });
    EXPECT_GE(steps, 1) << stored;
    EXPECT_TRUE(camera.Rotation().allFinite()) << stored;
    EXPECT_TRUE(camera.Rotation().isApprox(target)) << stored;
  }
}

// Scenes that are flat in x and y, or tiny, must still give a finite projection that keeps
// the whole scene between the near and far planes and inside the window.
struct ClipCase {
  const char* name;
  BoundsBox bounds;
  Eigen::Matrix4d rotation;
};

class SceneClippingTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SceneClippingTest, SceneStaysBetweenTheClippingPlanes) {
  const ClipCase& c = GetParam();
  ViewCamera camera;
  // The rotation has to be set before the fit, because Fit measures the box as it appears after
  // rotation.
  camera.SetRotation(c.rotation);
  camera.Fit(c.bounds, 800, 600);
  ASSERT_TRUE(std::isfinite(camera.Scale()));
  ASSERT_GT(camera.Scale(), 0.0);
  const double extent = ViewCamera::SceneExtent(c.bounds);
  // Both matrices must be given the same extent, since the eye distance and the clipping planes
  // depend on it together.
  const Eigen::Matrix4d clip = camera.Projection(800, 600, extent) * camera.ModelView(extent);
  ASSERT_TRUE(clip.allFinite());
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of corner choose min or max for each axis: corner 5, binary 101, takes max x,
    // min y and max z.
    const Eigen::Vector4d p((corner & 1) ? c.bounds.max.x() : c.bounds.min.x(),
                            (corner & 2) ? c.bounds.max.y() : c.bounds.min.y(),
                            (corner & 4) ? c.bounds.max.z() : c.bounds.min.z(), 1.0);
    const Eigen::Vector4d q = clip * p;
    // The values are compared without dividing by w, so the check relies on a projection that
    // keeps w at 1. The limit is strict: a corner exactly on a plane or window edge fails.
    EXPECT_LT(q.head<3>().cwiseAbs().maxCoeff(), 1.0)
        << "corner " << corner << ": " << q.transpose();
  }
}

// The boxes with no size in x and y would make a plain window / extent division infinite. The
// vertical line does so although it is 10 long, because it is seen end on.
INSTANTIATE_TEST_SUITE_P(
    Degenerate, SceneClippingTest,
    ::testing::Values(
        ClipCase{"PathWithoutPointsAtOrigin", Box({0, 0, 0}, {0, 0, 0}),
                 Eigen::Matrix4d::Identity()},
        ClipCase{"ShapePoint", Box({3, 4, 5}, {3, 4, 5}), Eigen::Matrix4d::Identity()},
        ClipCase{"VerticalLineFromTop", Box({1, 1, 0}, {1, 1, 10}), Eigen::Matrix4d::Identity()},
        ClipCase{"TinyPart", Box({0, 0, 0}, {0.01, 0.008, 0.005}), Eigen::Matrix4d::Identity()},
        ClipCase{"TinyPartIsometric", Box({0.2, 0.2, 0}, {0.21, 0.21, 0.01}),
                 ViewCamera::StandardViewMatrix(StandardView::kIsometric)},
        ClipCase{"LargePartIsometric", Box({-500, 0, 0}, {500, 200, 300}),
                 ViewCamera::StandardViewMatrix(StandardView::kIsometric)}),
    CaseName<ClipCase>);

// The eye stands at twice the extent and the far plane at four times, with small extents raised
// first. An extent of 0.01 gives 0.2 and 0.4, as 0.1 would, while 250 is used as it is and gives
// 1000.
TEST(ViewCameraTest, ClipExtentOnlyRaisesSmallScenes) {
  EXPECT_EQ(ViewCamera::EyeDistance(0.01), 0.2);
  EXPECT_EQ(ViewCamera::FarPlane(0.01), 0.4);
  EXPECT_EQ(ViewCamera::EyeDistance(1.0), 2.0);  // the unit box as before
  EXPECT_EQ(ViewCamera::FarPlane(250.0), 1000.0);
  EXPECT_EQ(ViewCamera::SceneExtent(std::nullopt), 1.0);
}

// A window without width or height must leave the camera at its starting scale of 1 and centre of
// zero. Projection is tried as well, since it would otherwise divide by the window size.
TEST(ViewCameraTest, ZeroSizedWindowChangesNothing) {
  ViewCamera camera;
  const BoundsBox box = Box({0, 0, 0}, {10, 10, 10});
  EXPECT_FALSE(camera.Fit(box, 800, 0));
  EXPECT_FALSE(camera.Fit(box, 0, 600));
  EXPECT_EQ(camera.Scale(), 1.0);
  EXPECT_TRUE(camera.Centre().isZero());
  EXPECT_TRUE(camera.Projection(0, 0, 10.0).allFinite());
}

struct AnimationCase {
  const char* name;
  long long facets;
  long long points;
  bool enable;
  bool allowed;
};

class AnimationSwitchTest : public ::testing::TestWithParam<AnimationCase> {};

// The limits are the defaults of a fresh SystemSettings, so changing those defaults means changing
// the cases below.
TEST_P(AnimationSwitchTest, FollowsSumsAndSetting) {
  const AnimationCase& c = GetParam();
  const SystemSettings settings;
  EXPECT_EQ(AnimationAllowed(c.facets, c.points, settings.DisableAnimThreshold1,
                             settings.DisableAnimThreshold2, c.enable),
            c.allowed);
}

// Both limits are inclusive: 300000 facets with 150000 points still animate. One more of either is
// enough to stop it, and the setting stops it even for an empty scene.
INSTANTIATE_TEST_SUITE_P(Thresholds, AnimationSwitchTest,
                         ::testing::Values(AnimationCase{"AtBothLimits", 300000, 150000, true,
                                                         true},
                                           AnimationCase{"OneFacetOver", 300001, 0, true, false},
                                           AnimationCase{"OnePointOver", 0, 150001, true, false},
                                           AnimationCase{"DisabledInSettings", 0, 0, false, false}),
                         CaseName<AnimationCase>);

}  // namespace
}  // namespace lumivane
