// The range operations of the point editor over a real document, and their dialog values.
#include "Lumivane/edit/point_range_ops.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Lumivane/scene/orientation.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_file.h"
#include "tests/lumivane_edit/point_editor_samples.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

using qorm::math::Point3;
using test::EditorScene;
using test::Pt;
using test::Types;
constexpr int R = PathPoint::kRapid, L = PathPoint::kLinear, C1 = PathPoint::kArcStart,
              C2 = PathPoint::kArcMiddle, C3 = PathPoint::kArcEnd, S = PathPoint::kStatement;

// The arc spans 180 degrees, so a step of 180 leaves it in one piece and a step of 90 cuts it at
// its top, (20, 10).
std::vector<PathPoint> HalfCircle() {
  return {Pt(L, 0, 0), Pt(C1, 10, 0), Pt(C2, 20, 10), Pt(C3, 30, 0), Pt(L, 40, 0)};
}

// x equals the index, so a list of x values shows which points an operation kept, moved or
// doubled.
std::vector<PathPoint> Line(int count, int type = L) {
  std::vector<PathPoint> points;
  for (int i = 0; i < count; ++i) points.push_back(Pt(type, i, 0, 0));
  return points;
}

// Used where sines, cosines or square roots enter a result and exact equality would fail on
// rounding. The message prints both vectors.
void ExpectNear(const Eigen::Vector3d& a, const Eigen::Vector3d& b) {
  EXPECT_LT((a - b).norm(), 1e-9) << a.transpose() << " vs " << b.transpose();
}

TEST(PointRangeOffset, AlongTheToolDirectionStatementsUntouched) {
  EditorScene s({Pt(L, 0, 0, 0), Pt(L, 0, 0, 0, 90, 0, 0), Pt(S, 1, 1, 1, 0, 0, 0, 8000)});
  s.hints.hints.clear();
  // The tool points along +Z at zero angles. Turned 90 degrees about X it points along -Y, so the
  // same distance of 10 gives (0, 0, 10) for the first point and (0, -10, 0) for the second.
  const PointEditResult r = AxialOffset(s.editor, {0, 1, 2}, 10);
  ExpectNear(s.points()[0].position, Point3(0, 0, 10));
  ExpectNear(s.points()[1].position, Point3(0, -10, 0));
  EXPECT_EQ(s.points()[2].position, Point3(1, 1, 1));
  // The statement stays selected although it was not moved.
  EXPECT_EQ(r.select, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(s.hints.Codes(), (std::vector<int>{4, 3, 12}));
}

TEST(PointRangeInterpolate, IjkOnlyOfFivePoints) {
  std::vector<PathPoint> points = Line(5);
  points[4].angles = Eigen::Vector3d(0, 0, 40);
  // The angles in the middle are set off the line on purpose: only the two ends count, so they
  // must be overwritten.
  points[2].angles = Eigen::Vector3d(5, 5, 5);
  EditorScene s(points);
  ASSERT_TRUE(CheckInterpolate(s.editor, {0, 1, 2, 3, 4}).message.empty());
  // The two flags choose positions and angles separately. With the first one off, every position
  // has to stay exactly as it was.
  Interpolate(s.editor, {0, 1, 2, 3, 4}, false, true);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.points()[i].position, Point3(i, 0, 0));
  EXPECT_EQ(s.points()[0].angles, Eigen::Vector3d(0, 0, 0));
  EXPECT_EQ(s.points()[4].angles, Eigen::Vector3d(0, 0, 40));
  // The points are evenly spaced, so 40 degrees over four steps gives 10, 20 and 30.
  for (int i = 1; i < 4; ++i) ExpectNear(s.points()[i].angles, Eigen::Vector3d(0, 0, 10.0 * i));
}

TEST(PointRangeInterpolate, ChecksCountAndEndTypes) {
  EditorScene s(HalfCircle());
  EXPECT_EQ(CheckInterpolate(s.editor, {0, 4}).message, kInterpolateNeedsThree);
  // Only the ends are checked for their type: the C2 in the middle of this selection does no harm.
  EXPECT_EQ(CheckInterpolate(s.editor, {0, 2, 4}).message, L"");
  EXPECT_EQ(CheckInterpolate(s.editor, {1, 2, 4}).message, kRangeInvalid);  // starts on C1
  EXPECT_EQ(CheckInterpolate(s.editor, {0, 2, 3}).message, kRangeInvalid);  // ends on C3
}

