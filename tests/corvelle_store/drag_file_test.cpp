// The drag-out file of the tool library's list: the record's mesh as ASCII STL under a fixed
// name in the pack's private temporary folder, and nothing at all when that folder is not safe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "Corvelle/store/browse_columns.h"
#include "Corvelle/store/browse_records.h"
#include "Corvelle/store/browse_tree.h"
#include "Corvelle/store/drag_file.h"
#include "tests/corvelle_store/store_fixture.h"
#include "tests/support/scoped_env.h"

namespace qorm::cnc::drag {
namespace {

namespace fs = std::filesystem;
using browser::kAllCode;
using browser::kAssemblyMode;
using browser::kHolderMode;
using browser::kToolMode;

// Fixture that points TMPDIR at a "tmp" folder in the test's own tree, so the tests can inspect
// what PrepareDragFile leaves on disk. A test builds or loads BrowseRecords, asks for a drag file
// by mode and record index, then compares the bytes at DragFile() with those AsciiOf writes for
// the mesh it expects. Refusals show as an empty path with nothing written.
class DragFileTest : public test::StoreTest {
 protected:
  DragFileTest() { fs::create_directories(dir_ / "tmp"); }

  fs::path PrivateFolder() const {
    // The effective user id is part of the folder name, so user 1000 gets "qorm-1000". This must
    // match the name the drag code builds.
    return dir_ / "tmp" / ("qorm-" + std::to_string(::geteuid()));
  }
  fs::path DragFile() const { return PrivateFolder() / "~TorvekToolManTemp.stl"; }

  // The bytes SaveAscii writes for `mesh`.
  std::string AsciiOf(const util::STLObject& mesh) const {
    // Lies beside "tmp", not in it, so writing the expected bytes cannot disturb the drag file.
    const fs::path file = dir_ / "expected.stl";
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this method returns a
    // string.
    EXPECT_EQ(mesh.SaveAscii(file), 0);
    return qorm::test::ReadBytes(file);
  }

  // The temporary folder comes from TMPDIR inside the test's tree.
  qorm::test::ScopedEnv no_override_{"QORM_FOLDER_TEMP", nullptr};
  qorm::test::ScopedEnv tmpdir_{"TMPDIR", (dir_ / "tmp").c_str()};
};

TEST_F(DragFileTest, SortedRowDragsTheRecordItShows) {
  OpenLibrary();
  for (double dia : {6.0, 3.0, 10.0}) {
    Tool tool(dia, dia * 3, dia * 8);
    tool.TYPE = 101;
    ASSERT_EQ(store_.InsertTool(tool), 0);
  }
  browser::BrowseRecords records;
  ASSERT_TRUE(browser::FillRecords(store_, kToolMode, kAllCode, L"", records).filled);
  ASSERT_EQ(records.tools.size(), 3u);
  // The rows as the list shows them after a click on "工具径": each row keeps its record index.
  const auto columns = browser::ToolListColumns();
  const auto column = std::find_if(columns.begin(), columns.end(),
                                   [](const auto& c) { return std::wstring(c.header) == L"工具径"; });
  ASSERT_NE(column, columns.end());
  // Sorting moves only these indices and leaves records.tools in place. With diameters stored as
  // 6, 3, 10, rows goes from {0, 1, 2} to {1, 0, 2}.
  std::vector<int> rows(records.tools.size());
  std::iota(rows.begin(), rows.end(), 0);
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    return browser::CompareBy(*column, records.tools[a], records.tools[b], true) < 0;
  });
  ASSERT_EQ(records.tools[rows[0]].DIA, 3.0);

