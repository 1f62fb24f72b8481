// The point editor's list commands over a real document: rows, modify, insert, delete, move,
// disable, find and export.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/lumivane_edit/point_editor_samples.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

using test::EditorScene;
using test::Pt;
using test::Types;
// Every expected type string in these tests uses these letters, so a Pt list can be compared by
// eye with what Types prints for it.
constexpr int R = PathPoint::kRapid, L = PathPoint::kLinear, C1 = PathPoint::kArcStart,
              C2 = PathPoint::kArcMiddle, C3 = PathPoint::kArcEnd, S = PathPoint::kStatement;

// L0 C1 C2 C3 L4: a half circle in XY between two lines.
std::vector<PathPoint> ArcPath() {
  // The arc points lie on the circle about (20, 0) with radius 10. X rises by ten with the index,
  // so a position also tells which point it was before an edit.
  return {Pt(L, 0, 0), Pt(C1, 10, 0), Pt(C2, 20, 10), Pt(C3, 30, 0), Pt(L, 40, 0)};
}

TEST(PointEditorRows, RapidStatementAndDisabledRows) {
  std::vector<PathPoint> points{Pt(R, 1.5, -2, 3, 10, 20, 30, 250), Pt(S, 0, 0, 0, 0, 0, 0, 8500),
                                Pt(L, 1, 2, 3)};
  points[0].SetVariable(L"P1,P2");
  points[0].SetComment(L"go");
  // A comment on the statement is set only to prove that its row leaves it out: the last cell
  // expected for that row is empty.
  points[1].SetComment(L"hidden");
  // The flag is written straight into the point, so IsRowDisabled is checked here without
  // SetDisabled.
  points[2].flags = kPointDisabledFlag;
  EditorScene s(points);
  std::vector<std::wstring> rapid, statement;
  for (int c = 0; c < kPointColumnCount; ++c) {
    rapid.push_back(s.editor.CellText(0, c));
    statement.push_back(s.editor.CellText(1, c));
  }
  // The row number is the index plus one, padded to five characters. A motion point shows all its
  // values with three decimals, and the comma in the variable text does not split the cell.
  EXPECT_EQ(rapid,
            (std::vector<std::wstring>{L"    1", L"J", L"1.500", L"-2.000", L"3.000", L"10.000",
                                       L"20.000", L"30.000", L"250.000", L"P1,P2", L"go"}));
  // A statement keeps its number in the feed field, so 8500 appears in the feed column, without
  // decimals, and the coordinate cells stay empty instead of showing zeros.
  EXPECT_EQ(statement, (std::vector<std::wstring>{L"    2", L"S", L"", L"", L"", L"", L"", L"",
                                                  L"8500", L"", L""}));
  EXPECT_FALSE(s.editor.IsRowDisabled(0));
  EXPECT_TRUE(s.editor.IsRowDisabled(2));
}

// Empty text means different things for the two kinds of modify: zero for one point, "leave as it
// is" for several.
TEST(PointEditorModify, OnePointEmptyTextIsZeroSeveralPointsKeepTheValue) {
  EditorScene s({Pt(L, 5, 6, 7), Pt(L, 8, 9, 10)});
  PointDetailValues one = s.editor.DetailForModify({0});
  EXPECT_EQ(one.x, L"5");
  // The cleared x is written as 0 in place of 5, while the untouched y text writes its 6 back.
  one.x.clear();
  s.editor.Modify({0}, one);
  EXPECT_EQ(s.points()[0].position.x(), 0.0);
  EXPECT_EQ(s.points()[0].position.y(), 6.0);

  PointDetailValues several = s.editor.DetailForModify({0, 1});
  EXPECT_EQ(several.several, 1);
  // For several points the marker is a real position from the selection, here that of the second
  // point.
  EXPECT_EQ(several.marker, s.points()[1].position);
  // Only z is typed. Point 1 keeps its own 8 and 9, and point 0 keeps the 0 and 6 left by the
  // first modify, so both differ in x and y but share z -1.
  several.z = L"-1";
  const PointEditResult r = s.editor.Modify({0, 1}, several);
  EXPECT_EQ(r.select, (std::vector<int>{0, 1}));
  EXPECT_EQ(s.points()[1].position, qorm::math::Point3(8, 9, -1));
  EXPECT_EQ(s.points()[0].position, qorm::math::Point3(0, 6, -1));
  // Each modify took one undo state with the selection.
  ASSERT_EQ(s.doc.GetUndoHistory().size(), 2u);
  // The newest state is at the back, and it carries the selection that this modify was called
  // with.
  EXPECT_EQ(s.doc.GetUndoHistory().back().selection.indices, (std::vector<int>{0, 1}));
}

