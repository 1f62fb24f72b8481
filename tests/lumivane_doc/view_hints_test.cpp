// The update-hint table over a recording view, the list names each hint deletes, the senders'
// sequences as they reach the view, and the coordinate read-out.
#include "Lumivane/doc/view/view_hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lumivane/doc/lumivane_doc.h"

namespace lumivane {
namespace {

// Every call as one line; deleted list names are recorded by the deleter.
struct RecordingView : HintView, HintSimulation, HintSelection {
  std::vector<std::string> calls;
  std::vector<unsigned> deleted;
  // The deleter captures this, so a RecordingView has to stay where it was built: a copy of the
  // lambda would still write into the first object's deleted.
  ViewLists lists{[this](unsigned name) { deleted.push_back(name); }};

  RecordingView() { Compile(); }
  // Every list compiled: name = kind + 1.
  void Compile() {
    // Name 0 stands for a list that is not compiled, so the + 1 keeps kind 0 from looking empty.
    // With nine kinds the names run from 1 to 9.
    for (int kind = 0; kind < ViewLists::kCount; ++kind)
      lists[static_cast<ViewLists::Kind>(kind)] = static_cast<unsigned>(kind + 1);
  }

  ViewLists& Lists() override { return lists; }
  void ResetCamera() override { calls.push_back("ResetCamera"); }
  void ClearSelectionSets() override { calls.push_back("ClearSelectionSets"); }
  void MakeCurrent() override { calls.push_back("MakeCurrent"); }
  void Redraw() override { calls.push_back("Redraw"); }
  void FitView() override { calls.push_back("FitView"); }
  void IsometricView() override { calls.push_back("IsometricView"); }
  void ResetSimulation() override { calls.push_back("ResetSimulation"); }
  // Only z and the feed are logged, with the six decimals of std::to_string, so a z of 3 reads
  // 3.000000; x and y go unchecked.
  void SetSimulationPoint(const VW_HINT& hint) override {
    calls.push_back("SetSimulationPoint " + std::to_string(hint.position.z()) + " " +
                    std::to_string(hint.feed));
  }
  // The id is narrowed character by character, which keeps its text only for ASCII ids such as
  // p-1.
  void SimulateOnePath(const std::wstring& id) override {
    calls.push_back("SimulateOnePath " + std::string(id.begin(), id.end()));
  }
  void StopSimulation() override { calls.push_back("StopSimulation"); }
  void MoveSimulationTo(std::intptr_t index, const std::wstring& id) override {
    calls.push_back("MoveSimulationTo " + std::to_string(index) + " " +
                    std::string(id.begin(), id.end()));
  }
  void EndCommandState() override { calls.push_back("EndCommandState"); }
  void SelectObject(const std::wstring& id) override {
    calls.push_back("SelectObject " + std::string(id.begin(), id.end()));
  }
};

// Position and feed keep the defaults of VW_HINT; a test that needs them sets them on the returned
// hint.
VW_HINT Hint(int code, std::intptr_t object = 0, std::wstring text = {}) {
  VW_HINT hint;
  hint.code = code;
  hint.object = object;
  hint.text = std::move(text);
  return hint;
}

TEST(ViewHintsTest, EachCodeReachesItsReaction) {
  struct Case {
    VW_HINT hint;
    std::vector<std::string> calls;
    // Compared as a vector, so a row fixes the order of deletion as well as the names.
    std::vector<unsigned> deleted;  // names, kind + 1
  };
  VW_HINT simulationPoint = Hint(16);
  simulationPoint.position = {1, 2, 3};
  simulationPoint.feed = 250;
  // Codes 0 and 21 lie just outside the handled range and 14 inside it; all three must leave both
  // logs empty.
  const std::vector<Case> cases = {
      {Hint(1), {"ResetCamera"}, {}},
      {Hint(2), {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {Hint(3), {}, {4}},
      {Hint(4), {}, {2, 3, 7}},
      {Hint(5), {}, {1}},
      {Hint(6), {}, {5}},
      {Hint(7), {}, {6, 8}},
      {Hint(8), {"ResetSimulation"}, {}},
      {Hint(9), {"ClearSelectionSets", "Redraw"}, {}},
      {Hint(10), {"EndCommandState"}, {}},
      {Hint(11), {"MakeCurrent"}, {}},
      {Hint(12), {"Redraw"}, {}},
      {Hint(13), {"FitView"}, {}},
      {Hint(14), {}, {}},
      {Hint(15), {"IsometricView"}, {}},
      {simulationPoint, {"SetSimulationPoint 3.000000 250.000000"}, {}},
      {Hint(17, 0, L"m-1"), {"SelectObject m-1"}, {}},
      {Hint(18, 0, L"p-1"), {"SimulateOnePath p-1"}, {}},
      {Hint(19), {"StopSimulation"}, {}},
      {Hint(20, 42, L"p-2"), {"MoveSimulationTo 42 p-2"}, {}},
      {Hint(0), {}, {}},
      {Hint(21), {}, {}},
  };
  for (const Case& c : cases) {
    // A fresh view for each row starts with all nine lists compiled, so a deletion by one code
    // can't hide a missing deletion by the next.
    RecordingView view;
    DispatchHint(c.hint, view, &view, &view);
    EXPECT_EQ(view.calls, c.calls) << "code " << c.hint.code;
    EXPECT_EQ(view.deleted, c.deleted) << "code " << c.hint.code;
  }
}

TEST(ViewHintsTest, ListsAreDeletedOnceAndOnlyWhenCompiled) {
  RecordingView view;
  DispatchHint(Hint(4), view, &view, &view);
  // The first pass has set names 2, 3 and 7 to zero, so the repeat finds nothing to delete.
  DispatchHint(Hint(4), view, &view, &view);
  EXPECT_EQ(view.deleted, (std::vector<unsigned>{2, 3, 7}));
  // Code 2 covers all nine lists, but only the six still compiled reach the deleter: 3 + 6 = 9.
  DispatchHint(Hint(2), view, &view, &view);
  EXPECT_TRUE(view.lists.AllZero());
  EXPECT_EQ(view.deleted.size(), 9u);
}

TEST(ViewHintsTest, MissingSimulationOrSelectionPassesTheirCodesOver) {
  RecordingView view;
  // These codes react through the simulation or the selection, so with null for both they must be
  // skipped, not dereferenced.
  for (int code : {8, 10, 16, 17, 18, 19, 20}) DispatchHint(Hint(code), view, nullptr, nullptr);
  EXPECT_TRUE(view.calls.empty());
}

// The document's own sequence, from its hint sink to the view's reactions in order.
TEST(ViewHintsTest, ClearedDocumentReachesTheViewInOrder) {
  struct Forward : HintSink {
    RecordingView* view;
    void OnHint(const VW_HINT& hint) override { DispatchHint(hint, *view, view, view); }
  };
  RecordingView view;
  Forward sink;
  // The pointer has no value until here, so it must be set before the document sends its first
  // hint.
  sink.view = &view;
  // Declared after the view and the sink, the document is destroyed before them and its sink
  // pointer stays valid throughout.
  CLumivaneDoc doc;
  doc.SetHintSink(&sink);
  doc.DeleteContents();
  // By the table above this is the order 10, 1, 8, 9, 12: the first Redraw belongs to code 9, the
  // second to code 12. Codes that only delete lists leave no line here and show in AllZero.
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"EndCommandState", "ResetCamera", "ResetSimulation",
                                      "ClearSelectionSets", "Redraw", "Redraw"}));
  EXPECT_TRUE(view.lists.AllZero());
}

TEST(ViewHintsTest, ReadOutOfTheResetPose) {
  EXPECT_EQ(StatusCoordinatesText({0, 0, 1000}, 0, 0, 0, 0),
            L"X:0.000 Y:0.000 Z:1000.000  I:0.000 J:0.000 K:0.000  F:0.000");
  // Three decimals, rounded: -1.23456 gives -1.235, and 0.0005 gives 0.001 because the nearest
  // double lies just above the half.
  EXPECT_EQ(StatusCoordinatesText({-1.23456, 2.5, 0.0005}, 90, -45.5, 180, 1500),
            L"X:-1.235 Y:2.500 Z:0.001  I:90.000 J:-45.500 K:180.000  F:1500.000");
}

}  // namespace
}  // namespace lumivane