  // The argument is a record index, not the row's position; passing 0 for the first row would drag
  // the record stored first instead.
  const filesystem::Path file = PrepareDragFile(true, kToolMode, records, rows[0]);
  ASSERT_FALSE(file.IsEmpty());
  EXPECT_EQ(file.ToFsPath(), DragFile());
  // perms::all also covers the set-id and sticky bits, so the folder must be exactly 0700.
  EXPECT_EQ(fs::status(PrivateFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(qorm::test::ReadBytes(DragFile()), AsciiOf(DragMesh(records.tools[rows[0]])));
}

TEST_F(DragFileTest, HolderAndAssemblyMeshesReplaceTheFile) {
  browser::BrowseRecords records;
  Holder holder;
  holder.SEGMENTS = {{40, 40, 20}, {60, 60, 35}};
  records.holders = {holder};
  Assembly assembly;
  assembly.tool = Tool(10, 30, 70);
  assembly.tool.TYPE = 101;
  assembly.holders = {holder};
  assembly.PROJECTION = 45;
  records.assemblies = {assembly};

  ASSERT_FALSE(PrepareDragFile(true, kHolderMode, records, 0).IsEmpty());
  EXPECT_EQ(qorm::test::ReadBytes(DragFile()), AsciiOf(DragMesh(holder)));

  const util::STLObject mesh = DragMesh(assembly);
  util::STLObject tool_body, holder_mesh;
  assembly.tool.MakeMesh(tool_body, 0);
  holder.MakeMesh(holder_mesh);
  // Also keeps std::next below within the facet list, so it has to be an ASSERT.
  ASSERT_EQ(mesh.facets.size(), tool_body.facets.size() + holder_mesh.facets.size());
  // The holders follow the tool body, from PROJECTION upwards.
  util::STLObject holders_part;
  holders_part.facets.assign(std::next(mesh.facets.begin(), long(tool_body.facets.size())),
                             mesh.facets.end());
  // The segment heights are 20 and 35, so the holder spans 55 and reaches from 45 to 100.
  EXPECT_NEAR(holders_part.GetBoundsBox().min.z(), 45, 1e-9);
  EXPECT_NEAR(holders_part.GetBoundsBox().max.z(), 45 + 55, 1e-9);

  ASSERT_FALSE(PrepareDragFile(true, kAssemblyMode, records, 0).IsEmpty());
  EXPECT_EQ(qorm::test::ReadBytes(DragFile()), AsciiOf(mesh));
}

TEST_F(DragFileTest, PlantedLinkInThePrivateFolderPlaceWritesNothing) {
  const fs::path target = dir_ / "elsewhere";
  fs::create_directories(target);
  // The target is a private folder of the same user, so its permissions give no ground for
  // refusal; that leaves the link itself.
  fs::permissions(target, fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directory_symlink(target, PrivateFolder());
  browser::BrowseRecords records;
  records.tools = {Tool(10, 30, 70)};
  records.tools[0].TYPE = 101;

  EXPECT_TRUE(PrepareDragFile(true, kToolMode, records, 0).IsEmpty());
  EXPECT_TRUE(fs::is_empty(target));
  // The link must also stay as it was, not be replaced by a real folder.
  EXPECT_TRUE(fs::is_symlink(PrivateFolder()));
}

TEST_F(DragFileTest, NoCurrentItemDisabledDragOrEmptyMeshWritesNothing) {
  browser::BrowseRecords records;
  records.tools = {Tool(10, 30, 70), Tool()};
  records.tools[0].TYPE = 101;  // the second one, of type 0, gives no mesh
  EXPECT_TRUE(PrepareDragFile(false, kToolMode, records, 0).IsEmpty());
  EXPECT_TRUE(PrepareDragFile(true, kToolMode, records, -1).IsEmpty());
  // With two tools the valid indices are 0 and 1, so 2 is the first one past the end.
  EXPECT_TRUE(PrepareDragFile(true, kToolMode, records, 2).IsEmpty());
  // Index 0 exists among the tools, but holder mode looks in records.holders, which is empty.
  EXPECT_TRUE(PrepareDragFile(true, kHolderMode, records, 0).IsEmpty());
  EXPECT_TRUE(PrepareDragFile(true, kToolMode, records, 1).IsEmpty());
  EXPECT_FALSE(fs::exists(DragFile()));
}

}  // namespace
}  // namespace qorm::cnc::drag
