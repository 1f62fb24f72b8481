// The drawing helpers in a real GLX compatibility context on the virtual display.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "libQorm/opengl/draw_helpers.h"
#include "tests/qorm_gl/glx_window.h"

namespace qorm::opengl {
namespace {

// The size differs per axis, so swapping width and height in a helper would show.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

class GlxContextTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no GL call is made without a
  // context. The context is shared between tests, and each test therefore loads the matrices it
  // relies on.
  void SetUp() override { ASSERT_TRUE(MakeGlxWindowCurrent(kWidth, kHeight)) << "no GL window"; }
  static std::array<double, 16> ModelView() {
    std::array<double, 16> m{};
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
  }
};

TEST_F(GlxContextTest, EveryHelperRestoresTheModelView) {
  const std::vector<std::pair<std::string, std::function<void()>>> helpers = {
      {"DrawCross", [] { DrawCross(1.5, -2.0, 3.0, 4.0); }},
      {"DrawAxes", [] { DrawAxes(1.5, -2.0, 3.0, 4.0); }},
      {"DrawCylinder", [] { DrawCylinder(12, 1.0, 0.5, 1.5, -2.0, 3.0, 7.0); }},
      {"DrawCone", [] { DrawCone(1.0, 2.0, 1.5, -2.0, 3.0); }},
      {"DrawAxisArrows", [] { DrawAxisArrows(1.5, -2.0, 3.0, 10.0, 0.25); }},
  };
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Starting from a turned and shifted matrix catches a helper that ends with the identity instead
  // of restoring what it found.
  glRotated(30.0, 1.0, 2.0, 3.0);
  glTranslated(5.0, 6.0, 7.0);
  const std::array<double, 16> before = ModelView();
  for (const auto& [name, draw] : helpers) {
    draw();
    const std::array<double, 16> after = ModelView();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(after[i], before[i], 1e-9) << name << " element " << i;
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    // A depth of 1 means only the base matrix is left, so each push was popped.
    EXPECT_EQ(depth, 1) << name;
  }
  // GL holds an error until it is read, so one check covers the whole loop.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The bottom-left pixel at depth 0 is the near plane's lower-left corner, and the pure form
// agrees with the one that reads the context.
TEST_F(GlxContextTest, UnProjectBottomLeftPixelIsNearPlaneCorner) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-100.0, 100.0, -50.0, 50.0, 1.0, 11.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Row 99 from the top is row 100 - 99 - 1 = 0 in GL's bottom-up count.
  const qorm::math::Point3 corner = UnProject(0.0, kHeight - 1, 0.0);
  // The context keeps its matrices in single precision.
  EXPECT_NEAR(corner.x(), -100.0, 1e-4);
  EXPECT_NEAR(corner.y(), -50.0, 1e-4);
  EXPECT_NEAR(corner.z(), -1.0, 1e-4);

  glTranslated(3.0, -4.0, 2.0);
  glRotated(40.0, 0.0, 1.0, 1.0);
  Eigen::Matrix4d modelView;
  Eigen::Matrix4d projection;
  // Eigen stores matrices by column, as GL does, so GL can fill them directly without a transpose.
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
  glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
  // A corner at the near plane, an inner point and the opposite side at the far plane.
  for (const auto& [x, y, z] : {std::array<double, 3>{0, 99, 0}, {57, 13, 0.3}, {199, 0, 1}}) {
    const qorm::math::Point3 fromContext = UnProject(x, y, z);
    const qorm::math::Point3 pure =
        UnProject(x, y, z, {0, 0, kWidth, kHeight}, modelView, projection);
    EXPECT_LT((fromContext - pure).norm(), 1e-6) << x << "," << y << "," << z;
  }
}

}  // namespace
}  // namespace qorm::opengl
