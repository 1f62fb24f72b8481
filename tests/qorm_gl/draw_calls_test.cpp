// The drawing helpers through a recording call table: primitives, vertices, normals and the
// balance of translations and matrix pushes, without a context.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "libQorm/opengl/draw_helpers.h"
#include "libQorm/opengl/gl_calls.h"

namespace qorm::opengl {
namespace {

struct Recording {
  int quads = 0;
  int triangles = 0;
  int lines = 0;
  GLenum mode = 0;
  int vertices = 0;  // in the current Begin/End
  std::vector<Eigen::Vector3d> normals;
  Eigen::Vector3d translation = Eigen::Vector3d::Zero();  // net, outside pushes
  int depth = 0;
  int maxDepth = 0;
  bool badPrimitive = false;
  std::vector<int> colours;
};

Recording* rec = nullptr;

void Begin(GLenum mode) {
  rec->mode = mode;
  rec->vertices = 0;
}
void End() {
  const int n = rec->vertices;
  switch (rec->mode) {
    case GL_QUADS:
      rec->quads += n / 4;
      rec->badPrimitive |= n % 4 != 0;
      break;
    case GL_TRIANGLES:
      rec->triangles += n / 3;
      rec->badPrimitive |= n % 3 != 0;
      break;
    case GL_LINES:
      rec->lines += n / 2;
      rec->badPrimitive |= n % 2 != 0;
      break;
    default:
      rec->badPrimitive = true;
  }
}
void Vertex3d(GLdouble, GLdouble, GLdouble) {
  ++rec->vertices;
}
void Normal3d(GLdouble x, GLdouble y, GLdouble z) {
  rec->normals.emplace_back(x, y, z);
}
void Color3ub(GLubyte r, GLubyte g, GLubyte b) {
  rec->colours.push_back(r << 16 | g << 8 | b);
}
void Translated(GLdouble x, GLdouble y, GLdouble z) {
  if (rec->depth == 0) rec->translation += Eigen::Vector3d(x, y, z);
}
void Rotated(GLdouble, GLdouble, GLdouble, GLdouble) {
  rec->badPrimitive |= rec->depth == 0;
}
void PushMatrix() {
  rec->maxDepth = std::max(rec->maxDepth, ++rec->depth);
}
void PopMatrix() {
  --rec->depth;
}

class DrawCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rec = &recording_;
    previous_ = SetGlCalls(
        {Begin, End, Vertex3d, Normal3d, Color3ub, Translated, Rotated, PushMatrix, PopMatrix});
  }
  void TearDown() override {
    SetGlCalls(previous_);
    rec = nullptr;
  }
  // The model view is back where it was: the outer translations cancel, pushes are popped.
  void ExpectBalanced() const {
    EXPECT_EQ(recording_.depth, 0);
    EXPECT_NEAR(recording_.translation.norm(), 0.0, 1e-12);
    EXPECT_FALSE(recording_.badPrimitive);
  }
  void ExpectFiniteNormals() const {
    for (const Eigen::Vector3d& n : recording_.normals) {
      EXPECT_TRUE(n.allFinite()) << n.transpose();
      EXPECT_TRUE(n.isZero() || std::abs(n.norm() - 1.0) < 1e-12) << n.transpose();
    }
  }
  Recording recording_;
  GlCalls previous_{};
};

TEST_F(DrawCallsTest, CylinderIssuesQuadsAroundAndTwoTriangleCaps) {
  DrawCylinder(12, 1.0, 2.0, 3.0, 4.0, 5.0, 10.0);
  EXPECT_EQ(recording_.quads, 12);
  EXPECT_EQ(recording_.triangles, 24);
  EXPECT_EQ(recording_.normals.size(), 36u);
  ExpectBalanced();
  ExpectFiniteNormals();
}

TEST_F(DrawCallsTest, CylinderWithoutSidesDrawsNothing) {
  DrawCylinder(0, 1.0, 1.0, 1.0, 2.0, 3.0, 10.0);
  DrawCylinder(-3, 1.0, 1.0, 1.0, 2.0, 3.0, 10.0);
  EXPECT_EQ(recording_.quads + recording_.triangles, 0);
  EXPECT_EQ(recording_.translation, Eigen::Vector3d::Zero());
}

