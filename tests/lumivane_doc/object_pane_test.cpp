// The object pane's behaviour over a real document: the enable rules per caret item, the
// check-box and selection hints, copy and paste, delete and reordering.
#include "Lumivane/doc/pane/object_pane.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "Lumivane/doc/tool_handoff.h"
#include "tests/lumivane_doc/doc_test_util.h"

namespace lumivane {
namespace {

using namespace pane_cmd;
using qorm::math::Point3;
using qorm::math::Size3;

// Stands in for the message boxes, the clipboard and the wait cursor. Questions get the preset
// answer, and all texts are kept so that a test can tell which box would have appeared.
struct FakeUi : ObjectPaneUi {
  bool answer = true;
  std::vector<std::wstring> asked;
  std::vector<std::wstring> warnings;
  std::vector<std::wstring> cautions;
  // Empty until something is copied, which is different from a clipboard holding an empty text.
  std::optional<std::wstring> clipboard;
  bool AskYesNo(const std::wstring& text) override {
    asked.push_back(text);
    return answer;
  }
  void ShowWarningMessage(const std::wstring& text) override { warnings.push_back(text); }
  void ShowCautionMessage(const std::wstring& text) override { cautions.push_back(text); }
  bool SetClipboardText(const std::wstring& text) override {
    clipboard = text;
    return true;
  }
  std::optional<std::wstring> GetClipboardText() override { return clipboard; }
  // The undo steps of the document each time the wait cursor came or went.
  std::function<std::size_t()> undoSteps;
  // Each entry pairs the cursor state with the number of undo steps at that moment, which shows on
  // which side of the edit the cursor changed.
  std::vector<std::pair<bool, std::size_t>> waits;
  // Calling an empty std::function throws, so a test that sets no counter gets 0.
  void SetWaitCursor(bool wait) override { waits.emplace_back(wait, undoSteps ? undoSteps() : 0); }
};

// Two paths, a mesh model, a box model, a tool and a shape layer, all shown.
struct PaneScene {
  CLumivaneDoc doc;
  test::RecordingHints hints;
  ObjectTreeModel tree;
  FakeUi ui;
  // Declared after the document, the tree and the interface because it is built from them; it is
  // also destroyed before them.
  ObjectPane pane{doc, tree, ui};

