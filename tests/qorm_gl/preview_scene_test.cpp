// The preview scene in a real GLX context: the gradient, the fitted model, back faces as lines
// once culling is off and the list recompiled, and the camera's matrices against GL's own.
#include "libQorm/opengl/preview_scene.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "libQorm/cnc/stl_object.h"
#include "tests/qorm_gl/glx_window.h"

namespace qorm::opengl {
namespace {

using math::Point3;

// The window is square, so the longer side of a model seen from the top is the limiting one.
constexpr int kSize = 200;

// The closed box [0, sx] × [0, sy] × [0, sz] with outward normals.
util::STLObject BoxMesh(double sx, double sy, double sz) {
  util::STLObject mesh;
  // The bits of the corner number choose the coordinates: bit 0 for x, bit 1 for y, bit 2 for z.
  // Corner 5 is binary 101 and gives (sx, 0, sz).
  const auto v = [&](int i) {
    return Point3((i & 1) * sx, ((i >> 1) & 1) * sy, ((i >> 2) & 1) * sz);
  };
  // Each face runs counter-clockwise seen from outside. {4, 5, 7, 6} goes round the top as (0, 0),
  // (sx, 0), (sx, sy), (0, sy), so it faces +z. Reversing an order would turn that face into a
  // back face.
  const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& q : quads) {
    // Both triangles share the diagonal from q[0] to q[2] and keep the winding of the face, which
    // makes 12 facets in all.
    mesh.OnFacet(util::STLFacet(v(q[0]), v(q[1]), v(q[2])));
    mesh.OnFacet(util::STLFacet(v(q[0]), v(q[2]), v(q[3])));
  }
  return mesh;
}

std::array<GLubyte, 3> Pixel(int x, int y) {
  std::array<GLubyte, 3> rgb{};
  // Reads the back buffer, where the frame has just been drawn. Rows count from the bottom, so y =
  // kSize - 1 is the top of the picture.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

// A pixel in neither gradient colour: a line or a facet.
bool IsDrawn(int x, int y) {
  const std::array<GLubyte, 3> p = Pixel(x, y);
  // The expected background in row y, from 225 at the bottom to 128 at the top. Row 100 gives 128
  // + 97 × 99 / 199 = 176 in integer division. The margin of 6 absorbs rounding and dithering.
  const int grey = 128 + (225 - 128) * (kSize - 1 - y) / (kSize - 1);
  return std::abs(p[0] - grey) > 6 || std::abs(p[1] - grey) > 6 || std::abs(p[2] - grey) > 6;
}

class PreviewSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The context has to be current before InitContext, which sets GL state.
    ASSERT_TRUE(MakeGlxWindowCurrent(kSize, kSize)) << "no GL window";
    scene_.background_top = 0x808080;     // 128 grey
    scene_.background_bottom = 0xE1E1E1;  // 225 grey
    scene_.InitContext();
    scene_.helper.viewport = {kSize, kSize};
  }
  void TearDown() override { scene_.ClearMeshes(); }
  // Call after AddMesh, which sets the bounds. The camera is fitted first because the frustum and
  // the transform are made from its zoom and centre.
  void Fit() {
    scene_.helper.Fit(scene_.bounds);
    scene_.SetupViewingFrustum();
    scene_.SetupViewingTransform();
  }
  PreviewScene scene_;
};

TEST_F(PreviewSceneTest, GradientFromTopToBottomColour) {
  scene_.DrawFrame(kSize, kSize);
  glFinish();
  // Both outer columns are checked, so the gradient must span the full width and not vary with x.
  for (int x : {0, kSize - 1}) {
    EXPECT_NEAR(Pixel(x, kSize - 1)[0], 128, 2) << "top, x " << x;
    EXPECT_NEAR(Pixel(x, 0)[0], 225, 2) << "bottom, x " << x;
  }
  EXPECT_NEAR(Pixel(kSize / 2, kSize / 2)[1], (128 + 225) / 2, 3);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PreviewSceneTest, FittedModelFills92PercentOfTheLimitingSide) {
  scene_.AddMesh(BoxMesh(10, 100, 5), 2);
  Fit();
  EXPECT_NEAR(scene_.helper.zoom, 1.84, 1e-9);
  scene_.DrawFrame(kSize, kSize);
  glFinish();
  int rows = 0;
  // The model is 10 × 1.84, about 18 pixels wide and centred, so the middle column crosses it from
  // end to end.
  for (int y = 0; y < kSize; ++y) rows += IsDrawn(kSize / 2, y) ? 1 : 0;
  // 0.92 × 200 is 184 rows; the margin allows one row at each end.
  EXPECT_NEAR(rows, 0.92 * kSize, 2.0);
  // Drawing the frame has compiled the model into a list.
  EXPECT_NE(scene_.display_list, 0u);
}