TEST(PointEditorModify, FeedOf8000MakesAStatement) {
  EditorScene s({Pt(L, 1, 0), Pt(L, 2, 0)});
  PointDetailValues v = s.editor.DetailForModify({1});
  // Only the feed text changes and the type stays linear in the dialog values, so it is the number
  // 8000 that turns the point into a statement.
  v.feed = L"8000";
  s.editor.Modify({1}, v);
  EXPECT_EQ(s.points()[1].type, S);
  EXPECT_EQ(s.points()[1].feed, 8000.0);
}

// A chosen type reaches an arc point only with its whole arc.
TEST(PointEditorModify, LinearOverALoneArcMiddleKeepsTheArc) {
  // The selection {0, 2} holds a line and an arc middle without its C1 and C3. Making index 2
  // linear alone would leave a start and an end with no middle between them.
  EditorScene s(ArcPath());
  PointDetailValues v = s.editor.DetailForModify({0, 2});
  v.type = L;
  s.editor.Modify({0, 2}, v);
  EXPECT_EQ(Types(s.path()), "L C1 C2 C3 L");

  // With all three arc points selected the type may change, since no part of the arc is left
  // behind.
  v = s.editor.DetailForModify({1, 2, 3});
  v.type = R;
  v.feed = L"50";
  s.editor.Modify({1, 2, 3}, v);
  EXPECT_EQ(Types(s.path()), "L R R R L");
  // The feed of 50 travels with the type change and is checked on the former arc middle, the point
  // that refused the type before.
  EXPECT_EQ(s.points()[2].feed, 50.0);
}

TEST(PointEditorModify, SeveralPointsTypeReachesStatementsAndFeedOnlyMotion) {
  EditorScene s({Pt(L, 1, 0), Pt(S, 0, 0, 0, 0, 0, 0, 8100)});
  PointDetailValues v = s.editor.DetailForModify({0, 1});
  // The typed feed goes to the motion point only. In a statement that field is the statement's
  // value, so 8100 must survive, while the comment reaches both.
  v.feed = L"77";
  v.comment = L"c";
  s.editor.Modify({0, 1}, v);
  EXPECT_EQ(s.points()[0].feed, 77.0);
  EXPECT_EQ(s.points()[1].feed, 8100.0);
  EXPECT_EQ(s.points()[1].comment(), L"c");
}

// One typed text and whether the editor takes it. A refused text leaves the old value and gives
// the range warning.
struct StatementCase {
  const char* name;
  const wchar_t* text;
  bool stored;
};
// The rows sit on both sides of the accepted range: 7999 and 9000 are out, 8999 is in even with
// blanks around it. "85x" starts with digits but is refused as a whole, so reading just the
// leading number is not enough.
const StatementCase kStatementCases[] = {
    {"below_7999", L"7999", false}, {"inside_8500", L"8500", true},  {"above_9000", L"9000", false},
    {"ends_8999", L" 8999 ", true}, {"not_a_number", L"85x", false},
};
class PointEditorStatement : public ::testing::TestWithParam<StatementCase> {};
TEST_P(PointEditorStatement, ValueIsStoredOrAskedAgain) {
  const StatementCase& c = GetParam();
  // The starting value 8001 occurs in no row of the table, so an untouched value cannot pass for a
  // stored one.
  EditorScene s({Pt(S, 0, 0, 0, 0, 0, 0, 8001)});
  ASSERT_TRUE(s.editor.IsStatementModify({0}));
  const PointEditResult r = s.editor.SetStatementValue(0, c.text);
  if (c.stored) {
    EXPECT_TRUE(r.message.empty());
    // std::stod skips the leading blank and stops at the trailing one, so " 8999 " gives the
    // expected 8999.
    EXPECT_EQ(s.points()[0].feed, std::stod(std::wstring(c.text)));
    EXPECT_EQ(s.doc.GetUndoHistory().size(), 1u);
  } else {
    EXPECT_EQ(r.message, kStatementRangeWarning);
    EXPECT_EQ(s.points()[0].feed, 8001.0);
    // Refused input must leave no undo state, or the user would meet an undo step that changes
    // nothing.
    EXPECT_TRUE(s.doc.GetUndoHistory().empty());
  }
}
INSTANTIATE_TEST_SUITE_P(Values, PointEditorStatement, ::testing::ValuesIn(kStatementCases),
                         CaseName<StatementCase>);