// A zero radius collapses a ring to a point: its cap facets have no area and must get the
// normal (0, 0, 0) rather than NaN from normalising a zero vector.
TEST_F(DrawCallsTest, ZeroAreaFacetsGetZeroNormalNotNaN) {
  DrawCylinder(12, 0.0, 1.0, 0.0, 0.0, 0.0, 5.0);
  DrawCone(0.0, 2.0, 1.0, 1.0, 1.0);
  DrawCone(1.0, 0.0, 1.0, 1.0, 1.0);
  ExpectFiniteNormals();
  ExpectBalanced();
  EXPECT_EQ(FacetNormal({1, 1, 1}, {1, 1, 1}, {2, 2, 2}), Eigen::Vector3d::Zero());
  EXPECT_TRUE(FacetNormal({0, 0, 0}, {1, 0, 0}, {1, 1, 0}).isApprox(Eigen::Vector3d(0, 0, 1)));
}

TEST_F(DrawCallsTest, ConeHasTwelveSidesAndTwelveBaseTriangles) {
  DrawCone(1.0, 2.0, 1.0, 2.0, 3.0);
  EXPECT_EQ(recording_.triangles, 24);
  // The side normals point outward and up, the base ones down.
  for (int k = 0; k < 12; ++k) EXPECT_GT(recording_.normals[k].z(), 0.0);
  for (int k = 12; k < 24; ++k) EXPECT_NEAR(recording_.normals[k].z(), -1.0, 1e-12);
  ExpectBalanced();
}

TEST_F(DrawCallsTest, AxesAndCrossDrawThreeAxesAndLeaveBlueCurrent) {
  DrawCross(1.0, 2.0, 3.0, 4.0);
  EXPECT_EQ(recording_.lines, 3);
  EXPECT_TRUE(recording_.colours.empty());
  DrawAxes(1.0, 2.0, 3.0, 4.0);
  EXPECT_EQ(recording_.lines, 9);
  EXPECT_EQ(recording_.colours, (std::vector<int>{0xC00000, 0x00C000, 0x0000C0}));
  ExpectBalanced();
}

TEST_F(DrawCallsTest, AxisArrowsDrawEachPartInsideItsOwnPush) {
  DrawAxisArrows(1.0, 2.0, 3.0, 10.0, 0.5);
  EXPECT_EQ(recording_.quads, 36);
  EXPECT_EQ(recording_.triangles, 3 * 24 + 3 * 24);
  EXPECT_EQ(recording_.maxDepth, 1);
  ExpectBalanced();
  ExpectFiniteNormals();
}

// Window y counts from the top: the bottom-left pixel at depth 0 is the near plane's
// lower-left corner; the top-right pixel at depth 1 is the far plane's upper-right one.
TEST(UnProjectTest, PureFormCountsYFromTheTop) {
  const std::array<int, 4> viewport{0, 0, 200, 100};
  // glOrtho(-100, 100, -50, 50, 1, 11) with the identity model view.
  Eigen::Matrix4d ortho = Eigen::Matrix4d::Identity();
  ortho(0, 0) = 2.0 / 200.0;
  ortho(1, 1) = 2.0 / 100.0;
  ortho(2, 2) = -2.0 / 10.0;
  ortho(2, 3) = -12.0 / 10.0;
  const Eigen::Matrix4d identity = Eigen::Matrix4d::Identity();
  EXPECT_TRUE(UnProject(0, 99, 0, viewport, identity, ortho)
                  .isApprox(Eigen::Vector3d(-100.0, -50.0, -1.0)));
  EXPECT_TRUE(UnProject(200, -1, 1, viewport, identity, ortho)
                  .isApprox(Eigen::Vector3d(100.0, 50.0, -11.0)));
  EXPECT_EQ(UnProject(0, 0, 0, viewport, identity, Eigen::Matrix4d::Zero()),
            Eigen::Vector3d::Zero());
  EXPECT_EQ(UnProject(0, 0, 0, {0, 0, 0, 0}, identity, ortho), Eigen::Vector3d::Zero());
}

}  // namespace
}  // namespace qorm::opengl
