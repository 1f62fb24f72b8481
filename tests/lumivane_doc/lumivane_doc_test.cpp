#include "Lumivane/doc/lumivane_doc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

using namespace lumivane::test;

class DocTest : public ::testing::Test {
 protected:
  DocTest() {
    doc_.SetHintSink(&hints_);
    doc_.SetPaneSink(&pane_);
    doc_.SetEditorHost(&editor_);
  }
  CLumivaneDoc doc_;
  RecordingHints hints_;
  RecordingPane pane_;
  FakeEditor editor_;
};

TEST_F(DocTest, LookupsTakeTheFirstExactMatch) {
  // Two paths share one id and are told apart by their point counts, 2 and 5.
  doc_.AppendPath(MakePath(L"A", 2));
  doc_.AppendPath(MakePath(L"A", 5));
  doc_.AppendModel(MakeModel(L"M"));
  doc_.AppendTool(ToolObject{});
  doc_.AppendShape(MakeLayer(L"S", {}));
  ASSERT_NE(doc_.FindPathById(L"A"), nullptr);
  EXPECT_EQ(doc_.FindPathById(L"A")->points.size(), 2u);
  EXPECT_EQ(doc_.FindPathById(L"a"), nullptr);  // case matters
  EXPECT_EQ(doc_.FindPathById(L"M"), nullptr);  // each lookup reads its own list
  EXPECT_NE(doc_.FindModelById(L"M"), nullptr);
  EXPECT_NE(doc_.FindShapeById(L"S"), nullptr);
  EXPECT_EQ(doc_.FindToolById(L"S"), nullptr);

  // Deletion searches paths, models, tools, shapes and removes only the first match.
  EXPECT_EQ(doc_.DeleteObjectById(L"A"), 0);
  ASSERT_EQ(doc_.GetPaths().size(), 1u);
  EXPECT_EQ(doc_.FindPathById(L"A")->points.size(), 5u);
  EXPECT_EQ(doc_.DeleteObjectById(L"S"), 0);
  // The result is 0 when an object was removed and 1 when no list holds the id, as on this second
  // try.
  EXPECT_EQ(doc_.DeleteObjectById(L"S"), 1);
  EXPECT_EQ(doc_.DeleteObjectById(L"nobody"), 1);
  // Deleting by id touches only the lists. Hints, the tree and the modified flag are left to the
  // caller.
  EXPECT_TRUE(hints_.hints.empty());
  EXPECT_TRUE(pane_.calls.empty());
  EXPECT_FALSE(doc_.IsModified());
}

TEST_F(DocTest, ShapeByTagSkipsEmptyLayersAndReadsTheFirstEntity) {
  doc_.AppendShape(MakeLayer(L"empty", {}));
  // Only the first entity's tag, 3, stands for this layer. The 7 in second place is passed over,
  // so a search for 7 goes on to the next layer.
  doc_.AppendShape(MakeLayer(L"mixed", {Line({0, 0, 0}, {1, 0, 0}, 3), Line({0, 0, 0}, {1, 0, 0}, 7)}));
  doc_.AppendShape(MakeLayer(L"seven", {Line({0, 0, 0}, {1, 0, 0}, 7)}));
  ASSERT_NE(doc_.FindShapeByTag(3), nullptr);
  EXPECT_EQ(doc_.FindShapeByTag(3)->uuID, L"mixed");
  EXPECT_EQ(doc_.FindShapeByTag(7)->uuID, L"seven");
  EXPECT_EQ(doc_.FindShapeByTag(1), nullptr);
}

TEST_F(DocTest, EmptyIgnoresShapes) {
  EXPECT_TRUE(doc_.IsEmpty());
  doc_.AppendShape(MakeLayer(L"S", {}));
  EXPECT_TRUE(doc_.IsEmpty());
  doc_.AppendTool(ToolObject{});
  EXPECT_FALSE(doc_.IsEmpty());
}