// Two angle triples in degrees, the fraction of the way from a to b, and the angles expected
// there.
struct AngleCase {
  const char* name;
  Eigen::Vector3d a, b;
  double t;
  Eigen::Vector3d expected;
};
// From 170 to -170 the short way is 20 degrees through 180, not 340 through 0. The halfway value
// keeps the sign of the side it started from, hence 180 one way and -180 the other. Opposite tool
// directions cancel out halfway, so there is no blended direction and the tilt of a is kept.
const AngleCase kAngleCases[] = {
    {"k_170_to_minus_170_turns_20", {0, 0, 170}, {0, 0, -170}, 0.5, {0, 0, 180}},
    {"k_minus_170_to_170_turns_20", {0, 0, -170}, {0, 0, 170}, 0.5, {0, 0, -180}},
    {"k_short_way_unchanged", {0, 0, 10}, {0, 0, 50}, 0.25, {0, 0, 20}},
    {"opposite_tools_keep_earlier_tilt", {0, 0, 0}, {180, 0, 0}, 0.5, {0, 0, 0}},
    {"opposite_tilted_tools_keep_earlier_tilt", {0, 30, 0}, {0, -150, 0}, 0.5, {0, 30, 0}},
};
class PointRangeAngles : public ::testing::TestWithParam<AngleCase> {};
TEST_P(PointRangeAngles, Interpolated) {
  const AngleCase& c = GetParam();
  const Eigen::Vector3d got = InterpolateAngles(c.a, c.b, c.t);
  // Scaling a blended direction of length zero to unit length could give NaN, which the opposite
  // tools would reveal here.
  EXPECT_TRUE(got.allFinite());
  ExpectNear(got, c.expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, PointRangeAngles, ::testing::ValuesIn(kAngleCases),
                         CaseName<AngleCase>);

// The tool directions are blended, not the tilt angles. At 0.75 between +Z and -Z the sum is a
// quarter up and three quarters down, which points down.
TEST(PointRangeAngles, BlendedToolDirectionBetweenTheEnds) {
  const Eigen::Vector3d mid = InterpolateAngles({0, 0, 0}, {0, 90, 0}, 0.5);
  // The ends point along +Z and +X, so the equal blend is their sum at unit length.
  const Eigen::Vector3d expected = Eigen::Vector3d(1, 0, 1).normalized();
  ExpectNear(EulerXYZToToolVector(mid), expected);
  // Just past the middle of opposite tools the later end's direction wins.
  ExpectNear(EulerXYZToToolVector(InterpolateAngles({0, 0, 0}, {180, 0, 0}, 0.75)),
             Eigen::Vector3d(0, 0, -1));
}

// One pitch tried on a section of length 10: the number of parts, the label shown for it, and
// whether the dialog accepts it.
struct DivideCase {
  const char* name;
  double pitch;
  int count;
  const wchar_t* label;
  bool accepted;
};
// The count rounds up, so a part is never longer than the pitch: 10 / 3 gives 4. One part means
// nothing to divide, and a pitch of 0 gives 0 instead of a division by zero. The last row has a
// valid count and label but is refused for its pitch.
const DivideCase kDivideCases[] = {
    {"pitch_3_four_parts", 3, 4, L"4", true},           {"pitch_5_two_parts", 5, 2, L"2", true},
    {"pitch_10_one_part", 10, 1, L"---", false},        {"pitch_0_none", 0, 0, L"---", false},
    {"pitch_below_range", 0.005, 2000, L"2000", false},
};
class PointRangeDivideCount : public ::testing::TestWithParam<DivideCase> {};
TEST_P(PointRangeDivideCount, OfLength10) {
  const DivideCase& c = GetParam();
  EXPECT_EQ(SectionDivideCount(10, c.pitch), c.count);
  EXPECT_EQ(SectionCountText(c.count), c.label);
  EXPECT_EQ(SectionDivideAccepts(10, c.pitch), c.accepted);
}
INSTANTIATE_TEST_SUITE_P(Cases, PointRangeDivideCount, ::testing::ValuesIn(kDivideCases),
                         CaseName<DivideCase>);

TEST(PointRangeDivide, EvenCopiesOfTheLaterPoint) {
  // The two lines have feeds 100 and 10, so the new points show which end they were copied from.
  std::vector<PathPoint> points{Pt(L, 0, 0), Pt(L, 10, 0, 0, 0, 0, 0, 10),
                                Pt(R, 10, 0, 0, 0, 0, 40, 20), Pt(C1, 0, 0)};
  points[2].SetComment(L"later");
  EditorScene s(points);
  double distance = 0;
  // Two points are selected, but they are not neighbours, so this gets the same message as a wrong
  // count.
  EXPECT_EQ(CheckSectionDivide(s.editor, {0, 2}, distance).message, kDivideNeedsTwo);
  EXPECT_EQ(CheckSectionDivide(s.editor, {2, 3}, distance).message, kRangeInvalid);
  // Two points in the same place pass this check with distance 0; the pitch check is what turns
  // such a section down.
  ASSERT_TRUE(CheckSectionDivide(s.editor, {1, 2}, distance).message.empty());
  EXPECT_EQ(distance, 0.0);
  ASSERT_TRUE(CheckSectionDivide(s.editor, {0, 1}, distance).message.empty());
  EXPECT_EQ(distance, 10.0);
  EXPECT_EQ(SectionDistanceText(distance), L"区間距離: 10.000");

  // Four parts need three new points, at 2.5, 5 and 7.5. The later point moves from index 1 to 4
  // and is the one selected.
  const PointEditResult r = SectionDivide(s.editor, {0, 1}, SectionDivideCount(10, 3));
  EXPECT_EQ(Types(s.path()), "L L L L L R C1");
  EXPECT_EQ(r.select, (std::vector<int>{4}));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_DOUBLE_EQ(s.points()[i].position.x(), 2.5 * i);
    // 10 is the feed of the later point; the earlier one has 100.
    EXPECT_EQ(s.points()[i].feed, 10.0);
  }
}