// CanInsert refuses in two ways: an arc middle beeps because a point put before it would split the
// arc, and a selection of two points is refused silently.
TEST(PointEditorInsert, BeepsOnArcMiddleAndInsertsBeforeThePoint) {
  EditorScene s(ArcPath());
  PointEditResult r;
  EXPECT_FALSE(s.editor.CanInsert({2}, r));
  EXPECT_TRUE(r.beep);
  // The result still holds the beep of the call before, so this also checks that CanInsert sets it
  // afresh.
  EXPECT_FALSE(s.editor.CanInsert({0, 1}, r));
  EXPECT_FALSE(r.beep);
  // A C1 is allowed: the new point lands in front of the whole arc.
  ASSERT_TRUE(s.editor.CanInsert({1}, r));

  PointDetailValues v = s.editor.DetailForInsert(1);
  EXPECT_EQ(v.type, 1);  // every type but rapid offers linear
  v.x = L"5";
  r = s.editor.Insert(1, v);
  // The new point takes index 1 and the C1 that stood there moves to 2.
  EXPECT_EQ(r.select, (std::vector<int>{1}));
  EXPECT_EQ(Types(s.path()), "L L C1 C2 C3 L");
  EXPECT_EQ(s.points()[1].position.x(), 5.0);
  // Type 0 is rapid. The same values are then inserted at 0 again with a feed of 8200, and the
  // result is S although the type still says rapid: the feed range outweighs the chosen type.
  v.type = 0;
  s.editor.Insert(0, v);
  v.feed = L"8200";
  s.editor.Insert(0, v);
  EXPECT_EQ(Types(s.path()), "S R L L C1 C2 C3 L");
}

TEST(PointEditorDelete, ArcMiddleTakesTheWholeArcAndTheLastRemainingIsSelected) {
  EditorScene s(ArcPath());
  // Index 2 alone is given, but 1 to 3 go, because an arc without its middle could not be run.
  PointEditResult r = s.editor.Delete({2});
  EXPECT_EQ(Types(s.path()), "L L");
  EXPECT_EQ(r.select, (std::vector<int>{1}));  // index 2 is gone: the last point
  EXPECT_TRUE(r.resetList);

  EditorScene t({Pt(L, 0, 0), Pt(L, 1, 0), Pt(L, 2, 0), Pt(L, 3, 0)});
  // Indices refer to the list before the deletion. Removing 0 and then index 2 of the shortened
  // list would leave x 1 and 2; the right result is 1 and 3.
  r = t.editor.Delete({0, 2});
  EXPECT_EQ(r.select, (std::vector<int>{0}));
  EXPECT_EQ(t.points()[1].position.x(), 3.0);
}

TEST(PointEditorMove, BlockAtTheStartStaysWithoutUndoState) {
  EditorScene s({Pt(L, 0, 0), Pt(L, 1, 0), Pt(L, 2, 0)});
  // Row 1 alone could move up, but row 0 cannot, so the block stays and its order is kept.
  PointEditResult r = s.editor.Move({0, 1}, -1);
  EXPECT_FALSE(r.changed);
  EXPECT_TRUE(s.doc.GetUndoHistory().empty());
  // The same holds at the other end, where the last point has nothing below it.
  r = s.editor.Move({2}, 1);
  EXPECT_FALSE(r.changed);
  // A block moves up as a whole; the point before it goes below it.
  r = s.editor.Move({1, 2}, -1);
  // The order of x becomes 1, 2, 0. Selection and focus follow the block to its new place, so a
  // repeated move acts on the same points.
  EXPECT_EQ(r.select, (std::vector<int>{0, 1}));
  EXPECT_EQ(r.focus, 0);
  EXPECT_EQ(s.points()[2].position.x(), 0.0);
}