TEST_F(DocTest, CreateAppendsWithShownItemButNoHintAndNoModifiedFlag) {
  const std::wstring path = doc_.CreatePathObject(L"new path");
  const std::wstring shape = doc_.CreateShapeObject(L"new layer");
  // The returned id has the length of a UUID in text form: 32 hexadecimal digits and 4 hyphens.
  ASSERT_EQ(path.size(), 36u);
  ASSERT_NE(doc_.FindPathById(path), nullptr);
  EXPECT_EQ(doc_.FindPathById(path)->name, L"new path");
  EXPECT_EQ(doc_.FindPathById(path)->opType, 1);
  // A new object has no geometry yet, but gets a box of 100 to each side of the origin instead of
  // an empty one.
  for (const auto& box : {doc_.FindPathById(path)->bounds, doc_.FindShapeById(shape)->bounds}) {
    EXPECT_EQ(box.min, Point3(-100, -100, -100));
    EXPECT_EQ(box.max, Point3(100, 100, 100));
  }
  EXPECT_EQ(pane_.calls, (std::vector<std::wstring>{L"InsertPathItem " + path + L" 1",
                                                     L"AddShapeLayerItem " + shape + L" 1"}));
  EXPECT_EQ(doc_.GetItemCheckState(path), 1);
  EXPECT_TRUE(hints_.hints.empty());
  EXPECT_FALSE(doc_.IsModified());
}

TEST_F(DocTest, BoundsPassOverEmptyBoxesAndKeepOldBoundsWhenNothingCounts) {
  doc_.AppendTool(ToolObject{});
  EXPECT_EQ(doc_.CalcBoundsBox(), 0);  // tools alone do not count
  EXPECT_FALSE(doc_.GetBoundsBox());

  doc_.AppendPath(MakePath(L"P", 3, 10.0));  // x 10..12
  ASSERT_EQ(doc_.CalcBoundsBox(), 1);
  // A copy, because the next CalcBoundsBox may write over the stored box.
  const auto with_path = *doc_.GetBoundsBox();

  // A model without facets and a layer without entities add nothing.
  doc_.AppendModel(MakeModel(L"empty model", 0));
  doc_.AppendShape(MakeLayer(L"empty layer", {}));
  ASSERT_EQ(doc_.CalcBoundsBox(), 1);
  EXPECT_EQ(doc_.GetBoundsBox()->min, with_path.min);
  EXPECT_EQ(doc_.GetBoundsBox()->max, with_path.max);
  EXPECT_EQ(doc_.GetBoundsBox()->max.x(), 12.0);

  // Only empty boxes left: 0, and the old bounds stay.
  doc_.DeleteObjectById(L"P");
  // Deleting the path did not reset the box either. The 0 is the only sign that the box is out of
  // date, so callers have to look at the result.
  EXPECT_EQ(doc_.CalcBoundsBox(), 0);
  EXPECT_EQ(doc_.GetBoundsBox()->max.x(), with_path.max.x());
}

TEST_F(DocTest, FileOpenMeansTheSameFileNotTheSameSpelling) {
  qorm::test::TempDir dir;
  const auto upper = dir.Write("A.stl", "solid a\n");
  // Differs from the first file only in case, so the test needs a case-sensitive file system;
  // elsewhere both names would mean one file.
  const auto lower = dir.Write("a.stl", "solid b\n");
  const auto doomed = dir.Write("gone.stl", "solid c\n");
  std::filesystem::create_symlink(upper, dir / "link.stl");
  std::filesystem::create_hard_link(upper, dir / "hard.stl");
  ModelObject model = MakeModel(L"M");
  model.filePath = upper;
  doc_.AppendModel(std::move(model));
  ShapeObject layer = MakeLayer(L"S", {});
  layer.file = doomed;
  doc_.AppendShape(std::move(layer));
  // Removed only after the layer has recorded the name. With no file left to compare, the document
  // has to fall back on the path itself.
  std::filesystem::remove(doomed);

  EXPECT_TRUE(doc_.IsFileOpen(upper));
  EXPECT_TRUE(doc_.IsFileOpen(dir / "link.stl"));
  EXPECT_TRUE(doc_.IsFileOpen(dir / "hard.stl"));
  // The test creates no folder "sub", so the ".." has to be resolved in the spelling of the path
  // and not by walking the disk.
  EXPECT_TRUE(doc_.IsFileOpen(dir / "sub" / ".." / "A.stl"));
  EXPECT_FALSE(doc_.IsFileOpen(lower));
  EXPECT_TRUE(doc_.IsFileOpen(doomed));  // deleted after reading: same name
  EXPECT_FALSE(doc_.IsFileOpen(dir / "never.stl"));
  EXPECT_FALSE(doc_.IsFileOpen(""));
}