TEST(PointRangeArcDivide, HalfCircleAt90And180) {
  EditorScene s(HalfCircle());
  // The check changes the list it is given, so the division must run after it and with the same
  // list.
  std::vector<int> selected{3};  // a C3 selection moves to its C1
  ASSERT_TRUE(CheckArcDivide(s.editor, selected).message.empty());
  EXPECT_EQ(selected, (std::vector<int>{1}));
  // The arc is 180 degrees long, so this step leaves a single part and the path keeps its points.
  ArcDivide(s.editor, selected, 180);
  EXPECT_EQ(Types(s.path()), "L C1 C2 C3 L");
  EXPECT_EQ(s.points()[2].position, Point3(20, 10, 0));

  // Two arcs of 90 degrees replace one, so the path grows by three points.
  const PointEditResult r = ArcDivide(s.editor, {1}, 90);
  EXPECT_EQ(Types(s.path()), "L C1 C2 C3 C1 C2 C3 L");
  EXPECT_EQ(r.select, (std::vector<int>{1}));
  ExpectNear(s.points()[1].position, Point3(10, 0, 0));
  ExpectNear(s.points()[3].position, Point3(20, 10, 0));
  // The C3 of the first part and the C1 of the second share one place, because each arc needs its
  // own start and end.
  ExpectNear(s.points()[4].position, Point3(20, 10, 0));
  ExpectNear(s.points()[6].position, Point3(30, 0, 0));
  // Every new arc point lies on the circle about (20, 0) of radius 10.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_NEAR((s.points()[i].position - Point3(20, 0, 0)).norm(), 10.0, 1e-9);
  }
}

