// The pane's optimise commands over a real document and the real optimiser.
#include <gtest/gtest.h>

#include <cmath>

#include "Lumivane/doc/pane/object_pane.h"
#include "Lumivane/edit/optimise_run.h"
#include "tests/lumivane_doc/doc_test_util.h"

namespace lumivane {
namespace {

// Stands in for the message boxes and the clipboard: questions are answered with Yes, warnings and
// cautions are collected for the tests, and the clipboard is empty.
struct Ui : ObjectPaneUi {
  std::vector<std::wstring> warnings, cautions;
  bool AskYesNo(const std::wstring&) override { return true; }
  void ShowWarningMessage(const std::wstring& text) override { warnings.push_back(text); }
  void ShowCautionMessage(const std::wstring& text) override { cautions.push_back(text); }
  bool SetClipboardText(const std::wstring&) override { return true; }
  std::optional<std::wstring> GetClipboardText() override { return std::nullopt; }
};

// Answers the settings dialog at once with the default settings and keeps the before and after
// counts of each result shown. An empty list therefore means that no result was reported.
struct Dialogs : NoObjectEditDialogs {
  std::vector<std::pair<int, int>> results;
  bool Provides(int) const override { return true; }
  std::optional<OptimizeSettings> AskOptimizeSettings() override { return OptimizeSettings{}; }
  void ShowOptimizeResult(int before, int after) override { results.emplace_back(before, after); }
};

// Cancels at the `cancelAt`-th question (0: never).
struct Progress : OptimizeProgress {
  explicit Progress(int at) : cancelAt(at) {}
  int cancelAt;
  int asked = 0;
  void SetText(const std::wstring&) override {}
  void SetRange(std::int64_t) override {}
  void SetPos(std::int64_t) override {}
  // Questions are counted only when a limit is set, and once it is reached the answer stays true.
  // With 50, the first 49 questions get false, and the 50th and later ones true.
  bool CancelAsked() override { return cancelAt > 0 && ++asked >= cancelAt; }
};

// A wavy line of `count` points: every point but the ends of each straight run can go.
PathObject Wave(const std::wstring& uuID, int count) {
  PathObject path = test::MakePath(uuID, count);
  for (int i = 0; i < count; ++i) {
    path.points[i].type = PathPoint::kLinear;
    path.points[i].feed = 100;
    // The height changes every ten points: points 0 to 9 lie at y 0, points 10 to 19 at y 5, then
    // back to 0. Inside a run the points are on one straight line, so they can be removed without
    // changing the shape.
    path.points[i].position = {i * 1.0, (i / 10) % 2 * 5.0, 0};
  }
  return path;
}

struct Scene {
  CLumivaneDoc doc;
  test::RecordingHints hints;
  ObjectTreeModel tree;
  Ui ui;
  Dialogs dialogs;
  int cancelAt = 0;
  // The optimizer asks for a progress object through this function, which reads cancelAt at that
  // moment. A test can therefore set the limit after the scene has been built.
  PathObjectOptimizer optimizer{[this] { return std::make_unique<Progress>(cancelAt); }};
  ObjectPane pane{doc, tree, ui};

  // The tree is rebuilt after both paths have been added, so that its path root covers them when a
  // test puts the caret there.
  Scene() {
    doc.SetHintSink(&hints);
    doc.AppendPath(Wave(L"A", 200));
    doc.AppendPath(Wave(L"B", 100));
    doc.RebuildObjectTree();
    pane.SetDialogs(&dialogs);
    pane.SetOptimizer(&optimizer);
  }
  std::size_t Points(const wchar_t* uuID) const { return doc.FindPathById(uuID)->points.size(); }
};

TEST(OptimiserDocument, AllPathsGiveTheSummedCounts) {
  Scene s;
  // With the caret on the root of all paths the command works on both of them, not on a single
  // one.
  s.tree.SetCaret(s.tree.GetRoot(ObjectKind::kPath));
  ASSERT_TRUE(s.pane.Execute(pane_cmd::kOptimize));
  EXPECT_EQ(s.Points(L"A"), 40u);  // two ends of each run of ten
  EXPECT_EQ(s.Points(L"B"), 20u);
  // One result is shown for the whole run: 200 + 100 points before, 40 + 20 after. The run also
  // makes a single undo entry, so one undo brings both paths back.
  EXPECT_EQ(s.dialogs.results, (std::vector<std::pair<int, int>>{{300, 60}}));
  EXPECT_EQ(s.doc.GetUndoHistory().size(), 1u);
}

TEST(OptimiserDocument, ACancelHalfWayIsUndoneWhole) {
  for (int cancelAt : {50, 260}) {  // in the first path's XY phase; in the second path
    SCOPED_TRACE(cancelAt);
    Scene s;
    s.cancelAt = cancelAt;
    // A copy, because the run changes the document's own path; comparing with a reference would
    // compare the path with itself.
    const PathObject a = *s.doc.FindPathById(L"A");
    s.tree.SetCaret(s.tree.GetRoot(ObjectKind::kPath));
    // The command counts as carried out even when cancelled; the cancellation shows in the caution
    // and in the missing result.
    ASSERT_TRUE(s.pane.Execute(pane_cmd::kOptimize));
    EXPECT_EQ(s.ui.cautions, std::vector<std::wstring>{
                                 L"最適化処理が中止され、最適化が開始される前の状態に戻りました。"});
    EXPECT_TRUE(s.dialogs.results.empty());
    ASSERT_EQ(s.Points(L"A"), 200u);
    EXPECT_EQ(s.Points(L"B"), 100u);
    for (std::size_t i = 0; i < a.points.size(); ++i)
      EXPECT_EQ(s.doc.FindPathById(L"A")->points[i].position, a.points[i].position);
    // Taking the changes back must leave no trace in either list. A redo entry would let the user
    // bring back a half-finished run.
    EXPECT_TRUE(s.doc.GetUndoHistory().empty());
    EXPECT_TRUE(s.doc.GetRedoHistory().empty());
  }
}

}  // namespace
}  // namespace lumivane