TEST_F(PreviewSceneTest, BackFacesShowAsLinesOnlyAfterTheListIsRebuilt) {
  // One triangle seen from behind: its front faces away from the viewer.
  util::STLObject back;
  // Seen from +z these corners run clockwise, so the front faces -z, away from the top view.
  back.OnFacet(util::STLFacet(Point3(0, 0, 0), Point3(0, 100, 0), Point3(100, 0, 0)));
  scene_.AddMesh(back, 1);
  Fit();
  // The fit puts the model's origin at pixel 8 with 1.84 pixels per unit. Pixel 66 is therefore
  // about 31.5 units along both axes, and 31.5 + 31.5 is below 100, inside the slanted edge.
  const int inside = kSize / 3;  // inside the triangle, away from its edges
  scene_.DrawFrame(kSize, kSize);
  EXPECT_FALSE(IsDrawn(inside, inside));
  EXPECT_FALSE(IsDrawn(kSize / 2, 12)) << "culled: no edge either";

  // The flag takes effect when the list is compiled, so changing it alone does not alter the next
  // frame.
  scene_.culling = 0;
  scene_.DrawFrame(kSize, kSize);
  EXPECT_FALSE(IsDrawn(kSize / 2, 12)) << "the compiled list keeps culling";

  // Clearing the meshes drops the compiled list, so the next frame builds a new one with culling
  // off.
  scene_.ClearMeshes();
  scene_.AddMesh(back, 1);
  Fit();
  scene_.DrawFrame(kSize, kSize);
  glFinish();
  EXPECT_FALSE(IsDrawn(inside, inside)) << "a back face is not filled";
  int edge = 0;
  // Here `y` runs along the columns. The bottom edge falls at 100 - 50 × 1.84 = 8, the border
  // between rows 7 and 8, so a line in either one counts.
  for (int y = 0; y < kSize; ++y) edge += IsDrawn(y, 8) || IsDrawn(y, 7) ? 1 : 0;
  EXPECT_GT(edge, kSize / 2) << "its bottom edge is drawn as a line";
}

TEST_F(PreviewSceneTest, NewContextGetsDepthTestAndTheEyeFixedLight) {
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  GLint depthFunc = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  EXPECT_EQ(depthFunc, GL_LEQUAL);
  std::array<GLfloat, 4> v{};
  glGetLightfv(GL_LIGHT0, GL_POSITION, v.data());  // eye coordinates: applied at identity
  // A fourth component of 0 makes this a directional light, shining from the viewer's side along
  // z.
  EXPECT_EQ(v, (std::array<GLfloat, 4>{0, 0, 1, 0}));
  glGetLightfv(GL_LIGHT0, GL_SPECULAR, v.data());
  EXPECT_EQ(v, (std::array<GLfloat, 4>{1, 1, 1, 1}));
  glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, v.data());
  // 180 is GL's value for a light without a cone. This query and the next write a single number,
  // so only v[0] is read.
  EXPECT_EQ(v[0], 180.0f);
  glGetLightfv(GL_LIGHT0, GL_CONSTANT_ATTENUATION, v.data());
  EXPECT_EQ(v[0], 1.0f);
}

TEST_F(PreviewSceneTest, MeshWithoutFacetsAddsARecordAndLeavesTheBounds) {
  scene_.AddMesh(BoxMesh(1, 2, 3), 5);
  const math::BoundsBox before = scene_.bounds;
  scene_.AddMesh(util::STLObject(), 1);
  // The empty mesh still gets its record, so the index of a mesh matches the order in which it was
  // added.
  ASSERT_EQ(scene_.meshes.size(), 2u);
  EXPECT_TRUE(scene_.meshes[1].vertices.empty());
  EXPECT_EQ(scene_.bounds.min, before.min);
  EXPECT_EQ(scene_.bounds.max, before.max);
  // 12 facets × 3 corners × 3 coordinates; the normals are stored per corner too and have the same
  // count.
  EXPECT_EQ(scene_.meshes[0].vertices.size(), 12u * 9u);
  EXPECT_EQ(scene_.meshes[0].normals.size(), 12u * 9u);
}

