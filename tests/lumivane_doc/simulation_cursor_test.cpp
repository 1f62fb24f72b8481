// The simulation cursor over a real document: ticks with a step, single steps, statements,
// hidden paths, one-path runs, the enable rules and the mends for stale indices.
#include "Lumivane/doc/view/simulation_cursor.h"

#include <gtest/gtest.h>

#include "tests/lumivane_doc/doc_test_util.h"

namespace lumivane {
namespace {

struct FakeHost : SimulationHost {
  int timers = 0;  // running timers
  int redrawsNow = 0;
  int toolListDeletes = 0;
  int animationUpdates = 0;
  void StartTimer() override { ++timers; }
  void StopTimer() override { --timers; }
  void Redraw() override {}
  void RedrawNow() override { ++redrawsNow; }
  void DeleteToolList() override { ++toolListDeletes; }
  void UpdateAnimationSwitch() override { ++animationUpdates; }
};

// Paths P1 (12 points at x 0..11, tool 1), P2 (12 points at x 100.., tool 2), P3 (4 points
// at x 200.., tool 3); a point's x tells which point the pose came from.
struct CursorFixture : ::testing::Test {
  CLumivaneDoc doc;
  FakeHost host;
  SimulationCursor cursor{&doc, host};

  CursorFixture() {
    Add(L"P1", 12, 0.0, 1);
    Add(L"P2", 12, 100.0, 2);
    Add(L"P3", 4, 200.0, 3);
  }
  void Add(const wchar_t* uuID, int n, double x0, int tool) {
    PathObject path = test::MakePath(uuID, n, x0);
    path.ToolNumber = tool;
    doc.InsertPathItem(MakePathItemInfo(doc.AppendPath(path)), true);
  }
  double X() const { return cursor.Pose().position.x(); }
  std::pair<int, int> At() const { return {cursor.PathIndex(), cursor.PointIndex()}; }
  void Hide(const wchar_t* uuID) { doc.SetItemChecked(uuID, 0); }
};

TEST_F(CursorFixture, TicksWithStepFiveSkipTheFirstPointOfTheNextPath) {
  cursor.ResetSimulation();
  EXPECT_EQ(At(), (std::pair{0, 0}));
  EXPECT_EQ(cursor.Pose().toolNumber, 1);
  cursor.StartStop();
  ASSERT_TRUE(cursor.IsRunning());
  std::vector<double> shown;
  for (int t = 0; t < 4; ++t) {
    cursor.Tick(5);
    shown.push_back(X());
  }
  EXPECT_EQ(shown, (std::vector<double>{5, 10, 11, 105}));
  EXPECT_EQ(cursor.Pose().toolNumber, 2);
  // Run to the end: the timer stops on the last point of the last path.
  for (int t = 0; t < 10; ++t) cursor.Tick(5);
  EXPECT_FALSE(cursor.IsRunning());
  EXPECT_EQ(host.timers, 0);
  EXPECT_EQ(At(), (std::pair{2, 3}));
  EXPECT_EQ(X(), 203);
  EXPECT_FALSE(cursor.CanGoLast());
}

TEST_F(CursorFixture, StatementsAreSteppedOverButCopiedByReset) {
  PathObject* p1 = doc.EditPath(L"P1");
  p1->points[0].type = PathPoint::kStatement;
  p1->points[0].feed = 8001;
  p1->points[2].type = PathPoint::kStatement;
  cursor.ResetSimulation();
  EXPECT_EQ(cursor.Pose().feed, 8001);  // the first point, whatever its type
  cursor.NextPoint();
  EXPECT_EQ(At(), (std::pair{0, 1}));
  cursor.NextPoint();
  EXPECT_EQ(At(), (std::pair{0, 3}));
  EXPECT_EQ(X(), 3);
  cursor.PreviousPoint();
  EXPECT_EQ(At(), (std::pair{0, 1}));
  // A tick landing on a statement leaves the display where it was.
  cursor.Tick(1);
  EXPECT_EQ(At(), (std::pair{0, 2}));
  EXPECT_EQ(X(), 1);
}

TEST_F(CursorFixture, StepsAcrossPathsAndAtBothEnds) {
  cursor.ResetSimulation();
  // Back from the very first point resets.
  cursor.PreviousPoint();
  EXPECT_EQ(At(), (std::pair{0, 0}));
  // Back from the first point of a path lands on the last point of the one before.
  cursor.SetSimulationPoint(L"P2", 0);
  cursor.PreviousPoint();
  EXPECT_EQ(At(), (std::pair{0, 11}));
  EXPECT_EQ(X(), 11);
  // Next from the second-to-last point of the last path shows the last, then holds.
  cursor.SetSimulationPoint(L"P3", 2);
  cursor.NextPoint();
  EXPECT_EQ(At(), (std::pair{2, 3}));
  EXPECT_EQ(X(), 203);
  cursor.NextPoint();
  EXPECT_EQ(At(), (std::pair{2, 3}));
  // Last point with nothing visible ends on path 0.
  for (auto id : {L"P1", L"P2", L"P3"}) Hide(id);
  cursor.LastPoint();
  EXPECT_EQ(At(), (std::pair{0, 11}));
}

TEST_F(CursorFixture, HiddenCurrentPathStallsAndEmptyPathIsPassedOver) {
  cursor.ResetSimulation();
  Hide(L"P1");
  cursor.Tick(5);
  cursor.NextPoint();
  cursor.PreviousPoint();
  EXPECT_EQ(At(), (std::pair{0, 0}));
  // A reset starts at the first visible path.
  cursor.ResetSimulation();
  EXPECT_EQ(At(), (std::pair{1, 0}));
  // A visible path without points is passed over at once.
  doc.EditPath(L"P2")->points.clear();
  cursor.Tick(1);
  EXPECT_EQ(At(), (std::pair{2, 0}));
}

TEST_F(CursorFixture, OnePathRunStopsBeforeTheNextPath) {
  cursor.SimulateOnePath(L"P2");
  EXPECT_TRUE(cursor.RunsOnePath());
  EXPECT_EQ(X(), 100);
  cursor.Tick(10);
  cursor.Tick(10);
  EXPECT_FALSE(cursor.IsRunning());
  EXPECT_FALSE(cursor.RunsOnePath());
  EXPECT_EQ(At(), (std::pair{2, -1}));
  // Previous from there first comes onto the path (mended), then steps back as usual.
  cursor.PreviousPoint();
  EXPECT_EQ(At(), (std::pair{1, 11}));
  EXPECT_EQ(X(), 111);
  // After another one-path run, next treats the -1 path as finished and passes it over.
  cursor.SimulateOnePath(L"P1");
  for (int t = 0; t < 2; ++t) cursor.Tick(10);
  EXPECT_FALSE(cursor.IsRunning());
  EXPECT_EQ(At(), (std::pair{1, -1}));
  cursor.NextPoint();
  EXPECT_EQ(At(), (std::pair{2, 0}));
  // Start with an empty text keeps the cursor and runs the timer.
  cursor.StartStop();
  EXPECT_TRUE(cursor.IsRunning());
  EXPECT_EQ(At(), (std::pair{2, 0}));
  cursor.StartStop();
  EXPECT_EQ(host.timers, 0);
}

TEST_F(CursorFixture, StaleIndicesAfterAnEditAreClamped) {
  cursor.SetSimulationPoint(L"P1", 10);
  doc.EditPath(L"P1")->points.resize(4);
  cursor.PreviousPoint();  // index 10 of 4 becomes 3, then steps back to 2
  EXPECT_EQ(At(), (std::pair{0, 2}));
  cursor.SetSimulationPoint(L"P3", 3);
  doc.DeleteObjectById(L"P3");
  doc.DeleteObjectById(L"P2");
  cursor.NextPoint();  // the path index past the list goes to the last point of the last path
  EXPECT_EQ(At(), (std::pair{0, 3}));
  EXPECT_EQ(X(), 3);
  // Without any path the cursor is reset.
  cursor.SetSimulationPoint(L"P1", 1);
  doc.DeleteObjectById(L"P1");
  cursor.Tick(1);
  EXPECT_EQ(At(), (std::pair{-1, -1}));
  EXPECT_EQ(cursor.Pose().position.z(), 1000);
  // A point outside the path changes nothing.
  Add(L"P4", 2, 50.0, 4);
  cursor.SetSimulationPoint(L"P4", 2);
  cursor.SetSimulationPoint(L"P4", -1);
  EXPECT_EQ(At(), (std::pair{-1, -1}));
}

TEST_F(CursorFixture, EnableRulesAndHints) {
  for (auto id : {L"P1", L"P2", L"P3"}) Hide(id);
  cursor.ResetSimulation();
  EXPECT_FALSE(cursor.CanStep());
  EXPECT_FALSE(cursor.CanGoLast());
  EXPECT_EQ(cursor.Pose().position, qorm::math::Point3(0, 0, 1000));
  EXPECT_EQ(host.animationUpdates, 1);
  doc.SetItemChecked(L"P2", 1);
  cursor.ResetSimulation();
  EXPECT_TRUE(cursor.CanStep());
  EXPECT_TRUE(cursor.CanGoLast());
  // Hint 16 while idle keeps the cursor and takes the pose; while running it resets first.
  VW_HINT hint;
  hint.code = 16;
  hint.position = qorm::math::Point3(7, 8, 9);
  hint.feed = 33;
  cursor.NextPoint();
  cursor.SetSimulationPoint(hint);
  EXPECT_EQ(At(), (std::pair{1, 1}));
  EXPECT_EQ(X(), 7);
  cursor.StartStop();
  cursor.SetSimulationPoint(hint);
  EXPECT_FALSE(cursor.IsRunning());
  EXPECT_EQ(At(), (std::pair{1, 0}));
  EXPECT_EQ(cursor.Pose().feed, 33);
  // Hint 20 through the dispatcher's entry.
  cursor.MoveSimulationTo(5, L"P3");
  EXPECT_EQ(At(), (std::pair{1, 0}));  // P3 has 4 points
  cursor.MoveSimulationTo(3, L"P3");
  EXPECT_EQ(At(), (std::pair{2, 3}));
}

}  // namespace
}  // namespace lumivane