TEST(PointEditorMove, ArcPartnersMoveOnceAndALoneStatementIsRefused) {
  EditorScene s(ArcPath());
  // Two partners of one arc are selected. The arc must move one step as a unit, C3 included;
  // moving it once for each selected partner would push it too far.
  PointEditResult r = s.editor.Move({1, 2}, 1);
  EXPECT_EQ(Types(s.path()), "L L C1 C2 C3");
  // The selection grows to the whole arc at its new indices.
  EXPECT_EQ(r.select, (std::vector<int>{2, 3, 4}));
  r = s.editor.Move({2, 3}, -1);
  EXPECT_EQ(Types(s.path()), "L C1 C2 C3 L");
  // x 10 shows that the original C1 came back, which the type string alone cannot tell.
  EXPECT_EQ(s.points()[1].position.x(), 10.0);

  EditorScene t({Pt(L, 0, 0), Pt(S, 0, 0, 0, 0, 0, 0, 8000)});
  r = t.editor.Move({1}, -1);
  EXPECT_EQ(r.message, kStatementMoveWarning);
  EXPECT_TRUE(t.doc.GetUndoHistory().empty());
}

TEST(PointEditorDisable, RowsGreyAndSelectionCleared) {
  EditorScene s({Pt(L, 0, 0), Pt(L, 1, 0)});
  // Hints recorded while the scene was built are dropped, so the codes below come from SetDisabled
  // alone.
  s.hints.hints.clear();
  PointEditResult r = s.editor.SetDisabled({1}, true);
  EXPECT_TRUE(s.editor.IsRowDisabled(1));
  EXPECT_TRUE(r.clearSelection);
  // The comparison covers order as well as content: an extra, missing or swapped hint fails it.
  EXPECT_EQ(s.hints.Codes(), (std::vector<int>{4, 3, 12}));
  EXPECT_EQ(s.pane.calls.back(), L"AddPathItem P");
  s.editor.SetDisabled({1}, false);
  EXPECT_FALSE(s.editor.IsRowDisabled(1));
}

// One range check: the bounds, the value, and whether it counts as inside.
struct TolerantCase {
  const char* name;
  double low, value, high;
  bool inside;
};
// The offsets are half and twice the tolerance of 1e-6, so no row depends on how a value exactly
// at the limit is rounded.
const TolerantCase kTolerantCases[] = {
    {"inside", 1, 1.5, 2, true},
    {"low_edge", 1, 1, 2, true},
    {"under_low_within_1e6", 1, 1 - 5e-7, 2, true},
    {"under_low_beyond_1e6", 1, 1 - 2e-6, 2, false},
    {"over_high_within_1e6", 1, 2 + 5e-7, 2, true},
    {"over_high_beyond_1e6", 1, 2 + 2e-6, 2, false},
};
class PointEditorTolerant : public ::testing::TestWithParam<TolerantCase> {};
TEST_P(PointEditorTolerant, EdgesWithin1e6) {
  const TolerantCase& c = GetParam();
  EXPECT_EQ(IsBetweenTolerant(c.low, c.value, c.high), c.inside);
}
INSTANTIATE_TEST_SUITE_P(Edges, PointEditorTolerant, ::testing::ValuesIn(kTolerantCases),
                         CaseName<TolerantCase>);