TEST(PointRangeArcDivide, BrokenArcsAreCopiedUnchanged) {
  // A C1 at the end of the path, and three collinear arc points.
  EditorScene s({Pt(L, 0, 0), Pt(C1, 0, 0), Pt(C2, 1, 0), Pt(C3, 2, 0), Pt(L, 5, 5), Pt(C1, 9, 9)});
  const std::vector<PathPoint> before = s.points();
  // ArcDivide is called here without CheckArcDivide, so it must cope by itself: no C2 follows the
  // C1 at the end of the path, and the three points of the other arc lie on a line and define no
  // circle.
  ArcDivide(s.editor, {5}, 90);
  ArcDivide(s.editor, {1}, 90);
  // A size change would make the loop below read past the end, so the test stops here if the types
  // differ.
  ASSERT_EQ(Types(s.path()), "L C1 C2 C3 L C1");
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(s.points()[i].position, before[i].position);
  }
  // A lone C2 or C3 without room for its C1 is refused.
  EditorScene t({Pt(C2, 0, 0), Pt(C3, 1, 0), Pt(L, 2, 0)});
  // The C2 at index 0 would need its C1 at -1, and so would the C3 at index 1. Index 2 is a line
  // and belongs to no arc.
  std::vector<int> selected{0};
  EXPECT_EQ(CheckArcDivide(t.editor, selected).message, kRangeInvalid);
  selected = {1};
  EXPECT_EQ(CheckArcDivide(t.editor, selected).message, kRangeInvalid);
  selected = {2};
  EXPECT_EQ(CheckArcDivide(t.editor, selected).message, kRangeInvalid);
}

TEST(PointRangeArcDivide, GapPutsLaterPointsBehindTheFirst) {
  EditorScene s({Pt(L, 0, 0), Pt(L, 1, 0), Pt(L, 2, 0), Pt(L, 3, 0)});
  // Neither selected point is part of an arc, so nothing is divided. Point 2 still moves up to
  // follow point 0, and the unselected point 1 comes after the pair.
  ArcDivide(s.editor, {0, 2}, 180);
  std::vector<double> xs;
  for (const PathPoint& p : s.points()) xs.push_back(p.position.x());
  EXPECT_EQ(xs, (std::vector<double>{0, 2, 1, 3}));
}