TEST_F(PreviewSceneTest, CameraMatricesMatchGlOrthoGluLookAtAndGlRotate) {
  PreviewCamera camera;
  camera.viewport = {300, 170};
  camera.zoom = 2.5;
  camera.centre = Point3(3, -4, 7);
  camera.rotation = PreviewCamera::AngleMatrix(20, -35, 50, Point3(1, 2, 3));
  const double a = 40.0;
  // GL keeps its matrices in single precision.
  std::array<double, 16> gl{};

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Half the viewport over the zoom: 150 / 2.5 = 60 units to each side and 85 / 2.5 = 34 up and
  // down. The depth range is 7.5 extents either way, here ±300.
  glOrtho(-150 / 2.5, 150 / 2.5, -85 / 2.5, 85 / 2.5, -7.5 * a, 7.5 * a);
  glGetDoublev(GL_PROJECTION_MATRIX, gl.data());
  EXPECT_TRUE(Eigen::Map<Eigen::Matrix4d>(gl.data()).isApprox(camera.Projection(a), 1e-6));

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The eye sits 1.5 extents, here 60 units, from the centre along +z and looks back down at it.
  gluLookAt(3, -4, 7 + 1.5 * a, 3, -4, 7, 0, 1, 0);
  // GL multiplies on the right, so the last call acts on a point first: move the centre (1, 2, 3)
  // to the origin, turn about y, then x, then z, and move back. Another order of the three turns
  // would give a different matrix.
  glTranslated(1, 2, 3);
  glRotated(50, 0, 0, 1);
  glRotated(20, 1, 0, 0);
  glRotated(-35, 0, 1, 0);
  glTranslated(-1, -2, -3);
  glGetDoublev(GL_MODELVIEW_MATRIX, gl.data());
  EXPECT_TRUE(Eigen::Map<Eigen::Matrix4d>(gl.data()).isApprox(camera.ModelView(a), 1e-6));
}

TEST(MaterialPreset, PresetsAndAlpha) {
  struct Case {
    int preset;
    float ambient;
    float diffuse;
    float specular;
    float shininess;
  };
  const Case cases[] = {
      {1, 0.24725f, 0.75164f, 0.628281f, 15.0f},
      {2, 0.19225f, 0.60754f, 0.808273f, 10.0f},
      {5, 0.1f, 0.4f, 0.674597f, 20.0f},
  };
  for (const Case& c : cases) {
    MaterialRecord m;
    // The last argument is the alpha, which goes into the fourth component of the ambient, diffuse
    // and specular colours.
    SetMaterialPreset(m, c.preset, 0.5f);
    // Exact comparison works because the presets are stored constants and are not computed.
    EXPECT_EQ(m.ambient[0], c.ambient) << c.preset;
    EXPECT_EQ(m.diffuse[0], c.diffuse) << c.preset;
    EXPECT_EQ(m.specular[0], c.specular) << c.preset;
    EXPECT_EQ(m.shininess, c.shininess) << c.preset;
    EXPECT_EQ(m.ambient[3], 0.5f);
    EXPECT_EQ(m.diffuse[3], 0.5f);
    EXPECT_EQ(m.specular[3], 0.5f);
  }
  MaterialRecord gold;
  SetMaterialPreset(gold, 1, 1.0f);
  EXPECT_EQ(gold.diffuse[1], 0.60648f);
  EXPECT_EQ(gold.specular[2], 0.366065f);
  MaterialRecord other;
  // A number without a preset of its own still gives a usable colour, with equal red, green and
  // blue.
  SetMaterialPreset(other, 7, 1.0f);
  EXPECT_EQ(other.diffuse[0], other.diffuse[1]) << "a neutral grey";
  EXPECT_EQ(other.diffuse[1], other.diffuse[2]);
}

}  // namespace
}  // namespace qorm::opengl