TEST(PointEditorFind, TargetsAndSteps) {
  std::vector<PathPoint> points{Pt(L, 0, 0, 0, 0, 0, 0, 100), Pt(S, 0, 0, 0, 0, 0, 0, 8100),
                                Pt(L, 5, 0, 0, 0, 45, 0, 100), Pt(L, 0, 5.0005, 0)};
  points[2].SetComment(L"Probe here");
  EditorScene s(points);
  PointFindDialogValues v;
  v.target = PointFindState::kFeed;
  v.value = 8100;
  v.tolerance = 0.001;
  // An empty selection searches from the first point. Point 0 has feed 100 and is passed over, and
  // the statement's 8100 matches as a feed.
  EXPECT_EQ(s.editor.Find(v, {}).select, (std::vector<int>{1}));  // statements too

  // One matching coordinate is enough: x of point 2 is 5, and y of point 3 is 5.0005.
  v.target = PointFindState::kXYZ;
  v.value = 5;
  EXPECT_EQ(s.editor.Find(v, {}).select, (std::vector<int>{2}));
  EXPECT_EQ(s.editor.FindNext({2}, 1).select, (std::vector<int>{3}));  // 5.0005 within 0.001
  // Points 1 and 0 hold no 5, so a search that really ran reports a failure, unlike the silent
  // cases below.
  EXPECT_EQ(s.editor.FindNext({2}, -1).message, kNotFoundText);
  // At the ends and without a selection find next and previous do nothing.
  EXPECT_TRUE(s.editor.FindNext({3}, 1).select.empty());
  EXPECT_TRUE(s.editor.FindNext({3}, 1).message.empty());
  EXPECT_TRUE(s.editor.FindNext({0}, -1).message.empty());
  EXPECT_TRUE(s.editor.FindNext({}, 1).message.empty());

  v.target = PointFindState::kIJK;
  v.value = 45;
  // The search now starts at the selected point itself and runs to the end without wrapping: from
  // 2 it finds 2, from 3 it misses the 45 that lies before it.
  v.fromBeginning = false;
  EXPECT_EQ(s.editor.Find(v, {2}).select, (std::vector<int>{2}));
  EXPECT_EQ(s.editor.Find(v, {3}).message, kNotFoundText);

  v.target = PointFindState::kComment;
  v.text = L"probe";
  EXPECT_EQ(s.editor.Find(v, {}).message, kNotFoundText);  // case-sensitive
  v.text = L"Probe";
  EXPECT_EQ(s.editor.Find(v, {3}).message, kNotFoundText);
  // From the beginning the selection no longer matters, so the match before point 3 is found.
  v.fromBeginning = true;
  EXPECT_EQ(s.editor.Find(v, {3}).select, (std::vector<int>{2}));

  // A new editor forgets the search, so F3 does nothing until the next find.
  PathPointEditor other(s.doc, L"P");
  EXPECT_TRUE(other.FindNext({0}, 1).select.empty());
  EXPECT_TRUE(other.FindNext({0}, 1).message.empty());
}

TEST(PointEditorFind, ToleranceCheckOfTheDialog) {
  // An empty text means the tolerance is accepted. A comment search has no use for one, so even 0
  // passes there.
  EXPECT_FALSE(CheckFindTolerance(PointFindState::kXYZ, 0.0005).empty());
  EXPECT_FALSE(CheckFindTolerance(PointFindState::kFeed, 1000).empty());
  EXPECT_TRUE(CheckFindTolerance(PointFindState::kIJK, 0.001).empty());
  EXPECT_TRUE(CheckFindTolerance(PointFindState::kComment, 0).empty());
}

TEST(PointEditorExport, ExactLinesForEveryType) {
  std::vector<PathPoint> points{Pt(R, 1, 2, 3, 4, 5, 6, 7),
                                Pt(L, 0.5, 0, 0),
                                Pt(C1, 1, 0, 0),
                                Pt(C2, 2, 1, 0),
                                Pt(C3, 3, 0, 0),
                                Pt(S, 0, 0, 0, 0, 0, 0, 8123)};
  // The same text goes into both fields to show the difference: the comment is quoted because of
  // its comma, while the variable list is written raw and so adds a field to its line.
  points[1].SetComment(L"a,b");
  points[1].SetVariable(L"a,b");
  // Quotes inside a comment are doubled and the whole comment is quoted.
  points[2].SetComment(L"say \"hi\"");
  points[3].SetComment(L"plain");
  EditorScene s(points);
  // There is no header line and every line ends in CR LF. The statement is written with the letter
  // L, and its value 8123 stands in the feed column.
  EXPECT_EQ(PointCsvBytes(s.path(), {0, 1, 2, 3, 4, 5}),
            "R,1.000000,2.000000,3.000000,4.000000,5.000000,6.000000,7.000000,,\r\n"
            "L,0.500000,0.000000,0.000000,0.000000,0.000000,0.000000,100.000000,\"a,b\",a,b\r\n"
            "C1,1.000000,0.000000,0.000000,0.000000,0.000000,0.000000,100.000000,"
            "\"say \"\"hi\"\"\",\r\n"
            "C2,2.000000,1.000000,0.000000,0.000000,0.000000,0.000000,100.000000,plain,\r\n"
            "C3,3.000000,0.000000,0.000000,0.000000,0.000000,0.000000,100.000000,,\r\n"
            "L,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,8123.000000,,\r\n");

  qorm::test::TempDir dir;
  const auto file = dir / "points.csv";
  EXPECT_TRUE(s.editor.Export({5}, file).message.empty());
  EXPECT_EQ(qorm::test::ReadBytes(file),
            "L,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,8123.000000,,\r\n");
}

