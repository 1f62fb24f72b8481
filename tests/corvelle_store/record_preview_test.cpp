// What the tool library's previews draw for a record, and the family view the browser keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Corvelle/store/record_preview.h"

namespace qorm::cnc::preview {
namespace {

// Cutting part up to 20, neck up to 30, shank up to 70: three parts.
Tool MakeTool(int type) {
  Tool tool(10, 30, 70);
  tool.FLUTELENGTH = 20;
  tool.TYPE = type;
  return tool;
}

std::vector<int> Presets(const PreviewComposition& c) {
  std::vector<int> presets;
  for (const PreviewPart& part : c.parts) presets.push_back(part.preset);
  return presets;
}

util::STLObject Part(const Tool& tool, int part) {
  util::STLObject mesh;
  tool.MakeMesh(mesh, part);
  return mesh;
}

TEST(RecordPreview, MillDrawsItsThreePartsCulled) {
  const PreviewComposition c = ComposeTool(MakeTool(101));
  EXPECT_EQ(Presets(c), (std::vector<int>{kGold, kDarkGrey, kSilver}));
  EXPECT_TRUE(c.culling);
  for (const PreviewPart& part : c.parts) EXPECT_FALSE(part.mesh.facets.empty());
}

TEST(RecordPreview, WireGuidesOneLengthApartWithoutCulling) {
  Tool wire = MakeTool(401);
  wire.DIA = 0.25;
  wire.LENGTH = 150;
  const PreviewComposition c = ComposeTool(wire);
  EXPECT_FALSE(c.culling);
  // The wire itself (its only body), the lower guide, the upper guide.
  ASSERT_EQ(Presets(c), (std::vector<int>{kGold, kDarkGrey, kDarkGrey}));
  EXPECT_EQ(c.parts[0].mesh.facets.size(), Part(wire, 0).facets.size());
  const math::BoundsBox lower = c.parts[1].mesh.GetBoundsBox();
  const math::BoundsBox upper = c.parts[2].mesh.GetBoundsBox();
  EXPECT_DOUBLE_EQ(lower.min.z(), Part(wire, 5).GetBoundsBox().min.z());
  EXPECT_DOUBLE_EQ(upper.min.z(), Part(wire, 4).GetBoundsBox().min.z() + 150);
  EXPECT_DOUBLE_EQ(upper.max.z(), Part(wire, 4).GetBoundsBox().max.z() + 150);
}

TEST(RecordPreview, BodiesWithoutPartsShowTheirWholeBody) {
  Tool saw = MakeTool(501);
  saw.DIA = 305;
  saw.PARAM1 = 3;
  for (const Tool& tool : {saw, MakeTool(999)}) {
    const PreviewComposition c = ComposeTool(tool);
    ASSERT_EQ(Presets(c), std::vector<int>{kGold}) << tool.TYPE;
    EXPECT_EQ(c.parts[0].mesh.facets.size(), Part(tool, 0).facets.size());
    EXPECT_TRUE(c.culling);
  }
  // A record that gives no mesh at all draws nothing.
  EXPECT_TRUE(ComposeTool(MakeTool(0)).parts.empty());
}

TEST(RecordPreview, RotationTurnsEveryPart) {
  const Tool mill = MakeTool(101);
  const PreviewComposition plain = ComposeTool(mill);
  // +pi/2 about X lays the tool along -Y.
  const PreviewComposition turned = ComposeTool(mill, {1.5707963267948966, 0, 0});
  ASSERT_EQ(turned.parts.size(), plain.parts.size());
  const math::BoundsBox box = turned.parts[2].mesh.GetBoundsBox();
  EXPECT_NEAR(box.max.z() - box.min.z(), 10, 0.05);  // the shank's diameter (faceted)
  EXPECT_NEAR(std::max(std::abs(box.min.y()), std::abs(box.max.y())), 70, 1e-6);
}

TEST(RecordPreview, AssemblyHoldersStartAtTheProjection) {
  Assembly assembly;
  assembly.tool = MakeTool(101);
  Holder a, b;
  a.SEGMENTS = {{40, 40, 20}};
  b.SEGMENTS = {{60, 60, 35}};
  assembly.holders = {a, b};
  for (double projection : {50.0, -30.0}) {
    assembly.PROJECTION = projection;
    const PreviewComposition c = ComposeAssembly(assembly);
    ASSERT_EQ(Presets(c), (std::vector<int>{kGold, kDarkGrey, kSilver, kDarkGrey}));
    const math::BoundsBox holders = c.parts.back().mesh.GetBoundsBox();
    EXPECT_NEAR(holders.min.z(), projection, 1e-9);
    EXPECT_NEAR(holders.max.z(), projection + 55, 1e-9);
  }
  // Without holders only the tool is drawn.
  assembly.holders.clear();
  EXPECT_EQ(ComposeAssembly(assembly).parts.size(), 3u);
}

TEST(RecordPreview, HolderInItsPreset) {
  Holder holder;
  EXPECT_TRUE(ComposeHolder(holder).parts.empty());
  holder.SEGMENTS = {{40, 30, 20}};
  EXPECT_EQ(Presets(ComposeHolder(holder)), std::vector<int>{kSilver});
  EXPECT_EQ(Presets(ComposeHolder(holder, kDarkGrey)), std::vector<int>{kDarkGrey});
}

TEST(RecordPreview, FamilyViewChangesOnlyWithTheFamily) {
  ResetViewFamily();
  const std::pair<int, FamilyView> sequence[] = {
      {101, FamilyView::kDefault},    // the first tool always sets its view
      {301, FamilyView::kIsometric},  // turning after milling
      {102, FamilyView::kDefault},    // milling after turning
      {103, FamilyView::kKeep},       // a second milling tool keeps the user's view
      {202, FamilyView::kKeep},       // drilling counts as milling
      {401, FamilyView::kFront},      //
      {501, FamilyView::kDefault},    //
      {999, FamilyView::kDefault},    //
      {0, FamilyView::kDefault},      // a type outside every family
      {0, FamilyView::kKeep},
  };
  for (const auto& [type, view] : sequence) EXPECT_EQ(ChangeViewFamily(type), view) << type;
  // The family outlives whoever asked: only a reset forgets it.
  EXPECT_EQ(ChangeViewFamily(0), FamilyView::kKeep);
  ResetViewFamily();
  EXPECT_EQ(ChangeViewFamily(0), FamilyView::kDefault);
}

}  // namespace
}  // namespace qorm::cnc::preview
