/*
 * Writes parametric models, extrusions, tools and the dummy part to files in a temporary folder,
 * reads them back and compares the results; a few fixtures cover input that the writers would not
 * produce. The parametric round trips start from Filled and compare the text form, because the
 * file keeps fewer digits than the objects in memory. SampleTool supplies the mesh and values for
 * the tool tests and for the test of writing onto a folder. Writers and readers return 0 on
 * success and 1 on failure, while the import by extension has its own result type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Lumivane/scene/formats/dummy_part.h"
#include "Lumivane/scene/formats/model_import.h"
#include "Lumivane/scene/model_object.h"
#include "Lumivane/scene/model_tessellation.h"
#include "Lumivane/scene/tool_object.h"
#include "tests/lumivane_scene/mesh_checks.h"
#include "tests/lumivane_scene/scene_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::MeshFacet;
using lumivane::ModelObject;

struct ModelFileCase {
  const char* name;
  int type;
};

const ModelFileCase kModelFiles[] = {
    {"box", lumivane::kModelBox},
    {"cylinder", lumivane::kModelCylinder},
    {"sphere", lumivane::kModelSphere},
    {"triangle", lumivane::kModelTriangle},
};

// Every parameter of every record set to a distinct value with more than three decimals.
ModelObject Filled(int type) {
  // All four records are filled whatever the type, so a writer or reader that picks the wrong one
  // meets values that differ instead of matching zeros.
  ModelObject m;
  m.type = type;
  m.name = L"Part A:B";  // a ':' in a value used to cut the value there
  m.uuID = L"3F2504E0-4F89-41D3-9A0C-0305E82C3301";
  // next() adds before it returns, so the first value handed out is 2.34567, which the file keeps
  // as 2.346. Braced lists are evaluated from left to right, so every member gets the same value
  // on each run.
  double v = 1.23456;
  const auto next = [&v]() { return v += 1.11111; };
  m.box = {
      1, 4, next(), next(), {next(), next()}, {next(), next(), next()}, {next(), next(), next()}};
  m.cylinder = {5,
                next(),
                {next(), next()},
                {next(), next()},
                {next(), next(), next()},
                {next(), next(), next()}};
  m.sphere = {2, 6, next(), {next(), next(), next()}};
  m.triangle = {1, 8, next(), {next(), next()}, {next(), next(), next()}, {next(), next(), next()}};
  return m;
}

// The record of the type, rounded to three decimals as the text keeps them.
std::string RecordText(const ModelObject& m) {
  const std::string text = m.ModelText();
  // Cuts after the line that holds "uuID:", so the comparison starts at the line end before the
  // record. If that label were missing, both searches would give npos and substr would throw,
  // failing the test instead of comparing empty strings.
  return text.substr(text.find("\r\n", text.find("uuID:")));
}

class ModelFileRoundTrip : public ::testing::TestWithParam<ModelFileCase> {};

TEST_P(ModelFileRoundTrip, KeepsNameAndThreeDecimals) {
  qorm::test::TempDir dir;
  const ModelObject written = Filled(GetParam().type);
  ASSERT_EQ(written.WriteModelFile(dir / "m.model"), 0);
  ModelObject read;
  ASSERT_EQ(read.ReadModelFile(dir / "m.model"), 0);
  EXPECT_EQ(read.type, written.type);
  EXPECT_EQ(read.name, L"Part A:B");
  EXPECT_EQ(read.uuID, written.uuID);
  // The numbers themselves cannot be compared: 2.34567 in the written object comes back as 2.346.
  // Rendering both objects again applies the same rounding to each side.
  EXPECT_EQ(RecordText(read), RecordText(written));
  // Only the record of the type is written and read.
  EXPECT_EQ(read.ModelText(), written.ModelText());
}

INSTANTIATE_TEST_SUITE_P(Model, ModelFileRoundTrip, ::testing::ValuesIn(kModelFiles),
                         CaseName<ModelFileCase>);

TEST(ModelFile, ThreeDecimalsAndSphereIgnoresHeight) {
  ModelObject box;
  box.type = lumivane::kModelBox;
  box.box.Height = 12.34567;
  qorm::test::TempDir dir;
  ASSERT_EQ(box.WriteModelFile(dir / "b.model"), 0);
  ModelObject read;
  ASSERT_EQ(read.ReadModelFile(dir / "b.model"), 0);
  // Exact equality holds because 12.34567 is stored as 12.346, and reading that text has to give
  // the same double as the literal.
  EXPECT_EQ(read.box.Height, 12.346);

  ModelObject sphere;
  ASSERT_EQ(sphere.ReadModelFile(qorm::test::DataFile("model/sphere_stray_height.model")), 0);
  EXPECT_EQ(sphere.type, lumivane::kModelSphere);
  EXPECT_EQ(sphere.sphere.PCD, 12.5);
  EXPECT_EQ(sphere.sphere.Base, 2);
  // The height in the sphere's file must not leak into the records of the other types, which stay
  // at zero.
  EXPECT_EQ(sphere.box.Height, 0);
  EXPECT_EQ(sphere.cylinder.Height, 0);
  EXPECT_EQ(sphere.name, L"Ball");

  // This object keeps its default type, which has no parametric record to write. The writer has to
  // refuse before it creates the file, as the check for existence shows.
  ModelObject mesh;
  EXPECT_EQ(mesh.WriteModelFile(dir / "mesh.model"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "mesh.model"));
  EXPECT_EQ(mesh.ReadModelFile(dir / "missing.model"), 1);
}

TEST(ModelFile, ImportTessellatesWhatWasSaved) {
  qorm::test::TempDir dir;
  ModelObject box = TessellatedBox(30, 20, 5, 3);
  box.box.Angle = {30, 0, 45};
  box.box.Point = {10, 20, 30};
  // Angle and Point were changed after TessellatedBox, so the facets are built again before
  // box.bounds serves as the reference for what the import tessellates from the saved parameters.
  ASSERT_TRUE(lumivane::BuildParametricModelFacets(box, {}));
  // The upper-case extension is deliberate: the import below must recognise it just as it would a
  // lower-case one.
  ASSERT_EQ(box.WriteModelFile(dir / "box.MODEL"), 0);
  ModelObject read;
  ASSERT_EQ(lumivane::ImportModelByExtension(dir / "box.MODEL", {}, read),
            lumivane::ModelImportResult::kRead);
  ExpectClosedMesh(read.facets);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(read.bounds.min[i], box.bounds.min[i], 1e-3);
    EXPECT_NEAR(read.bounds.max[i], box.bounds.max[i], 1e-3);
  }
  // No x.dxf exists in the folder, yet the answer is kNoReader and not a failed read, so the
  // extension is judged before the file matters.
  EXPECT_EQ(lumivane::ImportModelByExtension(dir / "x.dxf", {}, read),
            lumivane::ModelImportResult::kNoReader);
}

TEST(ExtrudeFile, RoundTripKeepsMeshAndLoops) {
  qorm::test::TempDir dir;
  ModelObject m = TessellatedBox(10, 6, 4, 1);
  m.type = lumivane::kModelExtrusion;
  ASSERT_EQ(m.WriteExtrudeFile(dir / "m.extrude"), 0);
  ModelObject read;
  // Set by hand before the read; the last check of this test expects ReadExtrudeFile to leave it
  // in place.
  read.type = lumivane::kModelExtrusion;
  ASSERT_EQ(read.ReadExtrudeFile(dir / "m.extrude"), 0);
  EXPECT_EQ(read.facets.size(), m.facets.size());
  ASSERT_EQ(read.outlines.size(), 1U);
  ASSERT_EQ(read.cornerOutlines.size(), 1U);
  ASSERT_EQ(read.outlines[0].size(), m.outlines[0].size());
  for (std::size_t i = 0; i < m.outlines[0].size(); ++i) {
    EXPECT_TRUE(read.outlines[0][i].first.isApprox(m.outlines[0][i].first, 1e-6));
    EXPECT_TRUE(read.outlines[0][i].second.isApprox(m.outlines[0][i].second, 1e-6));
  }
  EXPECT_NEAR(read.cornerOutlines[0][0].second.z(), 4, 1e-6);
  EXPECT_EQ(read.type, lumivane::kModelExtrusion);
}

TEST(ExtrudeFile, EmptyBlockAddsNothingAndShortEdgeLinesAreSkipped) {
  ModelObject m;
  ASSERT_EQ(m.ReadExtrudeFile(qorm::test::DataFile("extrude/empty_block_short_edge.extrude")), 0);
  EXPECT_EQ(m.facets.size(), 1U);
  ASSERT_EQ(m.outlines.size(), 1U);
  ASSERT_EQ(m.outlines[0].size(), 1U);
  // The two ends have different coordinates, so an edge read with its ends swapped would fail
  // here.
  EXPECT_EQ(m.outlines[0][0].second, qorm::math::Point3(1, 2, 3));
  EXPECT_EQ(m.outlines[0][0].first, qorm::math::Point3(4, 5, 6));
  EXPECT_TRUE(m.cornerOutlines.empty());
}

lumivane::ToolObject SampleTool() {
  lumivane::ToolObject t;
  MeshFacet f;
  f.vertex = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
  // Has to follow the vertices, since the normal is worked out from them.
  f.CalcNormal();
  t.facets = {f, f};
  t.assembly.ID = L"TOOL-ID-1";
  auto& tool = t.assembly.tool;
  tool.TYPE = 201;
  tool.FLUTE = 4;
  double v = 0.5;
  // These sixteen doubles together with TYPE and FLUTE are the eighteen values of the parameter
  // block. They run from 1.75 to 20.5 in steps of 1.25, all different, so two exchanged fields
  // show up in the round trip.
  for (double* d : {&tool.LENGTH, &tool.SHOLDERLENGTH, &tool.FLUTELENGTH, &tool.DIA, &tool.CRAD,
                    &tool.TAPERANGLE, &tool.NECKDIA, &tool.NECKLENGTH, &tool.NECKTAPERANGLE,
                    &tool.NECKRAD, &tool.NECKANGLE, &tool.SHANKDIA, &tool.SHANKTAPERANGLE,
                    &tool.PARAM1, &tool.PARAM2, &tool.PARAM3}) {
    *d = v += 1.25;
  }
  // Neither value is in the block. Both differ from their reset values, so the round trip can tell
  // "not stored" from "kept": 7 comes back as 0 and 30 as 90.
  tool.DIA2 = 7;
  tool.FLUTEANGLE = 30;
  return t;
}

TEST(ToolFile, RoundTripKeepsMeshIdAndTheEighteenValues) {
  qorm::test::TempDir dir;
  const lumivane::ToolObject written = SampleTool();
  // Over an older, longer file: the block must not land after old contents.
  dir.Write("t.stl", std::string(5000, 'x'));
  ASSERT_EQ(written.WriteToolFile(dir / "t.stl"), 0);
  lumivane::ToolObject read;
  ASSERT_EQ(read.ReadToolFile(dir / "t.stl"), 0);
  EXPECT_EQ(read.facets.size(), 2U);
  EXPECT_EQ(read.assembly.ID, L"TOOL-ID-1");
  EXPECT_EQ(read.ToolParameterBlock(), written.ToolParameterBlock());
  EXPECT_EQ(read.assembly.tool.DIA2, 0.0);         // not part of the block
  EXPECT_EQ(read.assembly.tool.FLUTEANGLE, 90.0);  // back to its reset value
}

// A folder already holds the target name, so none of the three writers can open it as a file. Each
// must report 1, and the folder must still be there after the tool writer has tried.
TEST(ToolFile, WriteOverAFolderFailsAndLeavesIt) {
  qorm::test::TempDir dir;
  std::filesystem::create_directory(dir / "t.stl");
  EXPECT_EQ(SampleTool().WriteToolFile(dir / "t.stl"), 1);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "t.stl"));
  ModelObject m;
  m.facets = SampleTool().facets;
  EXPECT_EQ(m.WriteExtrudeFile(dir / "t.stl"), 1);
  EXPECT_EQ(lumivane::WriteDummyPartModel(dir / "t.stl"), 1);
}

struct BlockCase {
  const char* name;
  const char* beginLine;
  bool found;
};

// Blanks and tabs before the marker are accepted, but a blank after it or another letter case
// means that the block is not found.
const BlockCase kBlocks[] = {
    {"plain", "begin_toolparameter", true},
    {"leading_tab_and_blanks", "\t  begin_toolparameter", true},
    {"trailing_blank", "begin_toolparameter ", false},
    {"upper_case", "BEGIN_TOOLPARAMETER", false},
};

class ToolBlockLine : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ToolBlockLine, FoundOnlyAsWritten) {
  qorm::test::TempDir dir;
  std::string text;
  // The mesh comes first, so the file is still a readable tool when the marker is not recognised.
  // That is why the read returns 0 in every case and only the ID and TYPE tell the cases apart.
  SampleTool().AppendSTLAscii(text);
  text += std::string(GetParam().beginLine) + "\r\nMY-ID\r\n7,2,3.5\r\nend_toolparameter\r\n";
  lumivane::ToolObject t;
  ASSERT_EQ(t.ReadToolFile(dir.Write("t.stl", text)), 0);
  EXPECT_EQ(t.assembly.ID == L"MY-ID", GetParam().found);
  EXPECT_EQ(t.assembly.tool.TYPE, GetParam().found ? 7 : 0);
  EXPECT_FALSE(t.assembly.ID.empty());  // a fresh ID when no block was found
}

INSTANTIATE_TEST_SUITE_P(Tool, ToolBlockLine, ::testing::ValuesIn(kBlocks), CaseName<BlockCase>);

TEST(ToolFile, ShortParameterLineKeepsResetValues) {
  lumivane::ToolObject t;
  ASSERT_EQ(t.ReadToolFile(qorm::test::DataFile("tool/short_parameter_line.stl")), 0);
  EXPECT_EQ(t.assembly.ID, L"TOOL-7");
  EXPECT_EQ(t.assembly.tool.TYPE, 201);
  EXPECT_EQ(t.assembly.tool.FLUTE, 3);
  EXPECT_EQ(t.assembly.tool.LENGTH, 55.5);
  EXPECT_EQ(t.assembly.tool.SHOLDERLENGTH, 0.0);  // "x" reads as 0
  // PARAM3 is the last value of the block and lies beyond the end of the short line, so it keeps
  // its reset value.
  EXPECT_EQ(t.assembly.tool.PARAM3, 0.0);
  lumivane::ToolObject missing;
  EXPECT_EQ(missing.ReadToolFile("/nonexistent/tool.stl"), 1);
}

TEST(DummyPart, ReadsBackAsThreeArrows) {
  qorm::test::TempDir dir;
  ASSERT_EQ(lumivane::WriteDummyPartModel(dir / "part.stl"), 0);
  const std::string text = qorm::test::ReadBytes(dir / "part.stl");
  // An ASCII STL facet takes seven lines, so 576 facets plus the solid and endsolid lines give 576
  // x 7 + 2 = 4034. The equal count of carriage returns goes with CR LF line ends throughout.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4034);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 4034);
  EXPECT_TRUE(text.starts_with("solid Dummy Part Model\r\nfacet normal -0.290"));
  EXPECT_TRUE(text.ends_with("endfacet\r\nendsolid Dummy Part Model\r\n"));
  ModelObject m;
  ASSERT_EQ(m.ReadSTL(dir / "part.stl", false), 0);
  // Must stop the test on a mismatch, because the slices below step through the facets up to index
  // 576 without checking the size.
  ASSERT_EQ(m.facets.size(), 576U);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(m.bounds.min[i], -11.2896, 1e-3);
    EXPECT_NEAR(m.bounds.max[i], 124.82058, 1e-4);
  }
  const lumivane::MeshFacet& first = m.facets[0];
  EXPECT_NEAR(first.normal[0], -0.290182, 1e-3);
  EXPECT_NEAR(first.normal[1], 0.956972, 1e-3);
  EXPECT_NEAR(first.vertex[2][2], 84.421532, 1e-5);
  // Each arrow is a closed solid with its faces outward.
  for (int arrow = 0; arrow < 3; ++arrow) {
    // The facets of one arrow are stored together, 576 / 3 = 192 to each; arrow 1 takes indices
    // 192 to 383. Checking them one by one keeps a gap in one arrow from being hidden by the
    // others.
    const std::vector<lumivane::MeshFacet> part(m.facets.begin() + arrow * 192,
                                                m.facets.begin() + (arrow + 1) * 192);
    ExpectClosedMesh(part);
    EXPECT_GT(MeshVolume(part), 0);
  }
}

}  // namespace
