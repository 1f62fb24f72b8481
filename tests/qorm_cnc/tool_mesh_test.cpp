/*
 * Checks the solids that tools, holders and assemblies produce by turning an outline or a list of
 * spans about the Z axis, and the flat slabs of turning inserts. Tables of cases run through
 * shared test bodies, which call MakeMesh and compare closure, extent and volume. Where a volume
 * is expected of a turned body, it is computed here from the outline of MakeProfile and corrected
 * for the polygon that replaces each circle. Spans and holder segments are listed from the top
 * down, while z grows upward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "libQorm/cnc/assembly.h"
#include "libQorm/cnc/holder.h"
#include "libQorm/cnc/revolve.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"
#include "tests/qorm_cnc/mesh_test_util.h"
#include "tests/qorm_math/math_test_util.h"
#include "tests/qorm_math/poly_test_util.h"

namespace {

using qorm::cnc::Assembly;
using qorm::cnc::Holder;
using qorm::cnc::ProfileSpan;
using qorm::cnc::Tool;
using qorm::math::kPi;
using qorm::math::Poly;

// A milling or drilling tool of DIA 10 with a 10 mm shank, 60 long, cutting 20.
Tool Mill(int type) {
  Tool tool;
  tool.TYPE = type;
  tool.DIA = 10;
  tool.FLUTELENGTH = 20;
  tool.SHANKDIA = 10;
  tool.LENGTH = 60;
  return tool;
}

struct ToolCase {
  const char* name;
  Tool tool;
};

// The tool comes in by value, so calls can be nested: each changes one field of its own copy, and
// the table rows stay independent of one another.
Tool With(Tool tool, double Tool::*field, double value) {
  tool.*field = value;
  return tool;
}

// The shoulder at 35 lies between the flute length 20 and the overall length 60 set by Mill, which
// leaves room for a neck from 20 to 35. A neck length is given only together with a cone angle.
Tool Necked(Tool tool, double neck_dia, double neck_rad, double neck_angle) {
  tool.SHOLDERLENGTH = 35;
  tool.NECKDIA = neck_dia;
  tool.NECKRAD = neck_rad;
  tool.NECKANGLE = neck_angle;
  tool.NECKLENGTH = neck_angle != 0 ? 5 : 0;
  return tool;
}

const ToolCase kTools[] = {
    {"square_end_mill", Mill(101)},
    {"ball_end_mill", Mill(102)},
    {"radius_end_mill", With(Mill(103), &Tool::CRAD, 1)},
    {"face_mill", With(With(Mill(104), &Tool::DIA, 50), &Tool::DIA2, 40)},
    {"chamfer_mill", Mill(105)},
    {"radius_chamfer_mill", With(Mill(106), &Tool::CRAD, 2)},
    {"lollipop_mill", With(Mill(108), &Tool::FLUTELENGTH, 8)},
    {"taper_ball_mill", With(Mill(111), &Tool::TAPERANGLE, 3)},
    {"drill", Mill(202)},
    {"center_drill", Mill(201)},
    {"counterbore", With(With(Mill(208), &Tool::DIA2, 16), &Tool::SHOLDERLENGTH, 30)},
    {"neck_with_fillet", Necked(Mill(101), 8, 1, 0)},
    {"neck_with_cone", Necked(Mill(101), 8, 0, 30)},
    {"neck_with_fillet_and_cone", Necked(Mill(101), 8, 1, 30)},
    {"tapered_neck_and_shank",
     With(With(Necked(Mill(102), 8, 0, 0), &Tool::NECKTAPERANGLE, 2), &Tool::SHANKTAPERANGLE, 1)},
};

// The volume of the outline turned about the axis, each band a frustum.
double TurnedVolume(const Poly& outline) {
  // A frustum holds pi * h * (r1² + r1 * r2 + r2²) / 3, with pi applied at the end. The wall from
  // (5, 0) to (5, 60) adds 60 * 75 / 3 = 1500, while a level edge has h = 0 and adds nothing. The
  // outline needs at least one vertex, since the loop steps past the first before it tests for the
  // end.
  double volume = 0;
  for (auto a = outline.vertices.begin(), b = std::next(a); b != outline.vertices.end(); a = b++) {
    const double r1 = a->position.x;
    const double r2 = b->position.x;
    volume += (b->position.y - a->position.y) * (r1 * r1 + r1 * r2 + r2 * r2) / 3;
  }
  return kPi * volume;
}

double WidestRadius(const Poly& outline) {
  double widest = 0;
  for (const auto& v : outline.vertices) widest = std::max(widest, v.position.x);
  return widest;
}

// The share of a circle's area that the regular polygon of the revolution covers.
double PolygonShare(double radius, double tolerance) {
  // The sagitta is the largest gap between a chord and its arc. A tolerance above the radius is
  // replaced by half the radius, which keeps the acos argument within range. Radius 5 with
  // tolerance 0.01 gives pi / acos(0.998) = 49.7, so 50 steps, and that polygon covers about 99.74
  // percent of the circle.
  const double sagitta = tolerance > radius ? radius / 2 : tolerance;
  const double n = std::ceil(kPi / std::acos((radius - sagitta) / radius));
  return n / (2 * kPi) * std::sin(2 * kPi / n);
}

class ToolMesh : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolMesh, ClosedOutwardAndOfTheTurnedVolume) {
  const Tool& tool = GetParam().tool;
  Poly outline;
  // MakeMesh takes no tolerance, so the test repeats the values it must work with: 0.005 per 10 mm
  // of DIA along the outline here, and 0.01 per 10 mm around the axis below. If they drift apart
  // from the library, the volumes no longer agree to 1e-9.
  tool.MakeProfile(outline, tool.DIA / 10 * 0.005, 0);
  ASSERT_GE(outline.vertices.size(), 3u);
  ExpectPointNear(outline.vertices.front().position, {0, 0});
  ExpectPointNear(outline.vertices.back().position, {0, tool.LENGTH});

  STLObject mesh;
  tool.MakeMesh(mesh, 0);
  ASSERT_FALSE(mesh.facets.empty());
  EXPECT_EQ(mesh.name, tool.ID);
  ExpectClosed(mesh);
  ExpectNormalsFromVertices(mesh);
  // One share can scale the whole volume only because narrower rings take the step count of the
  // widest one.
  const double expected =
      TurnedVolume(outline) * PolygonShare(WidestRadius(outline), tool.DIA / 10 * 0.01);
  EXPECT_NEAR(Volume(mesh), expected, 1e-9 * expected);
  const Bounds b = BoundsOf(mesh);
  EXPECT_NEAR(b.min.z(), 0, 1e-9);
  EXPECT_NEAR(b.max.z(), tool.LENGTH, 1e-9);
}

TEST_P(ToolMesh, PartsAreClosedAndStackUp) {
  const Tool& tool = GetParam().tool;
  double total = 0;
  for (int part : {1, 2, 3}) {
    STLObject mesh;
    tool.MakeMesh(mesh, part);
    if (mesh.facets.empty()) continue;  // a tool without a neck
    ExpectClosed(mesh);
    EXPECT_GT(Volume(mesh), 0) << "part " << part;
    total += Volume(mesh);
  }
  STLObject whole;
  tool.MakeMesh(whole, 0);
  // This is only a lower bound: the parts may add up to more than the whole tool, but they may not
  // lose a tenth of it.
  EXPECT_GT(total, 0.9 * Volume(whole));
}

INSTANTIATE_TEST_SUITE_P(Cnc, ToolMesh, ::testing::ValuesIn(kTools), CaseName<ToolCase>);

TEST(ToolProfile, SquareEndMillOutline) {
  Poly outline;
  Mill(101).MakeProfile(outline, 0.001, 0);
  // Flutes and shank are both 10 wide, so the wall runs from 0 to 60 without a vertex at the flute
  // length 20.
  ExpectPositions(outline, {{0, 0}, {5, 0}, {5, 60}, {0, 60}});
}

TEST(ToolProfile, BallEndMillStartsWithQuarterArcAndEndsInAPoint) {
  Poly outline;
  Mill(102).MakeProfile(outline, 0.001, 1);
  ASSERT_GT(outline.vertices.size(), 10u);
  // The arc has its centre at (0, 5) and the radius 5, half of DIA. The loop stops at the first
  // vertex that reaches height 5, where the straight wall begins, and has no other end condition.
  for (auto it = std::next(outline.vertices.begin()); it->position.y < 5 - 1e-9; ++it) {
    EXPECT_NEAR(std::hypot(it->position.x, it->position.y - 5), 5, 1e-9);
  }
  STLObject mesh;
  Mill(102).MakeMesh(mesh, 0);
  EXPECT_NEAR(BoundsOf(mesh).min.z(), 0, 1e-12);
}

// Dimensions whose outline has no value give no facets rather than coordinates that are not
// a number.
struct UnbuildableCase {
  const char* name;
  Tool tool;
};

// The lollipop rows put the flute length outside the 10 mm ball, and a taper of 90 degrees has no
// finite tangent. The remaining rows use the types 302, 402, 502 and 901, whose neighbours 301,
// 401, 501 and 999 do give bodies in the other tables.
const UnbuildableCase kUnbuildable[] = {
    {"lollipop_flute_beyond_ball", With(Mill(108), &Tool::FLUTELENGTH, 30)},
    {"lollipop_negative_flute", With(Mill(108), &Tool::FLUTELENGTH, -1)},
    {"taper_angle_90", With(Mill(110), &Tool::TAPERANGLE, 90)},
    {"neck_taper_angle_90", With(Necked(Mill(101), 8, 0, 0), &Tool::NECKTAPERANGLE, 90)},
    {"shank_taper_angle_minus_90", With(Mill(101), &Tool::SHANKTAPERANGLE, -90)},
    {"turning_tool_not_an_insert", With(Mill(302), &Tool::DIA, 10)},
    {"wire_category_other", Mill(402)},
    {"router_category_other", Mill(502)},
    {"other_category_other", Mill(901)},
};

class ToolMeshUnbuildable : public ::testing::TestWithParam<UnbuildableCase> {};

TEST_P(ToolMeshUnbuildable, GivesEmptyMesh) {
  STLObject mesh;
  // Two stale facets go in, so the mesh ends up empty only if MakeMesh also clears what it was
  // handed.
  mesh.facets.resize(2);
  GetParam().tool.MakeMesh(mesh, 0);
  EXPECT_TRUE(mesh.facets.empty());
}

INSTANTIATE_TEST_SUITE_P(Cnc, ToolMeshUnbuildable, ::testing::ValuesIn(kUnbuildable),
                         CaseName<UnbuildableCase>);

// Bodies of fixed spans: their z range, and each closed.
struct BodyCase {
  const char* name;
  int type;
  int part;
  double z_min;
  double z_max;
  double radius;
};

const BodyCase kBodies[] = {
    {"wire", 401, 0, 0, 100, 0.1},
    {"upper_wire_guide", 401, 4, 0, 17.5, 15},
    {"lower_wire_guide", 401, 5, -17.5, 0, 15},
    {"saw_blade", 501, 0, -2, 0, 0.1},
    {"other_tool_cone", 999, 0, 0, 5, 2.5},
};

class ToolBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(ToolBody, RangeAndClosure) {
  const auto& c = GetParam();
  // These values explain the table: DIA 0.2 gives the radius 0.1 of wire and blade, LENGTH 100 the
  // height of the wire, and PARAM1 2 the thickness of the blade, which hangs below z 0.
  Tool tool;
  tool.TYPE = c.type;
  tool.DIA = 0.2;
  tool.LENGTH = 100;
  tool.PARAM1 = 2;
  STLObject mesh;
  tool.MakeMesh(mesh, c.part);
  ASSERT_FALSE(mesh.facets.empty());
  ExpectClosed(mesh);
  EXPECT_GT(Volume(mesh), 0);
  const Bounds b = BoundsOf(mesh);
  EXPECT_NEAR(b.min.z(), c.z_min, 1e-9);
  EXPECT_NEAR(b.max.z(), c.z_max, 1e-9);
  // Agreement to 1e-9 needs a corner of the ring on the positive X axis; the middle of a chord
  // there would fall short of the radius.
  EXPECT_NEAR(b.max.x(), c.radius, 1e-9);
  STLObject other_part;
  // Part 6 selects nothing for these types and must not fall back to the whole body.
  tool.MakeMesh(other_part, 6);
  EXPECT_TRUE(other_part.facets.empty());
}

INSTANTIATE_TEST_SUITE_P(Cnc, ToolBody, ::testing::ValuesIn(kBodies), CaseName<BodyCase>);

TEST(ToolBody, OtherToolConeHasItsPointAtTheOrigin) {
  Tool tool;
  tool.TYPE = 999;
  STLObject mesh;
  tool.MakeMesh(mesh, 0);
  for (const STLFacet& f : mesh.facets) {
    for (const auto* p : {&f.p0, &f.p1, &f.p2}) {
      // Half the height is the cone's radius at that level: 2.5 at z 5, and 0 at the origin.
      EXPECT_LE(std::hypot(p->x(), p->y()), p->z() / 2 + 1e-9);
    }
  }
}

struct InsertCase {
  const char* name;
  int flute;  // orientation·100 + shape
  double corner_radius;
  double area;  // of the outline; 0 to skip
  double thickness;
};

// For an insert DIA carries the corner radius, or the full radius of a round one, and FLUTELENGTH
// an edge length.
Tool Insert(int flute, double corner_radius) {
  Tool tool;
  tool.TYPE = 301;
  tool.FLUTE = flute;
  tool.DIA = corner_radius;
  tool.FLUTELENGTH = 10;
  tool.FLUTEANGLE = 60;
  tool.TAPERANGLE = 15;
  return tool;
}

// The areas follow from an edge of 10: the square shape is a 10 by 25 rectangle, an equilateral
// triangle has 100 * sqrt(3) / 4 = 25 * sqrt(3), and a rhombus with a 60 degree corner has 100 *
// sin(60°) = 50 * sqrt(3). Rounded corners change the area, so those rows hold 0 and skip the
// volume comparison.
const InsertCase kInserts[] = {
    {"square_sharp", 302, 0, 10 * 25, 3.5},
    {"square_rounded_turned", 502, 0.8, 0, 3.5},
    {"triangle_rounded", 301, 0.4, 0, 4.76},
    {"triangle_mirrored", 101, 0, 25 * std::sqrt(3.0), 4.76},
    {"rhombus_turned", 801, 0.4, 0, 4.76},
    {"rhombus_sharp", 203, 0, 50 * std::sqrt(3.0), 4.76},
    {"round_centred", 904, 6, 0, 3.5},
    {"round_beside", 704, 6, 0, 3.5},
};

class InsertMesh : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertMesh, ClosedSlabOfTheOutline) {
  const auto& c = GetParam();
  STLObject mesh;
  Insert(c.flute, c.corner_radius).MakeMesh(mesh, 0);
  ASSERT_FALSE(mesh.facets.empty());
  ExpectClosed(mesh);
  ExpectNormalsFromVertices(mesh);
  // Stood up about X: the slab runs from y 0 to its thickness.
  const Bounds b = BoundsOf(mesh);
  EXPECT_NEAR(b.min.y(), 0, 1e-9);
  EXPECT_NEAR(b.max.y(), c.thickness, 1e-9);
  if (c.area > 0) {
    EXPECT_NEAR(Volume(mesh), c.area * c.thickness, 1e-9 * c.area);
  }
  EXPECT_GT(Volume(mesh), 0);
}

INSTANTIATE_TEST_SUITE_P(Cnc, InsertMesh, ::testing::ValuesIn(kInserts), CaseName<InsertCase>);

TEST(InsertMesh, RoundOrientationNineIsADiscOnTheOrigin) {
  STLObject mesh;
  Insert(904, 6).MakeMesh(mesh, 0);
  const Bounds b = BoundsOf(mesh);
  // Its circle is divided into chords within 0.01.
  EXPECT_NEAR(b.min.x(), -6, 0.01);
  EXPECT_NEAR(b.max.x(), 6, 0.01);
  EXPECT_NEAR(b.max.z(), 6, 0.01);
  EXPECT_NEAR(b.min.z(), -6, 0.01);
  // Being centred is held to 1e-9, far tighter than the extents, so both sides must be divided
  // alike.
  EXPECT_NEAR(b.max.x() + b.min.x(), 0, 1e-9);
  // A polygon that stays within 0.01 of the circle covers at least (5.99 / 6)² = 99.67 percent of
  // it, which fits the margin of half a percent.
  EXPECT_NEAR(Volume(mesh), kPi * 36 * 3.5, 0.005 * kPi * 36 * 3.5);
}

TEST(RevolveSpans, StepCountRoundsUp) {
  // Tolerance beyond the radius: the sagitta is half the radius and 2π / (2·acos(0.5))
  // evaluates just below 3, which must still give 3 steps.
  STLObject mesh;
  // The braces give top diameter, bottom diameter and height; the last argument is the tolerance.
  qorm::cnc::RevolveSpans(mesh, {{2, 2, 1}}, 0, 5);
  EXPECT_EQ(mesh.facets.size(), 12u);  // top cap 3, side 6, bottom cap 3
  ExpectClosed(mesh);
}

TEST(RevolveSpans, SquareEndMillHasFiftyStepsPerCircle) {
  STLObject mesh;
  Mill(101).MakeMesh(mesh, 0);
  // Radius 5 with tolerance 0.01 needs 50 steps. Each cap takes 50 facets and the single wall 100,
  // so a wall split at the flute length would show up here as a higher count.
  EXPECT_EQ(mesh.facets.size(), 4u * 50);
}

TEST(RevolveSpans, NoWidthOrNoToleranceAddsNothing) {
  STLObject mesh;
  // A span of diameter 0 has no surface, and a tolerance of 0 or less yields no step count, so
  // each call must return without touching the mesh.
  qorm::cnc::RevolveSpans(mesh, {{0, 0, 5}}, 0, 0.01);
  qorm::cnc::RevolveSpans(mesh, {{10, 10, 5}}, 0, 0);
  qorm::cnc::RevolveSpans(mesh, {{10, 10, 5}}, 0, -1);
  EXPECT_TRUE(mesh.facets.empty());
}

TEST(RevolveSpans, AppendsToTheMesh) {
  STLObject mesh;
  mesh.facets.resize(1);
  // The 12 facets of this span go behind the one already present, whereas MakeMesh empties its
  // target first.
  qorm::cnc::RevolveSpans(mesh, {{2, 2, 1}}, 0, 5);
  EXPECT_EQ(mesh.facets.size(), 13u);
}

TEST(FillSpanGaps, InsertsAFlatSpanWhereDiametersDiffer) {
  // The first span ends at diameter 10 and the next starts at 20, so a ring of height 0 goes
  // between them. The second joint meets at 20 on both sides and gets none, which makes four
  // spans.
  std::vector<ProfileSpan> spans{{10, 10, 5}, {20, 20, 5}, {20, 8, 3}};
  qorm::cnc::FillSpanGaps(spans);
  ASSERT_EQ(spans.size(), 4u);
  EXPECT_EQ(spans[1].topDiameter, 10);
  EXPECT_EQ(spans[1].bottomDiameter, 20);
  EXPECT_EQ(spans[1].height, 0);
  // The difference of 0.0000001 counts as equal, so no sliver of a ring is inserted.
  std::vector<ProfileSpan> connected{{10, 10, 5}, {10.0000001, 8, 3}};
  qorm::cnc::FillSpanGaps(connected);
  EXPECT_EQ(connected.size(), 2u);
}

Holder HolderOf(std::vector<qorm::cnc::HolderSegment> segments) {
  Holder holder;
  holder.SEGMENTS = std::move(segments);
  return holder;
}

TEST(HolderMesh, OutlineAndClosedBody) {
  // The last segment is the lowest: it widens from radius 12.5 at z 0 to 20 at z 10, and the first
  // segment stands on it up to z 40.
  const Holder holder = HolderOf({{40, 40, 30}, {40, 25, 10}});
  Poly outline;
  holder.MakeProfile(outline);
  ExpectPositions(outline, {{0, 0}, {12.5, 0}, {20, 10}, {20, 40}, {0, 40}});
  STLObject mesh;
  holder.MakeMesh(mesh);
  EXPECT_EQ(mesh.name, holder.ID);
  ExpectClosed(mesh);
  const Bounds b = BoundsOf(mesh);
  EXPECT_NEAR(b.min.z(), 0, 1e-12);
  EXPECT_NEAR(b.max.z(), 40, 1e-12);
  // The widest radius is 20 and the tolerance 0.01; the rule for tools would give 0.04 at this
  // diameter of 40.
  const double expected = TurnedVolume(outline) * PolygonShare(20, 0.01);
  EXPECT_NEAR(Volume(mesh), expected, 1e-9 * expected);
}

TEST(HolderMesh, NoSegmentsGiveNothing) {
  Poly outline;
  // The stale point shows that MakeProfile clears the outline even when there is nothing to add.
  outline.AddPoint({1, 1});
  HolderOf({}).MakeProfile(outline);
  EXPECT_TRUE(outline.vertices.empty());
  STLObject mesh;
  mesh.facets.resize(1);
  HolderOf({}).MakeMesh(mesh);
  EXPECT_TRUE(mesh.facets.empty());
}

TEST(AssemblyHolderMesh, HoldersStackInListOrder) {
  Assembly assembly;
  // A holder without width adds no facets but still takes its height.
  assembly.holders = {HolderOf({{50, 50, 30}}), HolderOf({{0, 0, 10}}), HolderOf({{30, 30, 20}})};
  STLObject stack;
  assembly.MakeHolderMesh(stack);
  STLObject first;
  assembly.holders[0].MakeMesh(first);
  STLObject last;
  assembly.holders[2].MakeMesh(last);
  ASSERT_EQ(stack.facets.size(), first.facets.size() + last.facets.size());
  ExpectClosed(stack);
  double top_of_wide = 0;
  // Both start values fail the checks below if no vertex matches, so a missing holder cannot pass
  // unnoticed.
  double bottom_of_narrow = INFINITY;
  for (const STLFacet& f : stack.facets) {
    for (const auto* p : {&f.p0, &f.p1, &f.p2}) {
      // Only the wide holder, radius 25, reaches beyond 20, and only the narrow one has vertices
      // above z 30. The gap between 30 and 40 is the height of the holder without width.
      if (std::hypot(p->x(), p->y()) > 20) top_of_wide = std::max(top_of_wide, p->z());
      if (p->z() > 30) bottom_of_narrow = std::min(bottom_of_narrow, p->z());
    }
  }
  EXPECT_NEAR(top_of_wide, 30, 1e-12);
  EXPECT_NEAR(bottom_of_narrow, 40, 1e-12);
  EXPECT_NEAR(BoundsOf(stack).max.z(), 60, 1e-12);

  assembly.holders.clear();
  // The mesh still holds the earlier stack, so this also checks that an empty assembly clears it.
  assembly.MakeHolderMesh(stack);
  EXPECT_TRUE(stack.facets.empty());
}

}  // namespace