  PaneScene() {
    doc.SetHintSink(&hints);
    doc.AppendPath(test::MakePath(L"P1", 3));
    doc.AppendPath(test::MakePath(L"P2", 5));
    doc.AppendModel(test::MakeModel(L"M1"));
    ModelObject box = test::MakeModel(L"M2");
    // The type makes M2 a parametric model, which has editable parameters and refuses rotation,
    // while M1 stays a mesh.
    box.type = kModelBox;
    doc.AppendModel(box);
    ToolObject tool;
    tool.uuID = L"T1";
    doc.AppendTool(tool);
    doc.AppendShape(test::MakeLayer(L"S1", {test::Line({0, 0, 0}, {1, 0, 0})}));
    // The scene installs no pane sink itself. The items reach the tree because the pane, built
    // earlier with both the document and the tree, connects the two.
    doc.RebuildObjectTree();
    // Each test then starts from an empty list and sees only the hints of its own actions.
    hints.hints.clear();
  }
  std::size_t Item(const wchar_t* uuID) const { return tree.FindItem(uuID); }
  // The first text line below an object's item. Commands given there act on the object that owns
  // the line.
  std::size_t Line(const wchar_t* uuID) const { return tree.States().GetChildren(Item(uuID))[0]; }
  std::size_t Root(ObjectKind kind) const { return tree.GetRoot(kind); }
};

// The scene is a base of its own, so that it can also be built without a test fixture; the table
// of edits further down makes a fresh one for each row.
struct PaneFixture : ::testing::Test, PaneScene {};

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
  // A caret missing from a row is a check too: each command is tried on all ten carets and must
  // not apply on the missing ones. Moving, for example, applies on an object's item but not on its
  // text line, and copying leaves out tools.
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
  // CommandApplies looks at the caret only, while IsEnabled also wants the dialog or host behind
  // the command. Optimizing applies on this path, yet it is disabled here.
  for (int id : {kMove, kProperties, kEditPoints, kOptimize, kToolLibrary, kAddPaths})
    EXPECT_FALSE(pane.IsEnabled(id)) << id;
  // The exports are the document's; the add items follow once the application's commands are set.
  EXPECT_TRUE(pane.IsEnabled(kExport));
  // An empty handler is enough, because enabling only asks whether one is set.
  pane.runFileCommand = [](int) {};
  EXPECT_TRUE(pane.IsEnabled(kAddPaths));
  // The tool library follows once its dialogs are installed, whatever the caret.
  struct NoLibrary : ToolLibraryUi {
    std::optional<LibraryChoice> ChooseFromLibrary(const std::filesystem::path&) override {
      return std::nullopt;
    }
    std::optional<std::wstring> AskToolNumber(const std::wstring&) override { return std::nullopt; }
  } library;
  pane.SetToolLibrary(&library);
  // With no caret item at all, the enabled state can only come from the installed library.
  tree.SetCaret(ObjectTreeModel::kNoItem);
  EXPECT_TRUE(pane.IsEnabled(kToolLibrary));
}

TEST_F(PaneFixture, EditPointsOpensTheEditorOnThePathWithAHost) {
  test::FakeEditor editor;
  doc.SetEditorHost(&editor);
  // The host is present now, so it is the model under the caret that keeps the command disabled.
  tree.SetCaret(Item(L"M1"));
  EXPECT_FALSE(pane.IsEnabled(kEditPoints));
  tree.SetCaret(Line(L"P2"));
  ASSERT_TRUE(pane.IsEnabled(kEditPoints));
  hints.hints.clear();
  EXPECT_TRUE(pane.Execute(kEditPoints));
  EXPECT_EQ(editor.pathId, L"P2");
  // The simulation stops and the view's selection is cleared once the editor is open.
  EXPECT_EQ(hints.Codes(), (std::vector<int>{19, 9}));
  // The editor is local to this test while the document belongs to the fixture and outlives it, so
  // the pointer has to be taken out before the test ends.
  doc.SetEditorHost(nullptr);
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
    // For a text line the hint carries the id of the object that owns it, as the M1 row shows.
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
  // The box is changed in the tree, and the pane passes the change on to the document's check
  // table and the views.
  EXPECT_TRUE(tree.States().ToggleCheck(Item(L"P1")));
  EXPECT_FALSE(doc.IsItemChecked(L"P1"));
  EXPECT_EQ(hints.Codes(), (std::vector<int>{2, 12}));
  hints.hints.clear();
  tree.SetCaret(Root(ObjectKind::kPath));
  ASSERT_TRUE(pane.Execute(kAllOn));
  EXPECT_TRUE(doc.IsItemChecked(L"P1"));
  EXPECT_EQ(hints.Codes(), (std::vector<int>{2, 12}));  // only P1 changed
  tree.SetCaret(Root(ObjectKind::kModel));
  // Works on the children of the caret's root only, here the two models.
  ASSERT_TRUE(pane.Execute(kAllOff));
  EXPECT_FALSE(doc.IsItemChecked(L"M1"));
  EXPECT_FALSE(doc.IsItemChecked(L"M2"));
}

TEST_F(PaneFixture, CopyPasteTwiceGivesTwoCopiesWithNewIds) {
  tree.SetCaret(Line(L"P2"));
  ASSERT_TRUE(pane.Execute(kCopy));
  // The clipboard holds ids and no object data: a prefix, then each id followed by a comma.
  // Pasting therefore looks the objects up in the document again.
  EXPECT_EQ(ui.clipboard, L"Lumivane:P2,");
  // Pasting does not use up the clipboard, so the second round copies the same source path once
  // more.
  for (int round = 0; round < 2; ++round) ASSERT_TRUE(pane.Execute(kPaste));
  const auto& paths = doc.GetPaths();
  ASSERT_EQ(paths.size(), 4u);
  // The copies are appended behind P1 and P2. Both get the same name suffix, so only their ids
  // tell them apart.
  for (std::size_t i : {2u, 3u}) {
    EXPECT_EQ(paths[i].object->name, L"path P2 (コピー)");
    EXPECT_EQ(paths[i].object->points.size(), 5u);
    EXPECT_NE(tree.FindItem(paths[i].object->uuID), ObjectTreeModel::kNoItem);
  }
  EXPECT_NE(paths[2].object->uuID, paths[3].object->uuID);
  EXPECT_NE(paths[2].object->uuID, L"P2");
  // Each paste is an undo step of its own; copying adds none.
  EXPECT_EQ(doc.GetUndoHistory().size(), 2u);
}

TEST_F(PaneFixture, PasteRulesForForeignAndUnknownText) {
  const struct {
    // Spaces around an id and stray commas are tolerated. The prefix is matched with its case, and
    // at least one id has to exist in the document.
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
  // Called directly, since the command does not apply for such a text and Execute would not get
  // this far.
  pane.PasteObjects();
  EXPECT_EQ(doc.GetPaths().size(), 2u);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(hints.Codes(), (std::vector<int>{2, 8, 12}));
  // Shape layers copy but never paste.
  ui.clipboard = FormatClipboardIds({L"S1", L"T1"});
  pane.PasteObjects();
  EXPECT_EQ(doc.GetShapes().size(), 1u);
  // Tools are left out in the same way, even though T1 is a known id.
  EXPECT_EQ(doc.GetTools().size(), 1u);
}

TEST_F(PaneFixture, DeleteAskedNoDoesNothingYesIsOneUndoStep) {
  tree.SetCaret(Line(L"M1"));
  ui.answer = false;
  // Execute reports that the command applied, not that something changed, so a refused question
  // still gives true.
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
  // Hint 9, which clears the view's selection, goes out ahead of the redraw hints.
  EXPECT_EQ(hints.Codes(), (std::vector<int>{9, 2, 8, 12}));
  // Roots are never deleted.
  tree.SetCaret(Root(ObjectKind::kPath));
  // Here the result is false, because the command does not apply on a root at all.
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
  // Switching the box off has sent hints of its own, which must not mix with those of the move.
  hints.hints.clear();
  tree.SetCaret(Item(L"P1"));
  ASSERT_TRUE(pane.Execute(kMoveDown));
  EXPECT_EQ(doc.GetPaths()[1].object->uuID, L"P1");
  EXPECT_EQ(hints.Codes(), (std::vector<int>{6, 8, 12}));
  // The rebuild makes the tree's items anew, so the item is looked up again by id and no index
  // from before the move is used.
  EXPECT_EQ(tree.GetCaret(), Item(L"P1"));
  EXPECT_EQ(tree.States().GetChildren(Root(ObjectKind::kPath))[1], Item(L"P1"));
  // The box that was switched off stays off through the rebuild, because the check state belongs
  // to the id and not to the position.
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

// Dialogs that answer with fixed values (or Cancel) and record what they were shown.
struct FakeDialogs : ObjectEditDialogs {
  // The commands for which a dialog exists. Tests may erase an entry to see the command become
  // disabled.
  std::set<int> provided = {kMove, kRotate, kScale, kProperties, kModelParameters, kOptimize};
  bool accept = true;
  std::vector<std::string> shown;
  std::vector<std::pair<int, int>> results;
  ModelParameters parametersSeen;

  bool Provides(int id) const override { return provided.count(id) != 0; }
  std::optional<Size3> AskMoveOffset() override {
    shown.push_back("move");
    return accept ? std::optional<Size3>(Size3(10, 0, 0)) : std::nullopt;
  }
  std::optional<RotationRequest> AskRotation() override {
    shown.push_back("rotate");
    // A quarter turn about the z axis through the origin, which takes the point (1, 0) to (0, 1).
    return accept ? std::optional<RotationRequest>({Point3(0, 0, 0), Size3(0, 0, 90)})
                  : std::nullopt;
  }
  std::optional<ScalingRequest> AskScaling() override {
    shown.push_back("scale");
    return accept ? std::optional<ScalingRequest>({Point3(0, 0, 0), Size3(2, 2, 2)})
                  : std::nullopt;
  }
  bool EditPathProperties(PathProperties& values) override {
    shown.push_back("path properties");
    // The values are written even when the answer is Cancel, as in a dialog left half edited. The
    // pane must not apply them unless the result is true.
    values.name = L"renamed";
    values.toolNumber = 7;
    values.hasColor = true;
    values.color = 255;
    return accept;
  }
  bool EditModelProperties(ModelProperties& values) override {
    shown.push_back("model properties");
    values.name = L"renamed";
    return accept;
  }
  bool EditToolProperties(ToolProperties& values) override {
    shown.push_back("tool properties");
    values.name = L"renamed";
    values.number = 9;
    values.partFlag = 0;
    return accept;
  }
  bool EditModelParameters(ModelParameters& values) override {
    shown.push_back("model parameters");
    // Saved before the fields are overwritten, so a test can check what the pane passed in.
    parametersSeen = values;
    values.name = L"box";
    values.parameters.box.Size = qorm::math::Size2(10, 20);
    values.parameters.box.Height = 5;
    return accept;
  }
  std::optional<OptimizeSettings> AskOptimizeSettings() override {
    shown.push_back("optimize");
    return accept ? std::optional<OptimizeSettings>(OptimizeSettings{}) : std::nullopt;
  }
  void ShowOptimizeResult(int before, int after) override { results.emplace_back(before, after); }
};

// Keeps every other point and the last; the call numbered `cancelAt` (from 0) reports a
// cancel after it has changed the path all the same, as a half-done run does.
struct FakeOptimizer : PathOptimizer {
  // Calls are numbered from 0, so -1 matches none and no run is cancelled.
  int cancelAt = -1;
  std::vector<std::wstring> optimised;
  int Optimize(PathObject& path, const OptimizeSettings&) override {
    std::vector<PathPoint> kept;
    // Five points keep numbers 0, 2 and 4, giving 3. Eight keep 0, 2, 4, 6 and the last, 7, giving
    // 5.
    for (std::size_t i = 0; i < path.points.size(); ++i)
      if (i % 2 == 0 || i + 1 == path.points.size()) kept.push_back(path.points[i]);
    path.points = std::move(kept);
    optimised.push_back(path.uuID);
    // The size of the list less one is the number of this call. It counts on over several commands
    // until a test clears the list. A result of 1 means cancelled, 0 done.
    return static_cast<int>(optimised.size()) - 1 == cancelAt ? 1 : 0;
  }
};

// The scene with the fakes installed and the status texts recorded.
struct EditScene : PaneScene {
  FakeDialogs dialogs;
  FakeOptimizer optimizer;
  test::RecordingStatus status;
  EditScene() {
    pane.SetDialogs(&dialogs);
    pane.SetOptimizer(&optimizer);
    SetStatusSink(&status);
  }
  // The status sink is global and would outlive this scene. The destructor body runs before the
  // members are destroyed, so the sink is removed while `status` still exists.
  ~EditScene() { SetStatusSink(nullptr); }
  // With the default line of -1 this is the text of the object's own item, otherwise that of the
  // child at this index, counted from 0.
  const std::wstring& Text(const wchar_t* uuID, int line = -1) const {
    return tree.GetText(line < 0 ? Item(uuID) : tree.States().GetChildren(Item(uuID))[line]);
  }
  // The id must name a path of the document, since the result of the lookup is dereferenced
  // without a check.
  const PathObject& PathOf(const wchar_t* uuID) const { return *doc.FindPathById(uuID); }
};

struct EditFixture : ::testing::Test, EditScene {};

TEST_F(EditFixture, EditCommandsNeedTheirDialogAndOptimizer) {
  tree.SetCaret(Item(L"P2"));
  for (int id : {kMove, kRotate, kScale, kProperties, kOptimize}) EXPECT_TRUE(pane.IsEnabled(id)) << id;
  tree.SetCaret(Line(L"M2"));
  EXPECT_TRUE(pane.IsEnabled(kModelParameters));
  // The pane asks for the dialog at each query, so the change shows at once without installing the
  // dialogs again.
  dialogs.provided.erase(kModelParameters);
  EXPECT_FALSE(pane.IsEnabled(kModelParameters));
  tree.SetCaret(Root(ObjectKind::kPath));
  EXPECT_TRUE(pane.IsEnabled(kOptimize));
  EXPECT_FALSE(pane.IsEnabled(kMove));
  // Optimizing needs both its dialog and an optimizer; the dialog is still provided here.
  pane.SetOptimizer(nullptr);
  EXPECT_FALSE(pane.IsEnabled(kOptimize));
}

// A plain test without the fixture, because each row builds its own scene and must not see the
// undo steps or hints of the row before.
TEST(ObjectPaneEdits, EachEditIsOneUndoStepWithTheHintsOfItsKind) {
  struct Case {
    const char* name;
    const wchar_t* caret;
    int id;
    std::vector<int> hints;
    std::size_t undo;
    std::function<void(EditScene&)> check;
  };
  // The hints depend on the kind of object: 4 and 3 for paths, 5 for models, 6 for tools and 7 for
  // layers, followed by 8 and 12. Property edits send 2 instead. The layer properties row shows no
  // dialog and adds no undo step, yet still sends its hints and marks the document.
  const Case cases[] = {
      {"move path", L"P2", kMove, {4, 3, 8, 12}, 1,
       [](EditScene& f) {
         EXPECT_EQ(f.PathOf(L"P2").points[0].position.x(), 10.0);
         // P2 has five points at x 0 to 4, so an offset of 10 puts its box at 10 to 14. Bounds and
         // tree texts have to follow the points.
         EXPECT_EQ(f.PathOf(L"P2").bounds.max.x(), 14.0);
         EXPECT_EQ(f.Text(L"P2", 4), L"領域(最小) 10, -50, 0");
       }},
      {"move model", L"M1", kMove, {5, 8, 12}, 1,
       [](EditScene& f) { EXPECT_EQ(f.doc.FindModelById(L"M1")->bounds.min.x(), 10.0); }},
      {"move tool", L"T1", kMove, {6, 8, 12}, 1, nullptr},
      {"move layer", L"S1", kMove, {7, 8, 12}, 1,
       [](EditScene& f) { EXPECT_EQ(f.doc.FindShapeById(L"S1")->bounds.min.x(), 10.0); }},
      {"rotate path", L"P2", kRotate, {4, 3, 8, 12}, 1,
       [](EditScene& f) {
         // Compared with a tolerance, because the cosine of 90 degrees does not come out as
         // exactly 0 in floating point.
         EXPECT_NEAR(f.PathOf(L"P2").points[1].position.x(), 0.0, 1e-9);
         EXPECT_NEAR(f.PathOf(L"P2").points[1].position.y(), 1.0, 1e-9);
       }},
      {"rotate mesh model", L"M1", kRotate, {5, 8, 12}, 1,
       [](EditScene& f) { EXPECT_TRUE(f.ui.cautions.empty()); }},
      {"rotate parametric model", L"M2", kRotate, {8, 12}, 1,
       [](EditScene& f) {
         // The refusal is a caution shown after the dialog. The undo step and hints 8 and 12 are
         // still there; only the model's own hint 5 is missing.
         EXPECT_EQ(f.ui.cautions,
                   std::vector<std::wstring>{L"ここではパラメトリックモデルは回転できません。"});
         EXPECT_EQ(f.doc.FindModelById(L"M2")->bounds.min.x(), 0.0);  // not turned to -1
       }},
      {"scale path", L"P2", kScale, {4, 3, 8, 12}, 1,
       [](EditScene& f) { EXPECT_EQ(f.PathOf(L"P2").bounds.max.x(), 8.0); }},
      {"path properties", L"P2", kProperties, {2, 8, 12}, 1,
       [](EditScene& f) {
         const PathObject& path = f.PathOf(L"P2");
         EXPECT_EQ(path.name, L"renamed");
         EXPECT_TRUE(path.hasColor);
         EXPECT_EQ(f.Text(L"P2"), L"工具番号(7)/座標数(5)");
       }},
      {"tool properties", L"T1", kProperties, {2, 8, 12}, 1,
       [](EditScene& f) {
         EXPECT_EQ(f.doc.FindToolById(L"T1")->partFlag, 0);
         EXPECT_EQ(f.Text(L"T1"), L"renamed : 番号(9)");
         // The part flag set to 0 by the dialog also changes the picture in the tree.
         EXPECT_EQ(f.tree.GetImage(f.Item(L"T1")), 3);  // a holder now
       }},
      {"layer properties", L"S1", kProperties, {2, 8, 12}, 0,
       [](EditScene& f) { EXPECT_TRUE(f.dialogs.shown.empty()); }},
      {"model parameters", L"M2", kModelParameters, {5, 8, 12}, 1,
       [](EditScene& f) {
         EXPECT_EQ(f.dialogs.parametersSeen.parameters.type, kModelBox);
         const ModelObject& model = *f.doc.FindModelById(L"M2");
         EXPECT_EQ(model.name, L"box");
         EXPECT_EQ(model.type, kModelBox);
         // The box is built anew from its parameters as triangles; six faces of two triangles each
         // make at least 12.
         EXPECT_GE(model.facets.size(), 12u);
         EXPECT_NEAR(model.bounds.GetSize().z, 5.0, 1e-6);
         EXPECT_EQ(f.Text(L"M2").substr(0, 6), L"box : ");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene f;
    f.tree.SetCaret(f.Item(c.caret));
    // Cleared so that the later check proves the command itself marks the document.
    f.doc.SetModifiedFlag(false);
    ASSERT_TRUE(f.pane.Execute(c.id));
    EXPECT_EQ(f.hints.Codes(), c.hints);
    EXPECT_EQ(f.doc.GetUndoHistory().size(), c.undo);
    EXPECT_TRUE(f.doc.IsModified());
    // Rows without a further check hold an empty function, which must not be called.
    if (c.check) c.check(f);
  }
}

// Delete, move, rotate and scale edit the document under the wait cursor, which comes after
// the question or dialog and goes when the edit is done; a refusal shows none.
TEST_F(EditFixture, DeleteMoveRotateScaleEditUnderTheWaitCursor) {
  ui.undoSteps = [this] { return doc.GetUndoHistory().size(); };
  const struct {
    const wchar_t* caret;
    int id;
  } cases[] = {{L"P2", kMove}, {L"M1", kRotate}, {L"S1", kScale}, {L"P1", kDelete}};
  std::size_t steps = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ui.waits.clear();
    tree.SetCaret(Item(c.caret));
    ASSERT_TRUE(pane.Execute(c.id));
    // The cursor comes before the snapshot is pushed and goes after exactly one step was added:
    // the first case gives (true, 0) and (false, 1), the fourth (true, 3) and (false, 4).
    const std::vector<std::pair<bool, std::size_t>> expected = {{true, steps}, {false, steps + 1}};
    EXPECT_EQ(ui.waits, expected);
    ++steps;
  }
  ui.waits.clear();
  ui.answer = false;
  dialogs.accept = false;
  for (const auto& c : cases) {
    // P1 was deleted in the first round, so the refused delete has to use P2.
    tree.SetCaret(Item(c.id == kDelete ? L"P2" : c.caret));
    ASSERT_TRUE(pane.Execute(c.id));
  }
  EXPECT_TRUE(ui.waits.empty());
}

TEST_F(EditFixture, CancelledDialogsChangeNothing) {
  dialogs.accept = false;
  doc.SetModifiedFlag(false);
  const struct {
    const wchar_t* caret;
    int id;
  } cases[] = {{L"P2", kMove},       {L"M1", kRotate},     {L"S1", kScale},
               {L"P2", kProperties}, {L"T1", kProperties}, {L"M2", kModelParameters},
               {L"P2", kOptimize}};
  for (const auto& c : cases) {
    tree.SetCaret(Item(c.caret));
    ASSERT_TRUE(pane.Execute(c.id)) << c.id;
  }
  // One dialog for each row, which shows that the commands really got as far as the cancel and did
  // not stop earlier.
  EXPECT_EQ(dialogs.shown.size(), std::size(cases));
  EXPECT_TRUE(hints.hints.empty());
  EXPECT_TRUE(doc.GetUndoHistory().empty());
  EXPECT_FALSE(doc.IsModified());
  // The dialog had already written "renamed" into its values, so the old name proves that they
  // were dropped.
  EXPECT_EQ(PathOf(L"P2").name, L"path P2");
  EXPECT_EQ(PathOf(L"P2").points.size(), 5u);
  EXPECT_TRUE(optimizer.optimised.empty());
}

TEST_F(EditFixture, OptimiseRefusesShortPathsAndUndoesACancel) {
  // Three points: the warning, and no dialog.
  tree.SetCaret(Line(L"P1"));
  ASSERT_TRUE(pane.Execute(kOptimize));
  // The text says that at least four points are needed; P1 has three. The check comes before the
  // dialog and before any undo step.
  EXPECT_EQ(ui.warnings, std::vector<std::wstring>{L"最適化は最低４点以上のパスポイントが必要です。"});
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(doc.GetUndoHistory().empty());

  tree.SetCaret(Item(L"P2"));
  ASSERT_TRUE(pane.Execute(kOptimize));
  // The message stays in the status bar only for the length of the run.
  EXPECT_EQ(status.calls, (std::vector<std::wstring>{L"push パスポイント最適化中...", L"pop"}));
  EXPECT_EQ(hints.Codes(), (std::vector<int>{9, 4, 3, 8, 12}));
  EXPECT_EQ(dialogs.results, (std::vector<std::pair<int, int>>{{5, 3}}));
  EXPECT_EQ(Text(L"P2"), L"工具番号(0)/座標数(3)");
  EXPECT_EQ(doc.GetUndoHistory().size(), 1u);

  // A cancel puts the path back and leaves no step behind.
  doc.AppendPath(test::MakePath(L"P3", 8));
  doc.RebuildObjectTree();
  // P2 was call 0 of this optimizer, so 1 cancels the very next call, the one for P3.
  optimizer.cancelAt = 1;
  tree.SetCaret(Item(L"P3"));
  ASSERT_TRUE(pane.Execute(kOptimize));
  EXPECT_EQ(optimizer.optimised.back(), L"P3");
  // The optimizer had already cut the path to 5 points before it reported the cancel, so the 8
  // come from the undo.
  EXPECT_EQ(PathOf(L"P3").points.size(), 8u);
  EXPECT_EQ(Text(L"P3"), L"工具番号(0)/座標数(8)");
  // The one step left is that of P2. The cancelled run's step was undone, and redo is emptied as
  // well so that the half-done result cannot be brought back.
  EXPECT_EQ(doc.GetUndoHistory().size(), 1u);
  EXPECT_TRUE(doc.GetRedoHistory().empty());
  EXPECT_EQ(ui.cautions,
            std::vector<std::wstring>{L"最適化処理が中止され、最適化が開始される前の状態に戻りました。"});
  EXPECT_EQ(dialogs.results.size(), 1u);
}

TEST_F(EditFixture, OptimiseAllSkipsHiddenAndShortPathsAndUndoesWholeOnCancel) {
  doc.AppendPath(test::MakePath(L"P3", 6));
  doc.AppendPath(test::MakePath(L"P4", 8));
  doc.RebuildObjectTree();
  // Now P1 is too short with 3 points, P3 is hidden, and P2 with 5 and P4 with 8 remain.
  tree.States().SetCheck(Item(L"P3"), 0);
  tree.SetCaret(Root(ObjectKind::kPath));
  // Hiding P3 has sent hints too, which are dropped before the run.
  hints.hints.clear();
  ASSERT_TRUE(pane.Execute(kOptimize));
  EXPECT_EQ(optimizer.optimised, (std::vector<std::wstring>{L"P2", L"P4"}));
  // The totals cover only the paths that were optimized: 5 + 8 = 13 points before, 3 + 5 = 8
  // after.
  EXPECT_EQ(dialogs.results, (std::vector<std::pair<int, int>>{{13, 8}}));
  EXPECT_EQ(hints.Codes(), (std::vector<int>{9, 4, 3, 8, 12}));
  EXPECT_EQ(doc.GetUndoHistory().size(), 1u);
  EXPECT_EQ(PathOf(L"P3").points.size(), 6u);
  // The caret, which was on the root, ends up on the last path that was optimized.
  EXPECT_EQ(tree.GetCaret(), Item(L"P4"));

  // Cancelled at the second path: both are put back, as one undo step that is gone again.
  doc.Undo();
  // The undo above leaves a redo state. It is removed so that the later check for an empty redo
  // history concerns the cancelled run alone.
  doc.ClearRedo();
  doc.RebuildObjectTree();
  tree.States().SetCheck(Item(L"P3"), 0);
  // Restarts the numbering of the calls, so that 1 means the second path of this run, P4.
  optimizer.optimised.clear();
  optimizer.cancelAt = 1;
  tree.SetCaret(Root(ObjectKind::kPath));
  ASSERT_TRUE(pane.Execute(kOptimize));
  EXPECT_EQ(optimizer.optimised.size(), 2u);
  // P2 had been finished without a cancel, but the run is one step, so it goes back from 3 points
  // to 5 together with P4.
  EXPECT_EQ(PathOf(L"P2").points.size(), 5u);
  EXPECT_EQ(PathOf(L"P4").points.size(), 8u);
  EXPECT_EQ(Text(L"P2"), L"工具番号(0)/座標数(5)");
  EXPECT_TRUE(doc.GetUndoHistory().empty());
  EXPECT_TRUE(doc.GetRedoHistory().empty());
  EXPECT_EQ(ui.cautions.size(), 1u);
  EXPECT_EQ(dialogs.results.size(), 1u);

  // With no path to optimise nothing is shown.
  for (const wchar_t* id : {L"P2", L"P4"}) tree.States().SetCheck(Item(id), 0);
  optimizer.optimised.clear();
  tree.SetCaret(Root(ObjectKind::kPath));
  // P1 is too short and the other three are hidden. The command still counts as executed, but no
  // further caution or result appears, so both counts stay at 1.
  ASSERT_TRUE(pane.Execute(kOptimize));
  EXPECT_TRUE(optimizer.optimised.empty());
  EXPECT_EQ(ui.cautions.size(), 1u);
  EXPECT_EQ(dialogs.results.size(), 1u);
}

}  // namespace
}  // namespace lumivane
