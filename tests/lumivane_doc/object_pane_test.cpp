// The object pane's behaviour over a real document: the enable rules per caret item, the
// check-box and selection hints, copy and paste, delete and reordering.
#include "Lumivane/app/object_pane.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/lumivane_doc/doc_test_util.h"

namespace lumivane {
namespace {

using namespace pane_cmd;

struct FakeUi : ObjectPaneUi {
  bool answer = true;
  std::vector<std::wstring> asked;
  std::optional<std::wstring> clipboard;
  bool AskYesNo(const std::wstring& text) override {
    asked.push_back(text);
    return answer;
  }
  void ShowWarningMessage(const std::wstring&) override {}
  void ShowCautionMessage(const std::wstring&) override {}
  bool SetClipboardText(const std::wstring& text) override {
    clipboard = text;
    return true;
  }
  std::optional<std::wstring> GetClipboardText() override { return clipboard; }
};

// Two paths, a mesh model, a box model, a tool and a shape layer, all shown.
struct PaneFixture : ::testing::Test {
  CLumivaneDoc doc;
  test::RecordingHints hints;
  ObjectTreeModel tree;
  FakeUi ui;
  ObjectPane pane{doc, tree, ui};

  PaneFixture() {
    doc.SetHintSink(&hints);
    doc.AppendPath(test::MakePath(L"P1", 3));
    doc.AppendPath(test::MakePath(L"P2", 5));
    doc.AppendModel(test::MakeModel(L"M1"));
    ModelObject box = test::MakeModel(L"M2");
    box.type = kModelBox;
    doc.AppendModel(box);
    ToolObject tool;
    tool.uuID = L"T1";
    doc.AppendTool(tool);
    doc.AppendShape(test::MakeLayer(L"S1", {test::Line({0, 0, 0}, {1, 0, 0})}));
    doc.RebuildObjectTree();
    hints.hints.clear();
  }
  std::size_t Item(const wchar_t* uuID) const { return tree.FindItem(uuID); }
  std::size_t Line(const wchar_t* uuID) const { return tree.States().GetChildren(Item(uuID))[0]; }
  std::size_t Root(ObjectKind kind) const { return tree.GetRoot(kind); }
};

TEST_F(PaneFixture, EnableRulesPerCaretItem) {
  const std::map<std::string, std::size_t> carets = {
      {"path root", Root(ObjectKind::kPath)},
      {"tool root", Root(ObjectKind::kTool)},
      {"model root", Root(ObjectKind::kModel)},
      {"path", Item(L"P1")},
      {"path line", Line(L"P1")},
      {"mesh model", Item(L"M1")},
      {"box line", Line(L"M2")},
      {"tool", Item(L"T1")},
      {"layer", Item(L"S1")},
      {"none", ObjectTreeModel::kNoItem},
  };
  struct Case {
    int id;
    std::vector<std::string> on;  // the carets for which the command applies
  };
  const std::vector<std::string> all = {"path root", "tool root",  "model root", "path",
                                        "path line", "mesh model", "box line",   "tool",
                                        "layer",     "none"};
  const Case cases[] = {
      {kCollapse, all},
      {kAllOn, {"path root", "model root"}},
      {kMoveUp, {"path", "mesh model", "tool"}},
      {kCopy, {"path", "path line", "mesh model", "box line", "layer"}},
      {kSimulatePath, {"path", "path line"}},
      {kDelete, {"path", "path line", "mesh model", "box line", "tool", "layer"}},
      {kOptimize, {"path root", "path", "path line"}},
      {kModelParameters, {"box line"}},
      {kExportMerged, {"model root", "mesh model", "box line"}},
  };
  for (const auto& c : cases) {
    for (const auto& [name, item] : carets) {
      tree.SetCaret(item);
      const bool expected = std::find(c.on.begin(), c.on.end(), name) != c.on.end();
      EXPECT_EQ(pane.CommandApplies(c.id), expected) << c.id << " on " << name;
    }
  }
  // Commands whose dialogs are not in the program stay disabled whatever the caret.
  tree.SetCaret(Item(L"P1"));
  for (int id : {kMove, kProperties, kEditPoints, kOptimize, kToolLibrary, kAddPaths})
    EXPECT_FALSE(pane.IsEnabled(id)) << id;
  // The exports are the document's; the add items follow once the application's commands are set.
  EXPECT_TRUE(pane.IsEnabled(kExport));
  pane.runFileCommand = [](int) {};
  EXPECT_TRUE(pane.IsEnabled(kAddPaths));
}

TEST_F(PaneFixture, SelectionHintOnlyForPathsAndModels) {
  const struct {
    std::size_t item;
    std::wstring uuID;  // empty: no hint
  } cases[] = {{Item(L"P2"), L"P2"},
               {Line(L"M1"), L"M1"},
               {Root(ObjectKind::kPath), L""},
               {Item(L"T1"), L""},
               {Item(L"S1"), L""}};
  for (const auto& c : cases) {
    hints.hints.clear();
    pane.OnSelectionChanged(c.item);
    if (c.uuID.empty()) {
      EXPECT_TRUE(hints.hints.empty());
    } else {
      ASSERT_EQ(hints.Codes(), std::vector<int>{17});
      EXPECT_EQ(hints.hints[0].text, c.uuID);
    }
  }
}

TEST_F(PaneFixture, BoxChangeWritesVisibilityAndRedraws) {
  EXPECT_TRUE(tree.States().ToggleCheck(Item(L"P1")));
  EXPECT_FALSE(doc.IsItemChecked(L"P1"));
  EXPECT_EQ(hints.Codes(), (std::vector<int>{2, 12}));
  hints.hints.clear();
  tree.SetCaret(Root(ObjectKind::kPath));
  ASSERT_TRUE(pane.Execute(kAllOn));
  EXPECT_TRUE(doc.IsItemChecked(L"P1"));
  EXPECT_EQ(hints.Codes(), (std::vector<int>{2, 12}));  // only P1 changed
  tree.SetCaret(Root(ObjectKind::kModel));
  ASSERT_TRUE(pane.Execute(kAllOff));
  EXPECT_FALSE(doc.IsItemChecked(L"M1"));
  EXPECT_FALSE(doc.IsItemChecked(L"M2"));
}

TEST_F(PaneFixture, CopyPasteTwiceGivesTwoCopiesWithNewIds) {
  tree.SetCaret(Line(L"P2"));
  ASSERT_TRUE(pane.Execute(kCopy));
  EXPECT_EQ(ui.clipboard, L"Lumivane:P2,");
  for (int round = 0; round < 2; ++round) ASSERT_TRUE(pane.Execute(kPaste));
  const auto& paths = doc.GetPaths();
  ASSERT_EQ(paths.size(), 4u);
  for (std::size_t i : {2u, 3u}) {
    EXPECT_EQ(paths[i].object->name, L"path P2 (コピー)");
    EXPECT_EQ(paths[i].object->points.size(), 5u);
    EXPECT_NE(tree.FindItem(paths[i].object->uuID), ObjectTreeModel::kNoItem);
  }
  EXPECT_NE(paths[2].object->uuID, paths[3].object->uuID);
  EXPECT_NE(paths[2].object->uuID, L"P2");
  EXPECT_EQ(doc.GetUndoHistory().size(), 2u);
}

TEST_F(PaneFixture, PasteRulesForForeignAndUnknownText) {
  const struct {
    std::wstring text;
    bool enabled;
  } cases[] = {{L"Lumivane: M1 ,,", true},
               {L"lumivane:M1,", false},
               {L"Lumivane:nobody,", false},
               {L"hello", false}};
  for (const auto& c : cases) {
    ui.clipboard = c.text;
    EXPECT_EQ(pane.CommandApplies(kPaste), c.enabled) << std::string(c.text.begin(), c.text.end());
  }
  // Foreign text pastes nothing but still marks the document and refreshes the view.
  ui.clipboard = L"hello";
  doc.SetModifiedFlag(false);
  pane.PasteObjects();
  EXPECT_EQ(doc.GetPaths().size(), 2u);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(hints.Codes(), (std::vector<int>{2, 8, 12}));
  // Shape layers copy but never paste.
  ui.clipboard = FormatClipboardIds({L"S1", L"T1"});
  pane.PasteObjects();
  EXPECT_EQ(doc.GetShapes().size(), 1u);
  EXPECT_EQ(doc.GetTools().size(), 1u);
}

TEST_F(PaneFixture, DeleteAskedNoDoesNothingYesIsOneUndoStep) {
  tree.SetCaret(Line(L"M1"));
  ui.answer = false;
  ASSERT_TRUE(pane.Execute(kDelete));
  EXPECT_EQ(ui.asked,
            std::vector<std::wstring>{L"選択されたオブジェクトを削除します。\nよろしいですか？"});
  EXPECT_EQ(doc.GetModels().size(), 2u);
  EXPECT_TRUE(doc.GetUndoHistory().empty());
  EXPECT_TRUE(hints.hints.empty());
  ui.answer = true;
  ASSERT_TRUE(pane.Execute(kDelete));
  EXPECT_EQ(doc.GetModels().size(), 1u);
  EXPECT_EQ(tree.FindItem(L"M1"), ObjectTreeModel::kNoItem);
  EXPECT_EQ(doc.GetUndoHistory().size(), 1u);
  EXPECT_EQ(hints.Codes(), (std::vector<int>{9, 2, 8, 12}));
  // Roots are never deleted.
  tree.SetCaret(Root(ObjectKind::kPath));
  EXPECT_FALSE(pane.Execute(kDelete));
}

TEST_F(PaneFixture, MoveUpAndDown) {
  // The first path cannot go up, but the command still leaves an undo step.
  tree.SetCaret(Item(L"P1"));
  doc.SetModifiedFlag(false);
  ASSERT_TRUE(pane.Execute(kMoveUp));
  EXPECT_EQ(doc.GetUndoHistory().size(), 1u);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(hints.hints.empty());
  // A path swap sends 6, 8, 12 and rebuilds; the moved path stays the caret, and its box.
  tree.States().SetCheck(Item(L"P1"), 0);
  hints.hints.clear();
  tree.SetCaret(Item(L"P1"));
  ASSERT_TRUE(pane.Execute(kMoveDown));
  EXPECT_EQ(doc.GetPaths()[1].object->uuID, L"P1");
  EXPECT_EQ(hints.Codes(), (std::vector<int>{6, 8, 12}));
  EXPECT_EQ(tree.GetCaret(), Item(L"P1"));
  EXPECT_EQ(tree.States().GetChildren(Root(ObjectKind::kPath))[1], Item(L"P1"));
  EXPECT_FALSE(tree.IsItemChecked(L"P1"));
  // A model swap rebuilds without hints.
  hints.hints.clear();
  tree.SetCaret(Item(L"M2"));
  ASSERT_TRUE(pane.Execute(kMoveUp));
  EXPECT_EQ(doc.GetModels()[0].object->uuID, L"M2");
  EXPECT_TRUE(hints.hints.empty());
}

TEST_F(PaneFixture, SimulateThisPathSendsHint18) {
  tree.SetCaret(Line(L"P2"));
  ASSERT_TRUE(pane.Execute(kSimulatePath));
  ASSERT_EQ(hints.Codes(), std::vector<int>{18});
  EXPECT_EQ(hints.hints[0].text, L"P2");
}

}  // namespace
}  // namespace lumivane