// The default limits are wide, so a row that leaves them out tests the feed range alone.
struct FeedCase {
  const char* name;
  double feed;
  double expected;
  double minimum = 1;
  double maximum = 9999;
};
// Feeds from 100 to 200 are halved, both edges included and widened by 1e-6; others are kept. The
// limits apply to the result: 140 becomes 70 and is raised to 80, 200 becomes 100 and is lowered
// to 90.
const FeedCase kFeedCases[] = {
    {"from_edge_halved", 100, 50},
    {"to_edge_halved", 200, 100},
    {"under_range_kept", 99.9, 99.9},
    {"over_range_kept", 200.1, 200.1},
    {"within_1e6_under_halved", 100 - 5e-7, (100 - 5e-7) / 2},
    {"raised_to_minimum", 140, 80, 80},
    {"lowered_to_maximum", 200, 90, 1, 90},
};
class PointRangeFeed : public ::testing::TestWithParam<FeedCase> {};
TEST_P(PointRangeFeed, FiftyPercentOver100To200) {
  const FeedCase& c = GetParam();
  FeedOverrideValues v;
  v.percent = 50;
  v.from = 100;
  v.to = 200;
  v.minimum = c.minimum;
  v.maximum = c.maximum;
  EXPECT_DOUBLE_EQ(OverrideFeed(c.feed, v), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, PointRangeFeed, ::testing::ValuesIn(kFeedCases),
                         CaseName<FeedCase>);

TEST(PointRangeFeed, MotionPointsOnlyWithHint12) {
  EditorScene s({Pt(L, 0, 0, 0, 0, 0, 0, 150), Pt(S, 0, 0, 0, 0, 0, 0, 8150)});
  s.hints.hints.clear();
  FeedOverrideValues v;
  v.percent = 200;
  // The upper bounds are opened so far that 8150 and its double 16300 both fit. Only its type can
  // therefore keep the statement unchanged.
  v.to = 99999;
  v.maximum = 99999;
  FeedOverride(s.editor, {0, 1}, v);
  EXPECT_EQ(s.points()[0].feed, 300.0);
  EXPECT_EQ(s.points()[1].feed, 8150.0);
  // A feed change leaves the geometry alone and sends a single hint, where the axial offset sends
  // three.
  EXPECT_EQ(s.hints.Codes(), (std::vector<int>{12}));
}

TEST(PointRangeReverse, ArcOrderAndDuplicates) {
  EditorScene s(HalfCircle());
  EXPECT_EQ(CheckReverseCount({0, 1}).message, kReverseNeedsThree);
  EXPECT_EQ(Reverse(s.editor, {2, 3, 4}).message, kRangeInvalid);  // starts on C2
  EXPECT_EQ(Reverse(s.editor, {0, 1, 2}).message, kRangeInvalid);  // ends on C2
  // Both refusals come before the undo state is taken.
  EXPECT_TRUE(s.doc.GetUndoHistory().empty());
  const PointEditResult r = Reverse(s.editor, {0, 1, 2, 3, 4});
  // A plain reversal would read L C3 C2 C1 L. The start and end types are swapped, so the arc
  // stays valid in the other direction.
  EXPECT_EQ(Types(s.path()), "L C1 C2 C3 L");
  std::vector<double> xs;
  for (const PathPoint& p : s.points()) xs.push_back(p.position.x());
  EXPECT_EQ(xs, (std::vector<double>{40, 30, 20, 10, 0}));
  // The first row of the reversed range is selected, not the whole range.
  EXPECT_EQ(r.select, (std::vector<int>{0}));

  // Two equal linear points in a row become one; three in a row keep two (a removed point
  // matches nothing after it).
  EditorScene t({Pt(L, 0, 0), Pt(L, 1, 0), Pt(L, 1, 0), Pt(L, 2, 0), Pt(L, 2, 0), Pt(L, 2, 0)});
  Reverse(t.editor, {0, 1, 2, 3, 4, 5});
  xs.clear();
  for (const PathPoint& p : t.points()) xs.push_back(p.position.x());
  // Reversed, x reads 2, 2, 2, 1, 1, 0. The second 2 is removed as a copy of the first, the third
  // has only the removed one before it and stays, and one of the two 1s goes.
  EXPECT_EQ(xs, (std::vector<double>{2, 2, 1, 0}));
}

TEST(PointRangeArcFit, FiveAndFourPoints) {
  EditorScene s(Line(5, R));
  ArcFit(s.editor, {0, 1, 2, 3, 4});
  // Five points give two arcs over x 0, 1, 2 and 2, 3, 4. A linear point leads to the first start,
  // and the shared point at 2 is stored twice, so seven points result.
  EXPECT_EQ(Types(s.path()), "L C1 C2 C3 C1 C2 C3");
  std::vector<double> xs;
  for (const PathPoint& p : s.points()) xs.push_back(p.position.x());
  EXPECT_EQ(xs, (std::vector<double>{0, 0, 1, 2, 2, 3, 4}));

  std::vector<PathPoint> four = Line(4);
  // A rapid behind the selection shows that points outside it keep their type.
  four.push_back(Pt(R, 9, 0));
  EditorScene t(four);
  EXPECT_EQ(CheckArcFitCount({0, 1}).message, kArcFitNeedsThree);
  ArcFit(t.editor, {0, 1, 2, 3});
  // One arc uses the first three points. The fourth cannot form another arc alone and stays as a
  // line.
  EXPECT_EQ(Types(t.path()), "L C1 C2 C3 L R");
  EXPECT_EQ(t.points()[4].position.x(), 3.0);
}

// Range operations over a selection that holds part of an arc of L C1 C2 C3 L L: arc division
// takes in the whole arc; reversal and arc fitting refuse it and leave the path as it was. A
// selection with a gap that cuts no arc still goes ahead.
struct ArcCutCase {
  const char* name;
  // One signature for all operations; the division cases wrap ArcDivide in a lambda that fixes the
  // angle.
  std::function<PointEditResult(PathPointEditor&, const std::vector<int>&)> run;
  std::vector<int> selected;
  const char* types;  // the path afterwards
  bool refused;
};
// All rows start from the same six points. Fitting {1, 2, 3, 4, 5} is allowed because it holds the
// entire arc: those five points become a leading line and two new arcs. Dividing {0, 2} reaches
// the arc through its C2 alone and cuts it at 90 degrees.
const ArcCutCase kArcCutCases[] = {
    {"reverse_without_c3", Reverse, {0, 1, 2, 4}, "L C1 C2 C3 L L", true},
    {"reverse_gap_cutting_no_arc", Reverse, {0, 1, 2, 3, 5}, "L C1 C2 C3 L L", false},
    {"arc_fit_from_c3", ArcFit, {3, 4, 5}, "L C1 C2 C3 L L", true},
    {"arc_fit_whole_arc_and_more", ArcFit, {1, 2, 3, 4, 5}, "L L C1 C2 C3 C1 C2 C3", false},
    {"divide_line_and_c2",
     [](PathPointEditor& e, const std::vector<int>& s) { return ArcDivide(e, s, 90); },
     {0, 2}, "L C1 C2 C3 C1 C2 C3 L L", false},
    {"divide_c3_and_line",
     [](PathPointEditor& e, const std::vector<int>& s) { return ArcDivide(e, s, 180); },
     {3, 5}, "L C1 C2 C3 L L", false},
};
class PointRangeArcCut : public ::testing::TestWithParam<ArcCutCase> {};
TEST_P(PointRangeArcCut, KeepsEveryArcWhole) {
  const ArcCutCase& c = GetParam();
  std::vector<PathPoint> points = HalfCircle();
  points.push_back(Pt(L, 50, 0));
  EditorScene s(points);
  const PointEditResult r = c.run(s.editor, c.selected);
  EXPECT_EQ(Types(s.path()), c.types);
  EXPECT_EQ(r.message, c.refused ? kRangeInvalid : L"");
  // A refused operation leaves no undo state, and one that goes ahead leaves at least one.
  EXPECT_EQ(s.doc.GetUndoHistory().empty(), c.refused);
  // Every C1 is followed by its C2 and C3 on the half circle's circle or its divisions.
  const std::vector<PathPoint>& after = s.points();
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i].type != C1) continue;
    // Must stop the test, because the two checks below read the points after the C1.
    ASSERT_LT(i + 2, after.size());
    EXPECT_EQ(after[i + 1].type, C2);
    EXPECT_EQ(after[i + 2].type, C3);
  }
  // The case name selects these checks, so a division case must keep its "divide" prefix or it
  // silently loses them.
  if (std::string(c.name).starts_with("divide")) {
    ExpectNear(after[1].position, Point3(10, 0, 0));
    EXPECT_NEAR((after[2].position - Point3(20, 0, 0)).norm(), 10.0, 1e-9);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, PointRangeArcCut, ::testing::ValuesIn(kArcCutCases),
                         CaseName<ArcCutCase>);

