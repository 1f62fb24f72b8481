// The 3D view in its frame on the virtual display (GLX on Mesa llvmpipe): the context, the
// matrices GL builds against the camera's, the background gradient read back before the swap,
// the hints' list deletion, the read-out, and pictures of what the helpers draw.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <array>
#include <filesystem>
#include <vector>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/ui/main_frame.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/opengl/draw_helpers.h"
#include "tests/lumivane_ui/gl_read_back.h"
#include "tests/lumivane_ui/view_frame_fixture.h"
#include "tests/qorm_mfc/ui_test_support.h"

// The writer's code, once in the suite (the fixture included its declarations).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace lumivane {
namespace {

using test::ReadPixels;

using ViewUi = test::ViewFrameTest;

TEST_F(ViewUi, CanvasDrawsInsideTheFrameWithADepthBuffer) {
  CLumivaneVw& view = Make();
  const wxRect canvas = view.GetScreenRect();
  const wxRect client(frame_->ClientToScreen(wxPoint(0, 0)), frame_->GetClientSize());
  EXPECT_GT(canvas.width, 100);
  EXPECT_GT(canvas.height, 100);
  EXPECT_TRUE(client.Contains(canvas)) << "canvas outside the frame's client area";
  GLint depth = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  EXPECT_GE(depth, 24);
  EXPECT_TRUE(view.DepthBits() == 32 || view.DepthBits() == 24);
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
  std::array<float, 4> diffuse{};
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse.data());
  EXPECT_EQ(diffuse, (std::array<float, 4>{1, 1, 1, 1}));
}

// The camera's matrices are the ones glOrtho and gluLookAt build, for a rotated and a tiny
// scene alike.
TEST_F(ViewUi, CameraMatricesMatchWhatGlBuilds) {
  CLumivaneVw& view = Make();
  view.Camera().SetRotation(ViewCamera::StandardViewMatrix(StandardView::kIsometric));
  view.FitView();
  ASSERT_TRUE(view.EnsureCurrent());
  view.UpdateProjection();
  view.UpdateModelView();
  const wxSize size = view.GetClientSize();
  Eigen::Matrix4d projection;
  Eigen::Matrix4d modelView;
  glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
  const double extent = ViewCamera::SceneExtent(std::nullopt);
  const Eigen::Matrix4d expectedProjection = view.Camera().Projection(size.x, size.y, extent);
  const Eigen::Matrix4d expectedModelView = view.Camera().ModelView(extent);
  // GL keeps single precision.
  EXPECT_LT((projection - expectedProjection).cwiseAbs().maxCoeff(),
            1e-5 * expectedProjection.cwiseAbs().maxCoeff());
  EXPECT_LT((modelView - expectedModelView).cwiseAbs().maxCoeff(),
            1e-5 * expectedModelView.cwiseAbs().maxCoeff());

  // The bottom-left pixel at depth 0 is the near plane's lower-left corner.
  const qorm::math::Point3 corner = qorm::opengl::UnProject(0.0, size.y - 1, 0.0);
  const Eigen::Vector4d eye(-size.x / 2.0 / view.Camera().Scale(),
                            -size.y / 2.0 / view.Camera().Scale(), -ViewCamera::kNearPlane, 1.0);
  const Eigen::Vector4d model = expectedModelView.inverse() * eye;
  EXPECT_LT((corner - model.head<3>()).norm(), 1e-4);
}

TEST_F(ViewUi, BackgroundRunsFromColorBack1bAtTopToColorBack2bAtBottom) {
  CLumivaneVw& view = Make();
  const wxSize size = view.GetClientSize();
  view.DrawFrame();
  const std::vector<unsigned char> pixels = ReadPixels(size.x, size.y);
  for (int x : {0, size.x / 2, size.x - 1}) {
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_NEAR(pixels[(x * 3) + channel], 32, 1) << "top, x " << x;
      EXPECT_NEAR(pixels[(static_cast<std::size_t>(size.y - 1) * size.x + x) * 3 + channel], 128, 1)
          << "bottom, x " << x;
    }
  }
}

TEST_F(ViewUi, ClearedDocumentHintZeroesEveryListName) {
  CLumivaneVw& view = Make();
  std::vector<GLuint> compiled;
  for (int kind = 0; kind < ViewLists::kCount; ++kind) {
    const GLuint name = glGenLists(1);
    glNewList(name, GL_COMPILE);
    glEndList();
    view.Lists()[static_cast<ViewLists::Kind>(kind)] = name;
    compiled.push_back(name);
  }
  doc_.UpdateViewsWithHint(2);
  EXPECT_TRUE(view.Lists().AllZero());
  ASSERT_TRUE(view.EnsureCurrent());
  for (GLuint name : compiled) EXPECT_FALSE(glIsList(name)) << name;
}

TEST_F(ViewUi, ReadOutShowsTheResetPoseInFieldOne) {
  Make();
  view_->Refresh(false);
  view_->Update();
  qorm::test::PumpUntil([&] {
    return frame_->GetStatusBar()->GetStatusText(1) ==
           L"X:0.000 Y:0.000 Z:1000.000  I:0.000 J:0.000 K:0.000  F:0.000";
  });
  EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(1),
            L"X:0.000 Y:0.000 Z:1000.000  I:0.000 J:0.000 K:0.000  F:0.000");
}

// Pictures to look at: the gradient with axes, axis arrows, a cone marker and a cross, read
// back before the swap, in the light and the dark skin.
TEST_F(ViewUi, PicturesOfTheHelpersOnTheGradient) {
  for (int theme : {0, qorm::mfc::kDarkThemeId}) {
    CLumivaneVw& view = Make(theme);
    const wxSize size = view.GetClientSize();
    view.Camera().SetRotation(ViewCamera::StandardViewMatrix(StandardView::kIsometric));
    view.FitView();
    ASSERT_TRUE(view.EnsureCurrent());
    view.UpdateProjection();
    view.UpdateModelView();
    view.DrawFrame();
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    qorm::opengl::DrawAxisArrows(0.0, 0.0, 0.0, 0.4, 0.01);
    qorm::opengl::DrawCone(0.03, 0.08, 0.2, -0.2, 0.0);
    glDisable(GL_LIGHTING);
    qorm::opengl::DrawAxes(0.0, 0.0, 0.0, 0.3);
    glColor3ub(255, 255, 0);
    qorm::opengl::DrawCross(-0.25, 0.25, 0.0, 0.1);
    const std::vector<unsigned char> pixels = ReadPixels(size.x, size.y);
    const std::filesystem::path dir = qorm::test::ShotDir();
    std::filesystem::create_directories(dir);
    const std::string name = theme == 0 ? "light" : "dark";
    EXPECT_NE(stbi_write_png((dir / ("lumivane_view_" + name + ".png")).c_str(), size.x, size.y, 3,
                             pixels.data(), size.x * 3),
              0);
    view.SwapBuffers();
    qorm::test::SaveScreenshot(frame_, dir / ("lumivane_view_frame_" + name + ".png"));
    frame_->Destroy();
    frame_ = nullptr;
    EXPECT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
  }
}

}  // namespace
}  // namespace lumivane
