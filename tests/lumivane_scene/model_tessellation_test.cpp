/*
 * Builds meshes from box, cylinder, sphere and triangle parameters and checks them against
 * geometry worked out by hand. Small Make functions fill a model, BuildParametricModelFacets turns
 * it into facets, and the mesh helpers measure the result. One table holds solids with known
 * volumes, each built tilted and off the origin; another holds parameters that must be refused
 * with an empty mesh. Single tests between them pin down anchoring, rotation, facet counts and
 * negative heights.
 */
#include "Lumivane/scene/model_tessellation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/lumivane_scene/mesh_checks.h"
#include "tests/lumivane_scene/scene_test_util.h"

namespace {

using lumivane::ModelObject;
constexpr double kPi = std::numbers::pi;

// Form 0 is a box whose corners are rounded by r, or left sharp when r is 0. Form 1 is a slot with
// semicircular ends, whose expected volumes depend on the two sizes and the height but not on r.
ModelObject MakeBox(int form, double sx, double sy, double h, double r) {
  ModelObject m;
  m.type = lumivane::kModelBox;
  m.box.Type = form;
  m.box.Size = {sx, sy};
  m.box.Height = h;
  m.box.Radius = r;
  return m;
}

ModelObject MakeCylinder(double bx, double by, double ux, double uy, double h) {
  ModelObject m;
  m.type = lumivane::kModelCylinder;
  m.cylinder.Size_bottom = {bx, by};
  m.cylinder.Size_upper = {ux, uy};
  m.cylinder.Height = h;
  return m;
}

ModelObject MakeSphere(int form, double pcd) {
  ModelObject m;
  m.type = lumivane::kModelSphere;
  m.sphere.Type = form;
  m.sphere.PCD = pcd;
  return m;
}

ModelObject MakeTriangle(int form, double sx, double sy, double h) {
  ModelObject m;
  m.type = lumivane::kModelTriangle;
  m.triangle.Type = form;
  m.triangle.Size = {sx, sy};
  m.triangle.Height = h;
  return m;
}

// The volume of a solid whose elliptic section's semi-axes change linearly with height.
double EllipticFrustum(double bx, double by, double ux, double uy, double h) {
  // The section at fraction t of the height has semi-axes a + da·t and b + db·t; integrating their
  // product over t from 0 to 1 gives the three terms below. For a circle of diameter 20 closing to
  // a point, 100 - 100 + 33.3 leaves a third of the full cylinder, as a cone should.
  const double a = bx / 2, b = by / 2, da = ux / 2 - a, db = uy / 2 - b;
  return kPi * std::abs(h) * (a * b + (a * db + b * da) / 2 + da * db / 3);
}

struct SolidCase {
  const char* name;
  ModelObject model;
  double volume;  // analytic
  double tolerance;
  // How far inside the true surface a facet may lie, in tolerances: the chords keep within
  // one, a sphere facet spans chords in two directions and its middle lies within about two.
  double depth = 1.0;
};

// Four rounded corners together lose (4 - pi)·r² of the section: 40 by 30 with radius 5 leaves
// about 1178.5, or 11785 at height 10. A slot of 60 by 20 is a 40 by 20 rectangle plus a full
// circle of radius 10. Negative heights expect the same positive volume as their absolute value.
const SolidCase kSolids[] = {
    {"box", MakeBox(0, 100, 50, 10, 0), 100 * 50 * 10, 0.02},
    {"rounded_box", MakeBox(0, 40, 30, 10, 5), (40 * 30 - (4 - kPi) * 25) * 10, 0.02},
    {"rounded_box_full_radius", MakeBox(0, 20, 30, 5, 10), (20 * 30 - (4 - kPi) * 100) * 5, 0.02},
    {"rounded_box_negative_height", MakeBox(0, 40, 30, -10, 5), (40 * 30 - (4 - kPi) * 25) * 10,
     0.02},
    {"slot", MakeBox(1, 60, 20, 8, 0), (40 * 20 + kPi * 100) * 8, 0.02},
    {"slot_coarse", MakeBox(1, 60, 20, 8, 0), (40 * 20 + kPi * 100) * 8, 1.5},
    {"cylinder", MakeCylinder(20, 20, 20, 20, 30), EllipticFrustum(20, 20, 20, 20, 30), 0.02},
    {"tapered_elliptic_cylinder", MakeCylinder(30, 20, 10, 16, 25),
     EllipticFrustum(30, 20, 10, 16, 25), 0.02},
    {"cylinder_negative_height", MakeCylinder(20, 20, 10, 10, -20),
     EllipticFrustum(20, 20, 10, 10, 20), 0.02},
    {"cylinder_to_a_point", MakeCylinder(20, 20, 0, 0, 20), EllipticFrustum(20, 20, 0, 0, 20),
     0.02},
    {"sphere", MakeSphere(0, 10), 4.0 / 3 * kPi * 125, 0.02, 2.0},
    {"upper_half_sphere", MakeSphere(1, 10), 2.0 / 3 * kPi * 125, 0.02, 2.0},
    {"lower_half_sphere", MakeSphere(2, 30), 2.0 / 3 * kPi * 3375, 0.1, 2.0},
    {"cone", MakeTriangle(0, 20, 10, 15), kPi * 10 * 5 * 15 / 3, 0.02},
    {"pyramid", MakeTriangle(1, 20, 10, 15), 20 * 10 * 15 / 3.0, 0.02},
    {"pyramid_negative_height", MakeTriangle(1, 20, 10, -15), 20 * 10 * 15 / 3.0, 0.02},
};

class ParametricSolid : public ::testing::TestWithParam<SolidCase> {};

TEST_P(ParametricSolid, ClosedOutwardWithTheAnalyticVolume) {
  const SolidCase& c = GetParam();
  // The table entry is shared and const, so the build works on a copy.
  ModelObject m = c.model;
  // Setting the angles of all three kinds is harmless: the model's type decides which one is used.
  // Turning and shifting leave the volume as it was, so the table needs no tilted values.
  m.box.Angle = m.cylinder.Angle = m.triangle.Angle = {20, -35, 50};
  const qorm::math::Size3 point(5, -7, 11);
  *m.PointParameter() = point;
  lumivane::ViewerSettings settings;
  settings.ModelingToleranceArc = c.tolerance;
  ASSERT_TRUE(lumivane::BuildParametricModelFacets(m, settings));
  ExpectClosedMesh(m.facets);
  // Every point of the mesh lies within `depth` tolerances inside the true surface.
  const double volume = MeshVolume(m.facets);
  // Facets facing inward give a negative volume.
  EXPECT_GT(volume, 0);
  // The allowed error is a layer over the whole surface as thick as the permitted depth, plus a
  // thousandth of the volume. The plain box has an area of 13000, so it may differ by 260 + 50
  // from 50000.
  EXPECT_NEAR(volume, c.volume, MeshArea(m.facets) * c.tolerance * c.depth + 1e-3 * c.volume);
  EXPECT_EQ(m.vertices().size(), m.facets.size() * 9);
  // The build must apply the point and angles to the mesh without altering the parameters, or
  // building the same model again would place it differently.
  EXPECT_TRUE(m.PointParameter()->EqualsExactly(point));
  if (m.AngleParameter()) {
    EXPECT_TRUE(m.AngleParameter()->EqualsExactly({20, -35, 50}));
  }
  // Although tilted, the solid must rest with its lowest point at the height of its point
  // parameter, here 11. Spheres are left out of this check.
  if (m.type != lumivane::kModelSphere) {
    EXPECT_NEAR(m.bounds.min.z(), point.z, 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Model, ParametricSolid, ::testing::ValuesIn(kSolids), CaseName<SolidCase>);

TEST(ParametricBox, BoundsFollowTheAnchor) {
  ModelObject m = MakeBox(0, 100, 50, 10, 0);
  ASSERT_TRUE(lumivane::BuildParametricModelFacets(m, {}));
  // Six flat faces of two triangles each; sharp corners add no facets.
  EXPECT_EQ(m.facets.size(), 12U);
  ASSERT_EQ(m.cornerOutlines.size(), 1U);
  EXPECT_EQ(m.cornerOutlines[0].size(), 5U);
  EXPECT_EQ(m.bounds.min.x(), -50);
  EXPECT_EQ(m.bounds.max.y(), 25);
  EXPECT_EQ(m.bounds.max.z(), 10);
  // With this base the low x and y corner sits at the origin instead of the centre. The minimum
  // going from -50 to 0 also shows that a second build replaces the old bounds rather than
  // extending them.
  m.box.Base = 7;
  ASSERT_TRUE(lumivane::BuildParametricModelFacets(m, {}));
  EXPECT_EQ(m.bounds.min.x(), 0);
  EXPECT_EQ(m.bounds.max.x(), 100);
  EXPECT_EQ(m.bounds.min.y(), 0);
  EXPECT_EQ(m.bounds.max.y(), 50);
}

TEST(ParametricBox, TurnedOnceByItsAngles) {
  ModelObject m = MakeBox(0, 40, 20, 10, 0);
  m.box.Angle = {0, 0, 90};
  ASSERT_TRUE(lumivane::BuildParametricModelFacets(m, {}));
  // Applying the 90 degrees twice would make 180 and leave x at 40.
  EXPECT_NEAR(m.bounds.GetSize().x, 20, 1e-4);
  EXPECT_NEAR(m.bounds.GetSize().y, 40, 1e-4);
  m.box.Angle = {0, 0, 45};
  ASSERT_TRUE(lumivane::BuildParametricModelFacets(m, {}));
  // At 45 degrees the x extent is (40 + 20)/√2, about 42.4; turned twice it would be 20.
  EXPECT_NEAR(m.bounds.GetSize().x, 60 / std::sqrt(2.0), 1e-4);
}

TEST(ParametricSphere, StepOfPcd10) {
  ModelObject whole = MakeSphere(0, 10);
  // Ten rings make nine bands per half: eight of 35 quads and one of 35 triangles, so 595 facets
  // per half and 1190 in all.
  ASSERT_TRUE(lumivane::BuildParametricModelFacets(whole, {}));
  // n = 35: 36 meridian points, 10 rings per half; the pole band loses its degenerate half.
  EXPECT_EQ(whole.facets.size(), 2U * (8 * 70 + 35));
  ModelObject upper = MakeSphere(1, 10);
  ASSERT_TRUE(lumivane::BuildParametricModelFacets(upper, {}));
  EXPECT_NEAR(upper.bounds.min.z(), 0, 1e-6);
  EXPECT_NEAR(upper.bounds.max.z(), 5, 1e-6);
  ASSERT_EQ(upper.outlines.size(), 1U);
  EXPECT_EQ(upper.outlines[0].size(), 36U);
}

TEST(ParametricCylinder, NegativeHeightStandsOnZero) {
  ModelObject m = MakeCylinder(20, 20, 20, 20, -20);
  ASSERT_TRUE(lumivane::BuildParametricModelFacets(m, {}));
  // The sign of the height does not send the solid below its base plane: -20 still spans 0 to 20.
  EXPECT_NEAR(m.bounds.min.z(), 0, 1e-6);
  EXPECT_NEAR(m.bounds.max.z(), 20, 1e-6);
}

struct RefusedCase {
  const char* name;
  ModelObject model;
  double tolerance;
};

// NaN has its own row because it compares false with everything, so a plain "<= 0" test lets it
// through. Radius 6 needs 12 across a box of 10, while the solid table accepts 10 across 20 by 30,
// where the arcs just meet. A slot of 10 by 20 would have a straight part of -10.
const RefusedCase kRefused[] = {
    {"zero_tolerance", MakeCylinder(20, 20, 20, 20, 10), 0.0},
    {"negative_tolerance", MakeSphere(0, 10), -0.02},
    {"nan_tolerance", MakeBox(0, 10, 10, 5, 2), std::nan("")},
    {"negative_pcd", MakeSphere(0, -5), 0.02},
    {"zero_pcd", MakeSphere(0, 0), 0.02},
    {"zero_bottom_diameter", MakeCylinder(0, 20, 20, 20, 10), 0.02},
    {"negative_corner_radius", MakeBox(0, 10, 10, 5, -2), 0.02},
    {"corner_radius_beyond_the_box", MakeBox(0, 10, 10, 5, 6), 0.02},
    {"slot_narrower_than_high", MakeBox(1, 10, 20, 5, 0), 0.02},
    {"huge_sphere", MakeSphere(0, 2e6), 0.02},
    {"huge_cylinder", MakeCylinder(1e12, 1e12, 1e12, 1e12, 10), 0.02},
    {"huge_rounded_box", MakeBox(0, 1e12, 1e12, 5, 4e11), 0.02},
    {"unknown_type", MakeTriangle(7, 10, 10, 10), 0.02},
};

class RefusedSolid : public ::testing::TestWithParam<RefusedCase> {};

// A tolerance or radius <= 0 used to hang the step loop, and a huge radius ran out of memory.
TEST_P(RefusedSolid, FailsQuicklyWithAnEmptyMesh) {
  ModelObject m = GetParam().model;
  // Leftover facets from an earlier build: a refusal that returns without clearing them would fail
  // below.
  m.facets.resize(3);
  lumivane::ViewerSettings settings;
  settings.ModelingToleranceArc = GetParam().tolerance;
  EXPECT_FALSE(lumivane::BuildParametricModelFacets(m, settings));
  EXPECT_TRUE(m.facets.empty());
  EXPECT_TRUE(m.outlines.empty());
  EXPECT_TRUE(m.vertices().empty());
}

INSTANTIATE_TEST_SUITE_P(Model, RefusedSolid, ::testing::ValuesIn(kRefused), CaseName<RefusedCase>);

}  // namespace