// A wavy line: runs of ten collinear points.
std::vector<PathPoint> Wave(int count) {
  std::vector<PathPoint> points;
  // The integer division groups the points by ten: y is 0 for the first ten, 5 for the next ten,
  // then 0 again.
  for (int i = 0; i < count; ++i) points.push_back(Pt(L, i, (i / 10) % 2 * 5.0, 0));
  return points;
}

// A progress display that shows nothing and answers the cancel question from a flag the test sets
// in advance.
struct CancelAt : OptimizeProgress {
  bool cancel = false;
  void SetText(const std::wstring&) override {}
  void SetRange(std::int64_t) override {}
  void SetPos(std::int64_t) override {}
  bool CancelAsked() override { return cancel; }
};

TEST(PointRangeOptimize, SectionOnlyAndCancelRestores) {
  EditorScene s(Wave(40));
  EXPECT_EQ(CheckSectionOptimize({0, 1, 2}).message, kOptimizeNeedsFour);
  std::vector<int> section;
  // Indices 0 to 9 are the first straight run, so there are points to spare inside the section.
  for (int i = 0; i < 10; ++i) section.push_back(i);
  CancelAt progress;
  int before = 0, after = 0;
  PointEditResult r =
      SectionOptimize(s.editor, section, OptimizeSettings{}, &progress, before, after);
  EXPECT_EQ(before, 40);
  EXPECT_LT(after, 40);
  // The 30 points outside the section must all survive, which sets the lower limit.
  EXPECT_GE(after, 30);  // only the section thinned
  EXPECT_TRUE(r.message.empty());
  // No flag may stay set on a point once the thinning is done.
  for (const PathPoint& p : s.points()) EXPECT_EQ(p.flags, 0u);

  EditorScene t(Wave(40));
  progress.cancel = true;
  r = SectionOptimize(t.editor, section, OptimizeSettings{}, &progress, before, after);
  EXPECT_EQ(r.message, kOptimizeCancelled);
  EXPECT_EQ(t.points().size(), 40u);
  // Cancelling puts the path back but must not offer the abandoned result as a redo.
  EXPECT_TRUE(t.doc.GetRedoHistory().empty());
  for (const PathPoint& p : t.points()) EXPECT_EQ(p.flags, 0u);
}

