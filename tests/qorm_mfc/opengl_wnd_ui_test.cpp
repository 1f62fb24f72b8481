// The tool preview on a GL canvas: repaints of fixed views, two previews whose contexts must
// not disturb each other, a nested dialog with its own preview, and a screenshot of a tool.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include <algorithm>
#include <array>

#include "libQorm/cnc/stl_object.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/mfc/controls/opengl_wnd.h"
#include "tests/qorm_mfc/ui_test_support.h"

// X11 last: its macros clash with names in Eigen and GoogleTest.
#include <GL/glx.h>

namespace qorm::mfc {
namespace {

constexpr int kSize = 240;

// A dialog holding one preview in the editors' colours, the tool's three parts in their
// presets, the axes on at index 1.
class PreviewDialog : public wxDialog {
 public:
  explicit PreviewDialog(wxWindow* parent, int x = 40)
      : wxDialog(parent, wxID_ANY, "Preview", wxPoint(x, 40), wxDefaultSize) {
    preview = new CxOpenGLWnd(this, wxID_ANY, wxDefaultPosition, wxSize(kSize, kSize));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(preview, 1, wxEXPAND);
    SetSizerAndFit(sizer);
    preview->background_top = 0x808080;
    preview->background_bottom = 0xE1E1E1;
  }
  void ShowTool() {
    ASSERT_TRUE(preview->MakeCurrent());
    preview->ClearMeshes();
    preview->axis_on = 1;
    preview->axis_size_index = 1;
    cnc::Tool tool(10.0, 25.0, 75.0);
    tool.TYPE = 101;
    tool.NECKDIA = 8.0;
    tool.SHOLDERLENGTH = 35.0;
    const std::array<std::array<int, 2>, 3> parts = {{{1, 1}, {2, 5}, {3, 2}}};
    for (const auto& [part, preset] : parts) {
      util::STLObject mesh;
      tool.MakeMesh(mesh, part);
      if (!mesh.facets.empty()) preview->AddMesh(mesh, preset);
    }
    ASSERT_EQ(preview->meshes.size(), 3u) << "tip, neck and shank";
    preview->ViewFit(true);
  }
  CxOpenGLWnd* preview = nullptr;
};

// The centre pixel of the preview's own frame, drawn without a swap and read back.
std::array<GLubyte, 3> CentrePixel(CxOpenGLWnd* preview) {
  std::array<GLubyte, 3> rgb{};
  if (!preview->MakeCurrent()) return rgb;
  const wxSize size = preview->GetClientSize();
  preview->SetupViewingFrustum();
  preview->SetupViewingTransform();
  preview->DrawFrame(size.x, size.y);
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(size.x / 2, size.y / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

bool IsBackground(const std::array<GLubyte, 3>& p) {
  return p[0] == p[1] && p[1] == p[2] && p[0] >= 128 && p[0] <= 225;
}

class PreviewUiTest : public test::UiTest {};

TEST_F(PreviewUiTest, FixedViewsRepaintOnceOrThirtyTimes) {
  auto* dialog = new PreviewDialog(nullptr);
  dialog->Show();
  test::PumpUntil(
      [&] { return dialog->preview->HasContext() && dialog->preview->IsShownOnScreen(); });
  ASSERT_TRUE(dialog->preview->HasContext());
  dialog->ShowTool();
  CxOpenGLWnd* preview = dialog->preview;
  int before = preview->GetRedrawCount();
  preview->ViewFront(false);
  EXPECT_EQ(preview->GetRedrawCount() - before, 1);
  before = preview->GetRedrawCount();
  preview->ViewTop();
  EXPECT_EQ(preview->GetRedrawCount() - before, 30);
  EXPECT_TRUE(preview->helper.rotation.isIdentity(1e-12));
  // Seen from the top the tool is a disc of diameter 10.
  const wxSize client = preview->GetClientSize();
  EXPECT_NEAR(preview->helper.zoom, 0.92 * std::min(client.x, client.y) / 10.0, 1e-6);
  dialog->Destroy();
}

TEST_F(PreviewUiTest, OnlineViewAngleAfterClearKeepsCamera) {
  auto* dialog = new PreviewDialog(nullptr);
  dialog->Show();
  test::PumpUntil(
      [&] { return dialog->preview->HasContext() && dialog->preview->IsShownOnScreen(); });
  CxOpenGLWnd* preview = dialog->preview;
  ASSERT_TRUE(preview->MakeCurrent());
  preview->ClearMeshes();
  const int before = preview->GetRedrawCount();
  preview->ViewAngle(0, 90, 0, math::Point3(0, 0, 0));
  EXPECT_EQ(preview->GetRedrawCount(), before) << "no repaint";
  dialog->ShowTool();
  // The tool's length (model Z) now runs left to right.
  const math::BoundsBox turned = preview->GetBoundsBoxProjection();
  EXPECT_NEAR(turned.max.x() - turned.min.x(), 75.0, 1e-9);
  preview->ClearMeshes();
  EXPECT_FALSE(preview->bounds.IsValid());
  EXPECT_FALSE(preview->helper.rotation.isIdentity()) << "clearing keeps the view";
  dialog->Destroy();
}

TEST_F(PreviewUiTest, DestroyingOnePreviewLeavesTheOthersPicture) {
  auto* first = new PreviewDialog(nullptr, 40);
  auto* second = new PreviewDialog(nullptr, 400);
  first->Show();
  second->Show();
  test::PumpUntil(
      [&] { return first->preview->IsShownOnScreen() && second->preview->IsShownOnScreen(); });
  first->ShowTool();
  second->ShowTool();
  const std::array<GLubyte, 3> before = CentrePixel(first->preview);
  ASSERT_FALSE(IsBackground(before)) << "the tool covers the centre";
  ASSERT_TRUE(second->preview->MakeCurrent());
  ASSERT_NE(second->preview->display_list, 0u);
  // The first preview's list is current-context state: destroy the second while its own
  // context is current, then let the first draw again.
  ASSERT_TRUE(first->preview->MakeCurrent());
  second->Destroy();
  test::PumpUntil([gone = second] { return test::Deleted(gone); });
  EXPECT_EQ(CentrePixel(first->preview), before);
  EXPECT_TRUE(glIsList(first->preview->display_list));
  first->Destroy();
}

TEST_F(PreviewUiTest, NestedDialogLeavesTheOuterContextCurrent) {
  auto* outer = new PreviewDialog(nullptr, 40);
  outer->Show();
  test::PumpUntil(
      [&] { return outer->preview->HasContext() && outer->preview->IsShownOnScreen(); });
  outer->ShowTool();
  const std::array<GLubyte, 3> before = CentrePixel(outer->preview);
  ASSERT_TRUE(outer->preview->MakeCurrent());
  const GLXContext outer_context = glXGetCurrentContext();
  GLXContext nested_context = nullptr;
  {
    opengl::OpenGLContextSaver saver(&outer->preview->helper);
    PreviewDialog nested(outer, 400);
    test::WhenModalShown([&nested, &nested_context](wxDialog*) {
      test::PumpUntil(
          [&] { return nested.preview->HasContext() && nested.preview->IsShownOnScreen(); });
      nested.ShowTool();
      nested_context = glXGetCurrentContext();
      nested.EndModal(wxID_OK);
    });
    nested.ShowModal();
  }
  ASSERT_NE(nested_context, nullptr);
  EXPECT_NE(nested_context, outer_context);
  // The saver made the outer context current again; its first redraw draws with it.
  EXPECT_EQ(glXGetCurrentContext(), outer_context);
  EXPECT_EQ(CentrePixel(outer->preview), before);
  outer->Destroy();
}

TEST_F(PreviewUiTest, ScreenshotOfAToolWithAxes) {
  auto* dialog = new PreviewDialog(nullptr);
  dialog->Show();
  test::PumpUntil(
      [&] { return dialog->preview->HasContext() && dialog->preview->IsShownOnScreen(); });
  dialog->ShowTool();
  dialog->preview->ViewIsome();
  test::PumpUntilShown(dialog->preview);
  const std::filesystem::path file = test::ShotDir() / "tool_preview.png";
  EXPECT_TRUE(test::SaveScreenshot(dialog->preview, file)) << file;
  const double brightness = test::MeanBrightness(file);
  EXPECT_GT(brightness, 100.0) << "the gradient shows";
  dialog->Destroy();
}

}  // namespace
}  // namespace qorm::mfc
