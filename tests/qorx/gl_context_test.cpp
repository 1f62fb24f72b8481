// The preview record: meshes and boxes from a tool record, and the registry of records.
#include "libQorx/core/gl_context.h"

#include <gtest/gtest.h>

#include <vector>

#include "libQorm/cnc/stl_object.h"
#include "libQorm/cnc/tool.h"
#include "tests/qorx/sample_tools.h"

namespace {

using qorm::math::BoundsBox;
using qorx::glContext;
using qorx::Registry;

using qorx::test::EndMill;

// Compares the corners exactly, without a tolerance, so it suits boxes that are copies or unions
// of the same numbers.
void ExpectSameBox(const BoundsBox& a, const BoundsBox& b) {
  EXPECT_EQ(a.min, b.min);
  EXPECT_EQ(a.max, b.max);
}

// Runs the same checks on a tool with a neck and one without. Meshes are stored without gaps, so
// the shank is entry 2 or entry 1 and is reached through back(); part_bounds keeps fixed slots,
// with the shank in slot 2 either way.
TEST(SetTool, PartsGetTheirPresetsBoxesAndFlatNormals) {
  for (const bool neck : {false, true}) {
    SCOPED_TRACE(neck ? "with neck" : "without neck");
    glContext record;
    qorx::SetTool(record, EndMill(101, neck));
    ASSERT_EQ(record.meshes.size(), neck ? 3u : 2u);
    EXPECT_EQ(record.meshes[0].preset, 1);
    EXPECT_EQ(record.meshes.back().preset, 2);
    if (neck) {
      EXPECT_EQ(record.meshes[1].preset, 5);
    }

    // The second part's box: the neck's own, or a copy of the cutting part's when there is no neck.
    if (neck) {
      // The neck spans from FLUTELENGTH 20 to SHOLDERLENGTH 35, and its radius is NECKDIA 8 / 2 =
      // 4.
      EXPECT_NEAR(record.part_bounds[1].min.z(), 20, 1e-9);
      EXPECT_NEAR(record.part_bounds[1].max.z(), 35, 1e-9);
      EXPECT_NEAR(record.part_bounds[1].max.x(), 4, 1e-6);
    } else {
      ExpectSameBox(record.part_bounds[1], record.part_bounds[0]);
    }
    EXPECT_NEAR(record.part_bounds[0].max.z(), 20, 1e-9);
    EXPECT_NEAR(record.part_bounds[2].max.z(), 60, 1e-9);

    // Nine floats per facet, the facet's normal on each of its three vertices; the overall
    // box is the union of the parts.
    BoundsBox parts;
    // Without a neck, slot 1 repeats slot 0, which leaves the union unchanged.
    for (const auto& box : record.part_bounds) parts.AddBox(box);
    ExpectSameBox(record.bounds, parts);
    // The same tool built directly as the mesh builder's record, giving a reference mesh of the
    // cutting part to compare with.
    qorm::cnc::Tool full;
    full.TYPE = 101;
    full.DIA = 10;
    full.FLUTELENGTH = 20;
    full.SHANKDIA = 10;
    full.LENGTH = 60;
    full.SHOLDERLENGTH = neck ? 35 : 0;
    full.NECKDIA = neck ? 8 : 0;
    qorm::util::STLObject cutting;
    full.MakeMesh(cutting, 1);
    const auto& mesh = record.meshes[0];
    ASSERT_EQ(mesh.vertices.size(), cutting.facets.size() * 9);
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    // The vertex buffer must keep room for at least ten floats beyond those in use.
    EXPECT_GE(mesh.vertices.capacity(), cutting.facets.size() * 9 + 10);
    const auto& facet = cutting.facets.front();
    for (int v = 0; v < 3; ++v) {
      for (int i = 0; i < 3; ++i) {
        // Vertex v starts at float 3 * v, so v = 2, i = 1 reads float 7, the y of the third
        // vertex's normal.
        EXPECT_FLOAT_EQ(mesh.normals[3 * v + i], static_cast<float>(facet.normal[i]));
      }
    }
    // Floats 0 to 2 hold the first corner, so float 3 is the x of the second one, p1.
    EXPECT_FLOAT_EQ(mesh.vertices[3], static_cast<float>(facet.p1.x()));
  }
}

// The first tool has three parts and is 60 long, the second two parts and 30 long, so anything
// left over shows up in the mesh count, the overall box or the neck's slot.
TEST(SetTool, ASecondToolReplacesEverything) {
  glContext record;
  qorx::SetTool(record, EndMill(101, true));
  qorx::Tool small = EndMill(102, false);
  small.DIA = small.SHANKDIA = 4;
  small.LENGTH = 30;
  small.FLUTELENGTH = 8;
  qorx::SetTool(record, small);
  EXPECT_EQ(record.meshes.size(), 2u);
  EXPECT_NEAR(record.bounds.max.z(), 30, 1e-9);
  EXPECT_NEAR(record.bounds.max.x(), 2, 1e-6);
  ExpectSameBox(record.part_bounds[1], record.part_bounds[0]);
}

// MakePartMesh gives a wire's body, which MakeMesh builds as part 0, under part 1, and leaves the
// other parts tried here empty.
TEST(SetTool, WireDrawsItsBodyAsPartOneOnly) {
  qorx::Tool wire;
  wire.type = 401;
  wire.DIA = 0.3;
  wire.LENGTH = 50;
  glContext record;
  qorx::SetTool(record, wire);
  qorm::cnc::Tool full;
  full.TYPE = 401;
  full.DIA = 0.3;
  full.LENGTH = 50;
  qorm::util::STLObject mesh;
  for (const int part : {0, 4, 5}) {
    qorx::MakePartMesh(full, mesh, part);
    EXPECT_TRUE(mesh.facets.empty()) << part;
  }
  qorx::MakePartMesh(full, mesh, 1);
  qorm::util::STLObject body;
  full.MakeMesh(body, 0);
  EXPECT_EQ(mesh.facets.size(), body.facets.size());
  // With an empty body there is no mesh in the record to check, so the test stops here.
  if (body.facets.empty()) GTEST_SKIP() << "the mesh builder draws no wire of these sizes";
  ASSERT_EQ(record.meshes.size(), 1u);
  EXPECT_EQ(record.meshes[0].preset, 1);
}

TEST(SetTool, SawBladeDrawsNothingAndKeepsThePartBoxes) {
  glContext record;
  qorx::SetTool(record, EndMill(101, false));
  // Copied before the next SetTool, which changes the record in place. Afterwards the overall box
  // is invalid, while this part box still belongs to the end mill.
  const BoundsBox cutting = record.part_bounds[0];
  qorx::Tool saw;
  saw.type = 501;
  saw.DIA = 100;
  saw.FLUTELENGTH = 3;
  saw.LENGTH = 20;
  qorx::SetTool(record, saw);
  EXPECT_TRUE(record.meshes.empty());
  EXPECT_FALSE(record.bounds.IsValid());
  ExpectSameBox(record.part_bounds[0], cutting);
}

// The registry is shared by the whole process, so a test has to remove what it appended or the
// next one starts with a wrong count.
TEST(Registry, RecordsStayWithTheirControls) {
  ASSERT_EQ(Registry::Count(), 0u);
  glContext* first = Registry::Append();
  glContext* second = Registry::Append();
  EXPECT_EQ(Registry::At(0), first);
  EXPECT_EQ(Registry::At(1), second);
  EXPECT_EQ(Registry::At(2), nullptr);
  Registry::Remove(second);
  Registry::Remove(first);
  EXPECT_EQ(Registry::Count(), 0u);

  // Destroying the first record leaves the second one where its control finds it.
  first = Registry::Append();
  second = Registry::Append();
  Registry::Remove(first);
  qorx::SetTool(*second, EndMill(101, false));
  EXPECT_EQ(Registry::Count(), 1u);
  // Removal moves the second record from index 1 to 0, but its address stays the same, so a held
  // pointer remains usable.
  EXPECT_EQ(Registry::At(0), second);
  EXPECT_NEAR(second->bounds.max.z(), 60, 1e-9);
  Registry::Remove(second);
  Registry::Remove(second);  // not in the list any more: ignored
  EXPECT_EQ(Registry::Count(), 0u);
}

TEST(Registry, AppendingKeepsEveryRecordsContents) {
  glContext* record = Registry::Append();
  qorx::SetTool(*record, EndMill(101, true));
  record->view.zoom = 3.5;
  record->view.centre = {1, 2, 3};
  const glContext copy = *record;
  std::vector<glContext*> more;
  // Enough appends to make a growing list reallocate; the pointer taken before them must still
  // reach the same record.
  for (int i = 0; i < 100; ++i) more.push_back(Registry::Append());
  EXPECT_EQ(record->meshes.size(), 3u);
  EXPECT_EQ(record->meshes[2].vertices, copy.meshes[2].vertices);
  EXPECT_EQ(record->part_bounds[1].max, copy.part_bounds[1].max);
  EXPECT_EQ(record->view.centre, copy.view.centre);
  EXPECT_EQ(record->view.zoom, 3.5);
  // Copies are deep.
  EXPECT_NE(copy.meshes[0].vertices.data(), record->meshes[0].vertices.data());
  for (glContext* other : more) Registry::Remove(other);
  Registry::Remove(record);
  EXPECT_EQ(Registry::Count(), 0u);
}

// The light is one flat array: position in 0 to 3, ambient in 4 to 7, and the spot direction from
// 16, which puts its z at 18.
TEST(Registry, StartStateHasTheDefaultLight) {
  const glContext record;
  EXPECT_EQ(record.light[2], 1.0f);    // position (0, 0, 1, 0)
  EXPECT_EQ(record.light[7], 1.0f);    // ambient alpha
  EXPECT_EQ(record.light[18], -1.0f);  // spot direction z
  EXPECT_EQ(record.light[20], 180.0f);
  EXPECT_EQ(record.light[21], 1.0f);
  // OpenGL never hands out 0 as a list name, so a new record has no list yet.
  EXPECT_EQ(record.display_list, 0u);
  EXPECT_EQ(record.rendering_context, 0u);
  // Zoom steps multiply this value, so it must not start at 0.
  EXPECT_EQ(record.view.zoom, 1.0);
}

}  // namespace