TEST_F(DocTest, DeleteContentsClearsEverythingAndSendsItsHints) {
  editor_.open = true;
  doc_.AppendPath(MakePath(L"P"));
  doc_.AppendShape(MakeLayer(L"S", {Line({0, 0, 0}, {1, 0, 0})}));
  doc_.AttachedFiles().push_back(qorm::filesystem::Path(L"/tmp/x.txt"));
  doc_.CalcBoundsBox();
  // Bounds, pick ids and both histories are filled first, so that the checks after DeleteContents
  // would notice any that were left over.
  doc_.RenumberShapeEntities();
  doc_.PushUndoState({});
  doc_.PushRedoState({});
  doc_.DeleteContents();
  // The comparison includes the order: 10 goes out first and 12 last.
  EXPECT_EQ(hints_.Codes(), (std::vector<int>{10, 2, 1, 8, 9, 12}));
  // Clearing the contents asks the editor to close, whereas closing the document destroys it, as
  // the next test shows.
  EXPECT_EQ(editor_.calls, std::vector<std::string>{"RequestClose"});
  EXPECT_TRUE(doc_.GetPaths().empty());
  EXPECT_TRUE(doc_.GetShapes().empty());
  EXPECT_TRUE(doc_.AttachedFiles().empty());
  EXPECT_FALSE(doc_.GetBoundsBox());
  EXPECT_EQ(doc_.LookupPickId(CLumivaneDoc::kFirstPickId).first, nullptr);
  EXPECT_TRUE(doc_.GetUndoHistory().empty());
  EXPECT_TRUE(doc_.GetRedoHistory().empty());
  EXPECT_FALSE(doc_.IsModified());
}

TEST_F(DocTest, NewAndCloseDocument) {
  doc_.SetPathName("/work/cell.kqz");
  // Puts an entry in the check table without adding a path to the document, so the later check
  // looks at the table alone.
  doc_.InsertPathItem(MakePathItemInfo(MakePath(L"P")), false);
  EXPECT_TRUE(doc_.OnNewDocument());
  EXPECT_TRUE(doc_.GetPathName().empty());
  EXPECT_FALSE(doc_.GetItemCheckState(L"P"));
  EXPECT_EQ(pane_.calls.back(), L"ResetTree");

  doc_.OpenPathPointEditor(L"P");
  // Drops the calls made by opening, so that only what closing does is compared.
  editor_.calls.clear();
  doc_.OnCloseDocument();
  EXPECT_EQ(editor_.calls, std::vector<std::string>{"Destroy"});
}

TEST(DocWithoutFrame, NothingInstalledIsNoFailure) {
  CLumivaneDoc doc;
  doc.CreatePathObject(L"p");
  doc.DeleteContents();
  EXPECT_EQ(doc.OpenPathPointEditor(L"p"), 0);
  doc.Undo();
  doc.ResetTree();
  // "p" is the name given above and not the generated id, so the table has no entry for it. An id
  // without an entry counts as checked.
  EXPECT_TRUE(doc.IsItemChecked(L"p"));
}

TEST_F(DocTest, VisibilityTableFollowsTheTreeCalls) {
  doc_.InsertPathItem(MakePathItemInfo(MakePath(L"path")), true);
  doc_.AddModelItem(MakeModelItemInfo(MakeModel(L"model")), false);
  ToolObject tool_object;
  tool_object.uuID = L"tool";
  // Added as shown, yet a tool gets the state -1, which means no check box, and so it does not
  // count as checked.
  doc_.AddToolItem(MakeToolItemInfo(tool_object), true);
  const std::wstring tool = tool_object.uuID;
  doc_.AddShapeLayerItem(MakeShapeItemInfo(MakeLayer(L"layer", {})), true);

  struct Row {
    const wchar_t* uuID;
    std::optional<int> state;
    bool checked;
  };
  // The last row separates the two queries: an unknown id has no state at all but still reads as
  // checked.
  const Row rows[] = {{L"path", 1, true}, {L"model", 0, false}, {tool.c_str(), -1, false},
                      {L"layer", 1, true}, {L"unknown", std::nullopt, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.uuID)));
    EXPECT_EQ(doc_.GetItemCheckState(row.uuID), row.state);
    EXPECT_EQ(doc_.IsItemChecked(row.uuID), row.checked);
  }

  EXPECT_TRUE(doc_.SetItemChecked(L"path", 0));
  EXPECT_FALSE(doc_.IsItemChecked(L"path"));
  EXPECT_FALSE(doc_.SetItemChecked(tool, 1));     // no box
  EXPECT_FALSE(doc_.SetItemChecked(L"unknown", 1));  // only existing entries change
  // The entry exists, but only 0 and 1 are shown to be accepted as states; 2 is refused.
  EXPECT_FALSE(doc_.SetItemChecked(L"model", 2));
  // The refused call must not have created an entry on the way.
  EXPECT_FALSE(doc_.GetItemCheckState(L"unknown"));
  EXPECT_EQ(doc_.GetItemCheckState(tool), -1);

  doc_.DeleteItem(L"layer");
  EXPECT_FALSE(doc_.GetItemCheckState(L"layer"));
  EXPECT_EQ(pane_.calls.back(), L"DeleteItem layer");
  doc_.ResetTree();
  EXPECT_FALSE(doc_.GetItemCheckState(L"model"));
}

