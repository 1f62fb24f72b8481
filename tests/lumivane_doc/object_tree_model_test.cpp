// The object pane's tree: item and detail-line texts, the uuID map, caret resolution and the
// document's item functions as the pane answers them.
#include "Lumivane/doc/pane/object_tree_model.h"

#include <gtest/gtest.h>

#include "libQorm/cnc/tool.h"
#include "tests/lumivane_doc/doc_test_util.h"

namespace lumivane {
namespace {

using qorm::math::BoundsBox;
using qorm::math::Point3;

// Checks the object pane's tree in two layers. The text tests pass plain info structs to the line
// builders and compare the returned TreeLine lists, whose first entry is the item's own text and
// whose others become its child lines. The model tests insert such infos into an ObjectTreeModel
// and look items up by uuID, checking check boxes, caret, refresh and expansion. Box and Path
// supply the fixed geometry and path data whose numbers the expected texts repeat.
BoundsBox Box(Point3 a, Point3 b) {
  BoundsBox box;
  box.AddPoint(a);
  box.AddPoint(b);
  return box;
}

// The uuID is fixed at P1, so two calls give items that clash in the map; the resolution test
// relies on this.
PathItemInfo Path(std::wstring op_id, std::wstring toolName = {}) {
  PathItemInfo info;
  info.toolNumber = 7;
  info.spindleSpeed = 12000;
  info.pointCount = 1234;
  info.bounds = Box({-1.5, 0.0, 2.0}, {10.25, 3.0004, 4.0});
  info.op_id = std::move(op_id);
  info.toolName = std::move(toolName);
  info.uuID = L"P1";
  return info;
}

// The item text drops parentheses from op_id, so "OP(2)x" shows as ID(OP2x), and leaves out the ID
// part when nothing remains, as for "()". The OP_ID detail line keeps the raw string.
TEST(ObjectTreeTexts, PathItemAndItsLines) {
  struct Case {
    std::wstring op_id;
    std::wstring toolName;
    std::wstring item;
    std::wstring toolLine;
  };
  const Case cases[] = {
      {L"(A1)", L"", L"工具番号(7)/座標数(1234)/ID(A1)", L"工具番号 7"},
      {L"()", L"", L"工具番号(7)/座標数(1234)", L"工具番号 7"},
      {L"", L"φ10 ボール", L"工具番号(7)/座標数(1234)", L"工具番号 7 (φ10 ボール)"},
      {L"OP(2)x", L"", L"工具番号(7)/座標数(1234)/ID(OP2x)", L"工具番号 7"},
  };
  for (const auto& c : cases) {
    const auto lines = PathItemLines(Path(c.op_id, c.toolName));
    // Asserted, not expected, because indexing a shorter list below would be undefined behaviour.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], (TreeLine{c.item, 2}));
    EXPECT_EQ(lines[1], (TreeLine{c.toolLine, 7}));
    EXPECT_EQ(lines[4], (TreeLine{L"OP_ID " + c.op_id, 6}));
  }
  const auto lines = PathItemLines(Path(L"A"));
  EXPECT_EQ(lines[2], (TreeLine{L"回転数 12000", 7}));
  EXPECT_EQ(lines[3], (TreeLine{L"座標数 1234", 6}));
  EXPECT_EQ(lines[5], (TreeLine{L"領域(最小) -1.5, 0, 2", 5}));
  EXPECT_EQ(lines[6], (TreeLine{L"領域(最大) 10.25, 3, 4", 5}));
  // The centre is the midpoint of the corners: (-1.5 + 10.25) / 2 = 4.375, and (0 + 3.0004) / 2 =
  // 1.5002, which prints as 1.5.
  EXPECT_EQ(lines[7], (TreeLine{L"領域(中心) 4.375, 1.5, 3", 5}));
}

TEST(ObjectTreeTexts, ModelsToolsHoldersAndLayers) {
  ModelItemInfo model;
  model.name = L"ワーク";
  model.vertexCount = 36;
  model.bounds = Box({0, 0, 0}, {1, 2, 3});
  EXPECT_EQ(ModelItemLines(model)[0], (TreeLine{L"ワーク : 頂点数(36)", 1}));
  EXPECT_EQ(ModelItemLines(model)[1], (TreeLine{L"頂点数 36", 6}));
  EXPECT_EQ(ModelItemLines(model).size(), 5u);
  model.modelType = 2;
  EXPECT_EQ(ModelItemLines(model)[0].image, 8);

  ToolItemInfo tool;
  tool.name = L"EM10";
  tool.number = 3;
  tool.bounds = Box({-5, -5, 0}, {5, 5, 75.5});
  tool.assembly.tool.TYPE = 101;
  tool.assembly.tool.NAME = L"フラット";
  tool.assembly.tool.DIA = 10;
  tool.assembly.tool.FLUTELENGTH = 25.0004;
  tool.assembly.tool.CRAD = 0.5;
  // LENGTH is 75 while the bounds reach 75.5 in Z, so the length line shows which of the two was
  // read.
  tool.assembly.tool.LENGTH = 75;
  const std::vector<TreeLine> parametric = {
      {L"EM10 : 番号(3)", 4}, {L"番号 3", 6},     {L"種別 " + qorm::cnc::GetToolTypeName(101), 6},
      {L"名前 フラット", 6},  {L"工具径 10", 10}, {L"刃長 25", 10},
      {L"コーナーR 0.5", 10}, {L"工具長 75", 10},
  };
  EXPECT_EQ(ToolItemLines(tool), parametric);
  // TYPE 0 selects the STL form: the name and dimension fields are still set but no longer shown,
  // and the sizes come from the bounds, 5 - (-5) = 10 across and 75.5 long.
  tool.assembly.tool.TYPE = 0;
  const std::vector<TreeLine> stl = {{L"EM10 : 番号(3)", 4},
                                     {L"番号 3", 6},
                                     {L"種別 STL工具", 6},
                                     {L"最大径 10", 5},
                                     {L"全長 75.5", 5}};
  EXPECT_EQ(ToolItemLines(tool), stl);
  // partFlag 0 marks a holder, and it takes precedence over TYPE.
  tool.partFlag = 0;
  tool.assembly.tool.TYPE = 101;  // a holder never shows tool dimensions
  const auto holder = ToolItemLines(tool);
  EXPECT_EQ(holder[0].image, 3);
  EXPECT_EQ(holder[2], (TreeLine{L"種別 STLホルダー", 6}));
  EXPECT_EQ(holder.size(), 5u);

  ShapeItemInfo layer{L"外形", 12, L"S1"};
  EXPECT_EQ(ShapeItemLines(layer), (std::vector<TreeLine>{{L"レイヤー 外形 : 図形数(12)", 9}}));
}

TEST(ObjectTreeModel, RootsMapAndResolution) {
  ObjectTreeModel tree;
  ASSERT_EQ(tree.GetItemCount(), 4u);
  const wchar_t* names[] = {L"パス", L"モデル", L"工具", L"図形"};
  // The loop index doubles as the ObjectKind value, so the names array must keep the enum's order.
  for (int k = 0; k < 4; ++k) {
    const auto root = tree.GetRoot(static_cast<ObjectKind>(k));
    EXPECT_EQ(tree.GetText(root), names[k]);
    // A check state of -1 means the item has no box, which differs from an unchecked one.
    EXPECT_EQ(tree.States().GetCheckState(root), -1);
    EXPECT_TRUE(tree.IsExpanded(root));
    EXPECT_FALSE(tree.Resolve(root));
  }
  tree.InsertPathItem(Path(L"A"), true);
  ToolItemInfo tool;
  tool.uuID = L"T1";
  tree.AddToolItem(tool, true);
  tree.AddShapeLayerItem({L"L", 1, L"S1"}, false);

  const auto path = tree.FindItem(L"P1");
  // Child 3 is the OP_ID line, since the children start at the second entry of PathItemLines.
  // Resolving a detail line must give its owning item.
  const auto line = tree.States().GetChildren(path)[3];
  for (auto item : {path, line}) {
    const auto r = tree.Resolve(item);
    EXPECT_EQ(r.item, path);
    EXPECT_EQ(r.kind, ObjectKind::kPath);
    EXPECT_EQ(r.uuID, L"P1");
  }
  // Boxes: a tool has none and so reads as hidden; an unknown uuID reads as shown.
  EXPECT_TRUE(tree.IsItemChecked(L"P1"));
  EXPECT_FALSE(tree.IsItemChecked(L"T1"));
  EXPECT_FALSE(tree.IsItemChecked(L"S1"));
  EXPECT_TRUE(tree.IsItemChecked(L"nobody"));
  EXPECT_EQ(tree.States().GetCheckState(tree.States().GetChildren(path)[0]), -1);

  // A later item of the same uuID takes the map entry; the old one resolves to nothing.
  tree.InsertPathItem(Path(L"B"), false);
  EXPECT_NE(tree.FindItem(L"P1"), path);
  EXPECT_FALSE(tree.Resolve(line));

  // The caret is on the older P1 item, which the map no longer names. Deleting by uuID must leave
  // the lookup empty, not fall back to that item.
  tree.SetCaret(path);
  tree.DeleteItem(L"P1");
  EXPECT_EQ(tree.FindItem(L"P1"), ObjectTreeModel::kNoItem);
  tree.ResetTree();
  EXPECT_EQ(tree.GetItemCount(), 4u);
  EXPECT_EQ(tree.FindItem(L"T1"), ObjectTreeModel::kNoItem);
}

TEST(ObjectTreeModel, RefreshRewritesOnlyExistingItems) {
  ObjectTreeModel tree;
  ToolObject tool;
  tool.uuID = L"T1";
  tool.name = L"EM";
  tool.assembly.tool.TYPE = 101;
  tree.AddToolItem(MakeToolItemInfo(tool), false);
  const auto item = tree.FindItem(L"T1");
  // Seven children are the eight parametric tool lines less the item's own text; the STL form's
  // five lines leave four.
  ASSERT_EQ(tree.States().GetChildren(item).size(), 7u);
  // Turning into an STL tool shortens the detail lines.
  tool.assembly.tool.TYPE = 0;
  tool.toolNumber = 9;
  // AddToolObject finds the item by uuID and rewrites it in place, so the handle taken earlier
  // must still be valid afterwards.
  tree.AddToolObject(tool);
  EXPECT_EQ(tree.GetText(item), L"EM : 番号(9)");
  EXPECT_EQ(tree.States().GetChildren(item).size(), 4u);
  // An object without an item is left alone: nothing is inserted.
  const PathObject path = test::MakePath(L"P9");
  tree.AddPathItem(path);
  EXPECT_TRUE(tree.States().GetChildren(tree.GetRoot(ObjectKind::kPath)).empty());
}

TEST(ObjectTreeModel, CollapseAndExpandAll) {
  ObjectTreeModel tree;
  tree.InsertPathItem(Path(L"A"), true);
  tree.AddModelItem(ModelItemInfo{L"m", 0, 3, {}, L"M1"}, true);
  tree.ExpandAll();
  EXPECT_TRUE(tree.IsExpanded(tree.FindItem(L"P1")));
  EXPECT_TRUE(tree.IsExpanded(tree.FindItem(L"M1")));
  tree.CollapseAll();
  // Collapsing moves the caret to the path root, while the model root checked below stays
  // expanded, so its items remain visible.
  EXPECT_EQ(tree.GetCaret(), tree.GetRoot(ObjectKind::kPath));
  EXPECT_FALSE(tree.IsExpanded(tree.FindItem(L"P1")));
  EXPECT_FALSE(tree.IsExpanded(tree.FindItem(L"M1")));
  EXPECT_TRUE(tree.IsExpanded(tree.GetRoot(ObjectKind::kModel)));
}

}  // namespace
}  // namespace lumivane
