/*
 * Checks that a model's facets, bounds, outlines and drawing arrays stay in step when the model is
 * moved, turned, scaled, copied or cleared. The mesh tests start from a tessellated box, change
 * it, and judge the result by its signed volume, closedness and bounds, or by comparing its arrays
 * with a fresh build from the same facets. The parameter test builds no mesh: it changes only the
 * stored values of a box and a sphere.
 */
#include "Lumivane/scene/model_object.h"

#include <gtest/gtest.h>

#include "tests/lumivane_scene/mesh_checks.h"
#include "tests/lumivane_scene/scene_test_util.h"

namespace {

using lumivane::ModelObject;
using qorm::math::Point3;
using qorm::math::Size3;

struct MirrorCase {
  const char* name;
  Size3 factors;
};

// An odd number of negative factors turns the box inside out unless the vertex order is reversed
// too. The third row has three of them and a product of -1, so its volume stays the same while its
// winding must flip.
const MirrorCase kMirrors[] = {
    {"mirror_z", {1, 1, -1}},
    {"mirror_x_stretch_y", {-1, 3, 1}},
    {"mirror_xyz", {-2, -1, -0.5}},
    {"non_uniform_no_mirror", {2, 0.5, 4}},
};

class ModelScale : public ::testing::TestWithParam<MirrorCase> {};

// A scale used to leave normals as they were, so a mirror gave inverted faces.
TEST_P(ModelScale, MirrorKeepsFacesOutwardAndNormalsTrue) {
  ModelObject m = TessellatedBox(10, 20, 5, 2);
  const double volume = MeshVolume(m.facets);
  const Size3& f = GetParam().factors;
  m.Scale(Point3(1, 2, 3), f);
  ExpectClosedMesh(m.facets);
  // The volume is signed, so this also catches reversed faces: with factors -1, 3, 1 it must be +3
  // times the old one, where facets left in their old order give -3 times.
  EXPECT_NEAR(MeshVolume(m.facets), volume * std::abs(f.x * f.y * f.z), 1e-3 * volume);
  EXPECT_EQ(m.normals()[0], m.facets[0].normal[0]);  // drawing arrays rebuilt
}

INSTANTIATE_TEST_SUITE_P(Model, ModelScale, ::testing::ValuesIn(kMirrors), CaseName<MirrorCase>);

// Arrays built on first use must follow every change of the facets, never stay as they were
// when first asked for.
TEST(ModelDrawArrays, AfterEachChangeEqualAFreshBuild) {
  ModelObject m = TessellatedBox(10, 20, 5, 2);
  // Reading the arrays here makes them exist before the first change; otherwise the move could not
  // leave stale ones behind. Each facet gives 3 vertices of 3 floats.
  ASSERT_EQ(m.vertices().size(), m.facets.size() * 9);
  const auto expectFresh = [&m](const char* step) {
    ModelObject fresh;
    fresh.facets = m.facets;
    fresh.BuildVertexArrays();
    EXPECT_EQ(m.vertices(), fresh.vertices()) << step;
    EXPECT_EQ(m.normals(), fresh.normals()) << step;
    EXPECT_EQ(m.vertices()[0], m.facets[0].vertex[0][0]) << step;
  };
  m.Move(Size3(1, 2, 3));
  expectFresh("move");
  m.Rotate(Point3(1, 1, 1), Size3(10, 20, 30));
  expectFresh("rotate");
  m.Scale(Point3(0, 0, 0), Size3(2, -1, 0.5));
  expectFresh("scale");
  const ModelObject copied = m;
  EXPECT_EQ(copied.vertices(), m.vertices());
  m.ClearMesh();
  EXPECT_TRUE(m.vertices().empty() && m.normals().empty());
}

TEST(ModelParameters, ScaleRotateMoveFollowTheRules) {
  ModelObject box;
  box.type = lumivane::kModelBox;
  box.box.Radius = 2;
  box.box.Size = {10, 10};
  box.box.Point = {1, 1, 1};
  box.ScaleParameters(Point3(1, 1, 1), Size3(2, 4, 1));
  EXPECT_EQ(box.box.Radius, 6);  // (2 + 4) / 2 = 3 times
  EXPECT_EQ(box.box.Size.y, 40);

  ModelObject sphere;
  sphere.type = lumivane::kModelSphere;
  sphere.sphere.PCD = 10;
  sphere.ScaleParameters(Point3(), Size3(2, 2, 1));
  EXPECT_EQ(sphere.sphere.PCD, 10);  // only the Z factor applies
  sphere.RotateParameters(Point3(), Size3(0, 0, 90));
  sphere.MoveParameters(Size3(1, 2, 3));
  EXPECT_NEAR(sphere.sphere.Point.x, 1, 1e-12);

  box.RotateParameters(Point3(1, 1, 1), Size3(10, 0, 5));
  EXPECT_EQ(box.box.Angle.x, 10);
  EXPECT_EQ(box.box.Angle.z, 5);
}

TEST(ModelObject, MoveShiftsBoundsAndCopiesAreIndependent) {
  ModelObject a = TessellatedBox(100, 50, 10, 0);
  ModelObject b = a;
  b.Move(Size3(1, 2, 3));
  // -50 + 1 and 10 + 3: whole numbers this small are exact in floating point, so no tolerance is
  // needed.
  EXPECT_EQ(b.bounds.min.x(), -49);
  EXPECT_EQ(b.bounds.max.z(), 13);
  EXPECT_EQ(a.bounds.min.x(), -50);
  EXPECT_EQ(a.facets[0].vertex[0][2] + 3, b.facets[0].vertex[0][2]);
  EXPECT_EQ(a.outlines[0][0].first.z() + 3, b.outlines[0][0].first.z());
}

TEST(ModelObject, RotateRecomputesNormalsAndBounds) {
  ModelObject m = TessellatedBox(100, 50, 10, 0);
  m.Rotate(Point3(0, 0, 0), Size3(0, 0, 90));
  // The quarter turn brings the half width 25 onto x and the half length 50 onto y.
  EXPECT_NEAR(m.bounds.min.x(), -25, 1e-4);
  EXPECT_NEAR(m.bounds.max.y(), 50, 1e-4);
  ExpectClosedMesh(m.facets);
  EXPECT_GT(MeshVolume(m.facets), 0);
}

}  // namespace