// Every operation is one undo step that gives the path back.
struct UndoCase {
  const char* name;
  std::function<void(PathPointEditor&)> run;
};
const UndoCase kUndoCases[] = {
    {"offset",
     [](PathPointEditor& e) {
       AxialOffset(e, {0, 1}, 5);
     }},
    {"interpolate",
     [](PathPointEditor& e) {
       // The selection starts and ends on lines, as the interpolation check demands, although
       // there is an arc between them.
       Interpolate(e, {0, 4, 6}, true, true);
     }},
    {"divide",
     [](PathPointEditor& e) {
       SectionDivide(e, {4, 5}, 3);
     }},
    {"arc_divide", [](PathPointEditor& e) { ArcDivide(e, {1}, 90); }},
    {"feed",
     [](PathPointEditor& e) {
       FeedOverride(e, {0, 5}, FeedOverrideValues{50});
     }},
    {"reverse",
     [](PathPointEditor& e) {
       Reverse(e, {0, 1, 2, 3, 4, 5});
     }},
    {"arc_fit",
     [](PathPointEditor& e) {
       // Three lines are the fewest that arc fitting takes.
       ArcFit(e, {4, 5, 6});
     }},
    {"delete", [](PathPointEditor& e) { e.Delete({2}); }},
    {"move", [](PathPointEditor& e) { e.Move({5}, -1); }},
    {"disable",
     [](PathPointEditor& e) {
       e.SetDisabled({0, 6}, true);
     }},
};
class PointRangeUndo : public ::testing::TestWithParam<UndoCase> {};
TEST_P(PointRangeUndo, RestoresThePath) {
  std::vector<PathPoint> points = HalfCircle();
  // Angles and feeds that differ from the other points let the comparison after the undo catch a
  // field that was not restored.
  points.push_back(Pt(L, 50, 5, 0, 10, 20, 30, 150));
  points.push_back(Pt(L, 60, 0, 0, 0, 0, 0, 120));
  EditorScene s(points);
  GetParam().run(s.editor);
  // Exactly one state: an operation that did nothing or saved twice fails here.
  ASSERT_EQ(s.doc.GetUndoHistory().size(), 1u);
  EXPECT_TRUE(s.doc.IsModified());
  s.doc.Undo();
  // The loop indexes both lists, so the sizes must agree first.
  ASSERT_EQ(s.points().size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(s.points()[i].type, points[i].type);
    EXPECT_EQ(s.points()[i].position, points[i].position);
    EXPECT_EQ(s.points()[i].angles, points[i].angles);
    EXPECT_EQ(s.points()[i].feed, points[i].feed);
    EXPECT_EQ(s.points()[i].flags, points[i].flags);
  }
}
INSTANTIATE_TEST_SUITE_P(Operations, PointRangeUndo, ::testing::ValuesIn(kUndoCases),
                         CaseName<UndoCase>);

TEST(PointRangeDialogData, OffsetAndPitchLiveInTheProfile) {
  qorm::test::TempDir dir;
  // A profile in a temporary folder starts empty, so both values load as 0 first.
  qorm::platform::FileProfile profile(dir / "profile.ini");
  qorm::platform::SetApplicationProfile(&profile);
  EXPECT_EQ(LoadAxialOffset(), 0.0);
  EXPECT_EQ(LoadSectionPitch(), 0.0);
  ASSERT_TRUE(StoreAxialOffset(2.5));
  ASSERT_TRUE(StoreSectionPitch(0.75));
  EXPECT_EQ(LoadAxialOffset(), 2.5);
  EXPECT_EQ(LoadSectionPitch(), 0.75);
  // The numbers are stored as text with six decimals, each under a key of its own dialog. Changing
  // a key or section would lose values already saved.
  EXPECT_EQ(profile.GetString(L"DialogData", L"Dialog:339:Offset", L""), L"2.500000");
  EXPECT_EQ(profile.GetString(L"DialogData", L"Dialog:372:Pitch", L""), L"0.750000");
  // The application profile points at a local object, so it is cleared before that object goes
  // away.
  qorm::platform::SetApplicationProfile(nullptr);
}

}  // namespace
}  // namespace lumivane
