// Tools and assemblies from the tool library turned into tool objects, and command 33069
// over a fake library dialog.
#include "Lumivane/doc/tool_handoff.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Lumivane/doc/lumivane_doc.h"
#include "libQorm/cnc/stl_object.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/support/scoped_env.h"

namespace lumivane {
namespace {

using qorm::cnc::Assembly;
using qorm::cnc::Holder;
using qorm::cnc::Tool;

// Makes a type 101 tool from its diameter, twice the diameter and its length. The shank is set
// apart from the constructor, so a case can make it wider than the cutter.
Tool EndMill(double dia, double shank, double length) {
  Tool tool(dia, dia * 2, length);
  tool.TYPE = 101;
  tool.SHANKDIA = shank;
  return tool;
}

// Measures a box from the facets alone through a temporary model object. The tests need it as an
// independent value, because a tool object's own box differs from its mesh in x and y.
qorm::math::BoundsBox MeshBounds(const std::vector<MeshFacet>& facets) {
  ModelObject model;
  model.facets = facets;
  model.CalcBoundsBox();
  return model.bounds;
}

struct BoundsCase {
  const char* name;
  Tool tool;
  double meshRadius;  // how far the mesh itself reaches across
};

class ToolBounds : public ::testing::TestWithParam<BoundsCase> {};

// The box takes x and y from half of DIA and z from the mesh. For EndMill(10, 16, 70) the mesh
// reaches 16 / 2 = 8 across, yet the box must stop at 10 / 2 = 5.
TEST_P(ToolBounds, AreTheDiameterAcrossWhateverTheMesh) {
  const BoundsCase& c = GetParam();
  std::vector<ToolObject> objects;
  // The leading 0 picks the single tool, so the assembly can stay empty; 7 is the tool number the
  // object must carry.
  ASSERT_EQ(MakeLibraryToolObjects({0, c.tool, {}}, 7, objects), ToolBuild::kBuilt);
  ASSERT_EQ(objects.size(), 1u);
  const ToolObject& object = objects[0];
  EXPECT_EQ(object.name, qorm::cnc::GetToolTypeName(c.tool.TYPE));
  EXPECT_EQ(object.toolNumber, 7);
  EXPECT_EQ(object.partFlag, 1);
  EXPECT_FALSE(object.uuID.empty());
  EXPECT_EQ(object.assembly.tool.ID, c.tool.ID);
  const auto mesh = MeshBounds(object.facets);
  EXPECT_NEAR(mesh.max.x(), c.meshRadius, 1e-3);
  const double r = c.tool.DIA / 2;
  // x and y are compared exactly because they must be half of DIA itself. The z checks below allow
  // a tolerance, as they compare with a box measured again from the facets.
  EXPECT_EQ(object.bounds.min.x(), -r);
  EXPECT_EQ(object.bounds.min.y(), -r);
  EXPECT_EQ(object.bounds.max.x(), r);
  EXPECT_EQ(object.bounds.max.y(), r);
  EXPECT_NEAR(object.bounds.min.z(), mesh.min.z(), 1e-9);
  EXPECT_NEAR(object.bounds.max.z(), mesh.max.z(), 1e-9);
}

// The two cases lie on either side of the diameter: a mesh radius of 8 against a box of 5, then
// 2.5 against 10. A box taken from the mesh would fail both.
const BoundsCase kBounds[] = {
    {"shank_wider_than_the_cutter", EndMill(10, 16, 70), 8},
    {"body_narrower_than_the_diameter",
     [] {
       Tool other;
       other.TYPE = 999;  // a fixed body 5 across
       other.DIA = 20;
       return other;
     }(),
     2.5},
};

INSTANTIATE_TEST_SUITE_P(Lumivane, ToolBounds, ::testing::ValuesIn(kBounds),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ToolHandoff, WireHoldsItsGuidesTheUpperOneToolLengthUp) {
  Tool wire;
  wire.TYPE = 401;
  wire.DIA = 0.2;
  wire.LENGTH = 120;
  std::vector<ToolObject> objects;
  ASSERT_EQ(MakeLibraryToolObjects({0, wire, {}}, 1, objects), ToolBuild::kBuilt);
  ASSERT_EQ(objects.size(), 1u);
  qorm::util::STLObject parts[3];
  // The parts are stored as 0, 5, 4 because the loop below walks the combined facets with one
  // running index, so this order must match the order in which the object's mesh is put together.
  wire.MakeMesh(parts[0], 0);
  wire.MakeMesh(parts[1], 5);
  wire.MakeMesh(parts[2], 4);
  const std::size_t counts[] = {parts[0].facets.size(), parts[1].facets.size(),
                                parts[2].facets.size()};
  // Without these two checks an empty guide would pass unnoticed: the sum would still match and
  // the loop would have nothing to compare.
  ASSERT_GT(counts[1], 0u);
  ASSERT_GT(counts[2], 0u);
  const auto& facets = objects[0].facets;
  ASSERT_EQ(facets.size(), counts[0] + counts[1] + counts[2]);
  // Parts 0 and 5 in place, then part 4 lifted by the length.
  std::size_t at = 0;
  for (int p = 0; p < 3; ++p) {
    // Index 2 of the array is part 4, the only one that is moved. Its vertices are expected 120
    // higher than MakeMesh gives them.
    const double lift = p == 2 ? wire.LENGTH : 0.0;
    for (const auto& source : parts[p].facets) {
      const auto& v = facets[at++].vertex;
      // One coordinate from the first vertex and another from the third are enough to catch a
      // changed vertex order or swapped axes.
      EXPECT_NEAR(v[0][2], source.p0.z() + lift, 1e-4);
      EXPECT_NEAR(v[2][0], source.p2.x(), 1e-4);
    }
  }
  // Half the wire diameter, 0.2 / 2 = 0.1, although the guides' facets are in the same mesh.
  EXPECT_EQ(objects[0].bounds.max.x(), 0.1);
}

// The holders are stacked upwards from PROJECTION. With 50 and segment heights of 40 and 25, the
// stack runs from 50 to 115, while the tool itself still ends at its length of 70.
TEST(ToolHandoff, HolderSitsAtTheProjectionNotTheToolLength) {
  Assembly assembly;
  assembly.tool = EndMill(10, 10, 70);
  assembly.PROJECTION = 50;
  Holder collet;
  collet.SEGMENTS = {{32, 20, 40}};
  Holder base;
  base.SEGMENTS = {{63, 63, 25}};
  assembly.holders = {collet, base};
  std::vector<ToolObject> objects;
  ASSERT_EQ(MakeLibraryToolObjects({2, {}, assembly}, 12, objects), ToolBuild::kBuilt);
  ASSERT_EQ(objects.size(), 2u);
  const ToolObject& holder = objects[1];
  EXPECT_EQ(holder.partFlag, 0);
  EXPECT_EQ(holder.toolNumber, 12);
  EXPECT_EQ(holder.name, qorm::cnc::GetToolTypeName(101) + L" (ホルダー)");
  // Both objects share tool number 12, so only the uuID tells them apart.
  EXPECT_NE(holder.uuID, objects[0].uuID);
  EXPECT_EQ(holder.assembly.holders.size(), 2u);
  EXPECT_NEAR(holder.bounds.min.z(), 50, 1e-4);
  EXPECT_NEAR(holder.bounds.max.z(), 50 + 40 + 25, 1e-4);
  EXPECT_NEAR(MeshBounds(holder.facets).min.z(), 50, 1e-4);
  // The tool object keeps the tool alone.
  EXPECT_EQ(objects[0].assembly.tool.ID, assembly.tool.ID);
  EXPECT_TRUE(objects[0].assembly.holders.empty());
  EXPECT_NEAR(objects[0].bounds.max.z(), 70, 1e-4);

  // Holders without segments give no holder object.
  for (Holder& h : assembly.holders) h.SEGMENTS.clear();
  // The vector still holds the two objects of the first build. A size of 1 shows that a build
  // replaces the contents instead of adding to them, and that missing holder segments do not make
  // it fail.
  ASSERT_EQ(MakeLibraryToolObjects({2, {}, assembly}, 12, objects), ToolBuild::kBuilt);
  EXPECT_EQ(objects.size(), 1u);
}

// Plays both dialogs with answers set beforehand. An empty optional stands for cancel, and calls
// keeps the order of the dialogs and the argument each was given.
struct FakeLibrary : ToolLibraryUi {
  std::optional<LibraryChoice> choice;
  std::optional<std::wstring> number;
  std::vector<std::wstring> calls;
  std::optional<LibraryChoice> ChooseFromLibrary(const std::filesystem::path& library) override {
    calls.push_back(L"library " + library.wstring());
    return choice;
  }
  std::optional<std::wstring> AskToolNumber(const std::wstring& initial) override {
    calls.push_back(L"number " + initial);
    return number;
  }
};

struct ToolCommand : ::testing::Test {
  // The variable fixes the common documents folder, so the expected library path is the same on
  // every machine. shared_ is declared before doc, so it is set before the document is
  // constructed.
  ToolCommand() : shared_("QORM_FOLDER_COMMON_DOCUMENTS", "/srv/shared docs") {
    doc.SetHintSink(&hints);
    doc.SetPaneSink(&pane);
  }
  void Run() {
    RunToolLibraryCommand(doc, library,
                          [this](const std::wstring& text) { warnings.push_back(text); });
  }
  qorm::test::ScopedEnv shared_;
  CLumivaneDoc doc;
  test::RecordingHints hints;
  test::RecordingPane pane;
  FakeLibrary library;
  std::vector<std::wstring> warnings;
};

// The first run has no choice and must stop before the number dialog. The second has a choice but
// no number, so it gets one dialog further and stops there.
TEST_F(ToolCommand, CancelInEitherDialogChangesNothingButTheContext) {
  Run();
  EXPECT_EQ(library.calls, std::vector<std::wstring>{
                               L"library /srv/shared docs/shared Torvek/Corvelle/Default.tdb"});
  library.choice = LibraryChoice{0, EndMill(6, 6, 50), {}};
  Run();
  EXPECT_EQ(library.calls.back(), L"number 10");
  // One hint 11 for each run: it is sent even when the user cancels.
  EXPECT_EQ(hints.Codes(), (std::vector<int>{11, 11}));
  EXPECT_TRUE(doc.GetTools().empty());
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(ToolCommand, AddsTheObjectsWithTheirItemsAndHints) {
  Assembly assembly;
  assembly.tool = EndMill(6, 6, 60);
  Holder holder;
  holder.SEGMENTS = {{40, 30, 30}};
  assembly.holders = {holder};
  library.choice = LibraryChoice{2, {}, assembly};
  // Text that is not a number does not stop the command. Both objects get tool number 0, and no
  // warning is shown.
  library.number = L"abc";
  Run();
  ASSERT_EQ(doc.GetTools().size(), 2u);
  EXPECT_EQ(doc.GetTools()[0].object->toolNumber, 0);
  EXPECT_EQ(doc.GetTools()[1].object->toolNumber, 0);
  EXPECT_EQ(pane.calls.size(), 2u);
  EXPECT_EQ(pane.calls[0], L"AddToolItem " + doc.GetTools()[0].object->uuID + L" 1");
  // Hint 11 comes first, as in a cancelled run; 6, 8 and 12 follow only when objects were added.
  // Each appears once although two objects were added.
  EXPECT_EQ(hints.Codes(), (std::vector<int>{11, 6, 8, 12}));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(warnings.empty());
}

TEST_F(ToolCommand, ToolWithoutMeshOrHolderModeAddsNothing) {
  Tool unknown;
  unknown.TYPE = 601;  // no category builds it
  library.choice = LibraryChoice{0, unknown, {}};
  library.number = L"5";
  Run();
  EXPECT_EQ(warnings, std::vector<std::wstring>{L"工具形状の作成に失敗しました。"});
  // This tool could be built, but choice 1 yields no object. Unlike the failed mesh above it is
  // silent, so the warning count stays at 1 from the first run.
  library.choice = LibraryChoice{1, EndMill(6, 6, 50), {}};
  Run();
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(doc.GetTools().empty());
  EXPECT_TRUE(pane.calls.empty());
  EXPECT_EQ(hints.Codes(), (std::vector<int>{11, 11}));
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
}  // namespace lumivane
