// Picking in a real GL context (Mesa on the virtual display) over the renderers' own lists:
// the nearer of two models and, turned round, the other; hidden paths; the kind mask; many
// paths under the pointer (a selection-buffer overflow); a selected path's outline.
#include "Lumivane/render/scene_picking.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>
#include <numbers>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/view/view_camera.h"
#include "Lumivane/render/scene_renderer.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/qorm_gl/glx_window.h"

namespace lumivane {
namespace {

using namespace lumivane::test;
using qorm::math::Point3;

constexpr int kSide = 300;
constexpr int kMiddle = kSide / 2;

// A square of two facets over [−1, 1]² at height z.
ModelObject Square(const std::wstring& uuID, float z) {
  return test::SquareModel(uuID, 1.0f, z);
}

// A two-point path through the origin at `angle` radians in the plane z.
PathObject Segment(const std::wstring& uuID, double angle, double z) {
  PathObject path = MakePath(uuID, 2);
  path.points[0].position = Point3(-std::cos(angle), -std::sin(angle), z);
  path.points[1].position = Point3(std::cos(angle), std::sin(angle), z);
  path.CalcBoundsBox();
  return path;
}

class ScenePickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qorm::opengl::MakeGlxWindowCurrent(kSide, kSide)) GTEST_SKIP() << "no GLX display";
    camera_.SetScale(50.0);
    state_.scale = camera_.Scale();
    state_.width = kSide;
    state_.height = kSide;
  }
  void TearDown() override {
    lists_.DeleteAllLists();
    renderer_.FreeModelGeometryLists();
  }
  std::optional<std::wstring> Object(int x = kMiddle, int y = kMiddle) {
    return PickObject(renderer_, &doc_, state_, camera_, x, y);
  }
  // The lists are compiled on the first pick; a change of the scene needs them again.
  void SceneChanged() {
    doc_.CalcBoundsBox();
    lists_.DeleteAllLists();
  }

  CLumivaneDoc doc_;
  ViewCamera camera_;
  SceneViewState state_;
  ViewLists lists_{[](unsigned name) { glDeleteLists(name, 1); }};
  SceneRenderer renderer_{lists_};
};

TEST_F(ScenePickingTest, NearerModelWinsAndTurningRoundPicksTheOther) {
  doc_.AppendModel(Square(L"LOW", 0.0f));
  doc_.AppendModel(Square(L"HIGH", 5.0f));
  SceneChanged();
  EXPECT_EQ(Object(), L"HIGH");
  Eigen::Matrix4d turned = Eigen::Matrix4d::Identity();
  turned.topLeftCorner<3, 3>() =
      Eigen::AngleAxisd(std::numbers::pi, Eigen::Vector3d::UnitY()).toRotationMatrix();
  camera_.SetRotation(turned);
  EXPECT_EQ(Object(), L"LOW");
  // Off the squares: nothing.
  EXPECT_FALSE(Object(5, 5));
  EXPECT_FALSE(PickObject(renderer_, nullptr, state_, camera_, kMiddle, kMiddle));
}

TEST_F(ScenePickingTest, HiddenPathIsNeverPicked) {
  doc_.AppendModel(Square(L"MODEL", 0.0f));
  doc_.AppendPath(Segment(L"PATH", 0.3, 2.0));
  doc_.RebuildObjectTree();
  SceneChanged();
  EXPECT_EQ(Object(), L"PATH");
  ASSERT_TRUE(doc_.SetItemChecked(L"PATH", 0));
  lists_.DeletePathLists();
  EXPECT_EQ(Object(), L"MODEL");
}

// A selected path is drawn again as an outline inside the pick pass, with no name: the
// nameless records change neither the pick on the line nor the one beside it.
TEST_F(ScenePickingTest, SelectedPathsOutlineLeavesThePicksUnchanged) {
  doc_.AppendModel(Square(L"MODEL", 0.0f));
  doc_.AppendPath(Segment(L"PATH", 0.3, 2.0));
  doc_.RebuildObjectTree();
  SceneChanged();
  // 30 pixels below the middle lies on the model, about 29 pixels from the line.
  const int beside = kMiddle + 30;
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "selected" : "not selected");
    state_.selected.clear();
    if (selected) state_.selected.insert(L"PATH");
    EXPECT_EQ(Object(), L"PATH");
    EXPECT_EQ(Object(kMiddle, beside), L"MODEL");
    EXPECT_FALSE(Object(5, 5));
  }
}

TEST_F(ScenePickingTest, ManyPathsUnderThePointerStillGiveAPick) {
  for (int i = 0; i < 40; ++i) {
    doc_.AppendPath(Segment(L"P" + std::to_wstring(i), i * std::numbers::pi / 40, 1.0 + i * 0.01));
  }
  SceneChanged();
  const auto picked = Object();
  ASSERT_TRUE(picked);
  // The nearest to the eye lies highest.
  EXPECT_EQ(*picked, L"P39");
}

TEST_F(ScenePickingTest, KindMaskLimitsEntityPicks) {
  ShapePoint point(0.0, 0.0, 0.0);
  doc_.AppendShape(MakeLayer(L"L", {point, Arc({-0.5, 0.0, 0.0}, {0.0, 0.5, 0.0}, {0.5, 0.0, 0.0}),
                                    Line({1.0, -1.0, 0.0}, {1.0, 1.0, 0.0})}));
  doc_.RenumberShapeEntities();
  SceneChanged();
  const auto entity = [&](int x, int y, int mask) {
    return PickShapeEntity(renderer_, &doc_, state_, camera_, x, y, mask);
  };
  // The point at the origin, the arc's top 25 pixels above it, the line 50 pixels right.
  EXPECT_FALSE(entity(kMiddle, kMiddle, kShapeLine));
  EXPECT_EQ(entity(kMiddle, kMiddle, kShapePoint), CLumivaneDoc::kFirstPickId);
  EXPECT_FALSE(entity(kMiddle, kMiddle - 25, kShapeLine | kShapePoint));
  EXPECT_EQ(entity(kMiddle, kMiddle - 25, kShapeArc), CLumivaneDoc::kFirstPickId + 1);
  EXPECT_EQ(entity(kMiddle + 50, kMiddle, kShapeLine), CLumivaneDoc::kFirstPickId + 2);
  EXPECT_FALSE(entity(kMiddle + 50, kMiddle, kShapeArc | kShapePoint | kShapeText));
}

}  // namespace
}  // namespace lumivane