TEST_F(DocTest, RebuildKeepsCheckStatesInListOrder) {
  doc_.AppendPath(MakePath(L"p1"));
  doc_.AppendPath(MakePath(L"p2"));
  doc_.AppendModel(MakeModel(L"m"));
  ToolObject tool;
  tool.uuID = L"t";
  doc_.AppendTool(tool);
  doc_.AppendShape(MakeLayer(L"s", {}));
  doc_.RebuildObjectTree();  // nothing in the tree yet: every object counts as shown
  // One box is switched off so that the second rebuild has a state to carry over; a rebuild that
  // showed everything afresh would report p2 with 1.
  ASSERT_TRUE(doc_.SetItemChecked(L"p2", 0));
  pane_.calls.clear();
  doc_.RebuildObjectTree();
  // The order is paths, models, tools, shapes, and list order within each kind. The tool is passed
  // as 0 because its state -1 does not count as checked.
  EXPECT_EQ(pane_.calls, (std::vector<std::wstring>{
                             L"ResetTree", L"InsertPathItem p1 1", L"InsertPathItem p2 0",
                             L"AddModelItem m 1", L"AddToolItem t 0", L"AddShapeLayerItem s 1"}));
  EXPECT_EQ(doc_.GetItemCheckState(L"t"), -1);
  EXPECT_EQ(doc_.GetItemCheckState(L"p2"), 0);

  // Either argument may be null, and then only the other object is refreshed. A path goes out as
  // AddPathItem and a layer as UpdateShapeItem.
  doc_.RefreshItems(doc_.FindPathById(L"p1"), nullptr);
  doc_.RefreshItems(nullptr, doc_.FindShapeById(L"s"));
  EXPECT_EQ(pane_.calls.back(), L"UpdateShapeItem s");
  EXPECT_EQ(pane_.calls[pane_.calls.size() - 2], L"AddPathItem p1");
}

TEST_F(DocTest, HintsCarryCodeObjectAndText) {
  doc_.UpdateViewsWithHint(20, 7, 99, L"uu");
  VW_HINT point;
  point.code = 16;
  point.position = Point3(1, 2, 3);
  point.feed = 500;
  doc_.UpdateViewsWithHint(point);
  ASSERT_EQ(hints_.hints.size(), 2u);
  EXPECT_EQ(hints_.hints[0].object, 7);
  // The third argument, 99, is not carried into the hint; the field stays 0.
  EXPECT_EQ(hints_.hints[0].reserved, 0);
  EXPECT_EQ(hints_.hints[0].text, L"uu");
  EXPECT_EQ(hints_.hints[1].position, Point3(1, 2, 3));
  EXPECT_EQ(hints_.hints[1].feed, 500);
}

TEST(StatusBarMessage, PushesAndPopsOnTheInstalledSink) {
  { CStatusBarMessage none(L"before the frame"); }
  RecordingStatus status;
  SetStatusSink(&status);
  {
    // The two messages end in reverse order of creation. A pop carries no text, so it relies on
    // this nesting to take off the right message.
    CStatusBarMessage outer(L"Creating Models...");
    CStatusBarMessage inner(L"Rendering Path...");
  }
  {
    CStatusBarMessage orphan(L"frame closes meanwhile");
    // The sink goes away while the message is alive. Its destructor must look up the current sink
    // again instead of using the one it pushed to, so no pop is recorded.
    SetStatusSink(nullptr);
  }
  // The message made before the sink was installed leaves no trace, neither a push nor a pop.
  EXPECT_EQ(status.calls, (std::vector<std::wstring>{L"push Creating Models...",
                                                      L"push Rendering Path...", L"pop", L"pop",
                                                      L"push frame closes meanwhile"}));
}

}  // namespace
}  // namespace lumivane