TEST(PointEditorExport, FailedWriteWarnsAndKeepsTheOldFile) {
  EditorScene s({Pt(L, 1, 0)});
  // A folder no one may create files in, root included.
  EXPECT_EQ(s.editor.Export({0}, "/proc/self/points.csv").message, kExportFailedText);

  // The last step, the rename over the target, fails on a folder in the target's place: the
  // folder keeps what it holds and no temporary file is left beside it.
  qorm::test::TempDir dir;
  // The file inside makes the target a folder that is not empty, which a rename cannot replace.
  dir.Write("points.csv/keep.txt", "old");
  EXPECT_EQ(s.editor.Export({0}, dir / "points.csv").message, kExportFailedText);
  EXPECT_EQ(qorm::test::ReadBytes(dir / "points.csv/keep.txt"), "old");
  // The only entry left is the points.csv folder itself; a leftover temporary file would make it
  // two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);

  // A read-only folder (root writes into it anyway).
  if (::geteuid() == 0) return;
  const auto file = dir.Write("ro/points.csv", "old");
  // The execute right stays so that the file inside can still be reached, while creating or
  // renaming entries is denied.
  std::filesystem::permissions(
      dir / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(s.editor.Export({0}, file).message, kExportFailedText);
  // Write access is given back so that the temporary folder can be emptied again.
  std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_all);
  EXPECT_EQ(qorm::test::ReadBytes(file), "old");
}

TEST(PointEditorLife, EditorWhosePathAnUndoRemovedHasNoPath) {
  EditorScene s({Pt(L, 0, 0)});
  // The state is taken before Q is added, so undoing it returns to a document that holds only P.
  s.doc.PushUndoState({});
  s.doc.AppendPath(test::MakePath(L"Q", 3));
  PathPointEditor editor(s.doc, L"Q");
  ASSERT_NE(editor.Path(), nullptr);
  s.doc.Undo();
  // The editor must find its path again through the document on each use: a pointer kept from
  // before the undo would now dangle.
  EXPECT_EQ(editor.Path(), nullptr);
  EXPECT_EQ(editor.PointCount(), 0);
  // An edit without a path reports no change and does not touch the missing points.
  EXPECT_FALSE(editor.SetDisabled({0}, true).changed);
}

TEST(PointEditorHints, MarkerAndSimulationPoint) {
  EditorScene s({Pt(L, 1, 2, 3, 10, 20, 30, 55), Pt(S, 0, 0, 0, 0, 0, 0, 8000)});
  s.hints.hints.clear();
  s.editor.ShowPointMarker(0);
  ASSERT_EQ(s.hints.hints.size(), 1u);
  const VW_HINT& h = s.hints.hints[0];
  EXPECT_EQ(h.code, 16);
  EXPECT_EQ(h.position, qorm::math::Point3(1, 2, 3));
  EXPECT_EQ((std::vector<double>{h.i, h.j, h.k, h.feed}), (std::vector<double>{10, 20, 30, 55}));
  // A motion point is accepted and sends one hint, which names the path by its id.
  EXPECT_TRUE(s.editor.OnPointSelected(0));
  EXPECT_EQ(s.hints.hints.back().code, 20);
  EXPECT_EQ(s.hints.hints.back().text, L"P");
  EXPECT_FALSE(s.editor.OnPointSelected(1));  // statements move neither
  s.editor.ShowPointMarker(1);
  // The count is still two, one from the marker and one from the selection of point 0, so the
  // statement sent nothing in either call.
  EXPECT_EQ(s.hints.hints.size(), 2u);
}

}  // namespace
}  // namespace lumivane
