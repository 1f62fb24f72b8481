/*
 * Builds tool paths point by point, runs the path optimizer on them in place and checks which
 * points are left. Small hand-made paths go through a table of exact results, while circles,
 * marked sections and paths under four points have tests of their own. Random noisy paths are
 * checked by a bound instead: their points carry their input index as comment text, so a thinned
 * path can be traced back to the points it lost. A recording progress object shows the order of
 * the phases and that a cancel ends the run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "libQorm/math/arc3_construct.h"
#include "libQorm/math/line.h"
#include "tests/lumivane_scene/scene_test_util.h"

namespace {

using lumivane::OptimizeProgress;
using lumivane::OptimizeSettings;
using lumivane::PathObject;
using qorm::math::Point3;

constexpr double kPi = 3.14159265358979323846;

// Linear moves, one per position, with the same orientation and feed.
PathObject Linear(const std::vector<Point3>& positions, int type = PathPoint::kLinear,
                  double feed = 100.0) {
  PathObject path;
  for (const Point3& p : positions) path.points.push_back(MakePoint(type, p, {0, 0, 0}, feed));
  return path;
}

PathPoint Statement(double number) {
  // The number travels in the feed argument. Position is zero, so an expected row for a statement
  // names the origin.
  return MakePoint(PathPoint::kStatement, {0, 0, 0}, {0, 0, 0}, number);
}

// `count` linear points on the circle of `radius` about the origin from 0 to `degrees`.
std::vector<Point3> OnCircle(int count, double degrees, double radius = 10.0) {
  std::vector<Point3> out;
  for (int i = 0; i < count; ++i) {
    // Dividing by count - 1 puts a point on both ends, so count must be at least 2. OnCircle(5,
    // 90) steps by 22.5 degrees and its index 2 lies at 45.
    const double a = degrees * kPi / 180.0 * i / (count - 1);
    out.emplace_back(radius * std::cos(a), radius * std::sin(a), 0);
  }
  return out;
}

// One phase switched on alone.
OptimizeSettings Only(int phase) {
  // Thresholds other than the arc tolerance keep the defaults of OptimizeSettings. A phase outside
  // 1 to 4 switches all four off.
  OptimizeSettings s;
  s.enableArc = phase == 1;
  s.enableXY = phase == 2;
  s.enableZ = phase == 3;
  s.enableXYZ = phase == 4;
  s.toleranceArc = 0.5;
  return s;
}

// The table compares type and position; feed, orientation and comments are left to the separate
// tests.
struct Expected {
  int type;
  Point3 position;
};

struct EdgeCase {
  const char* name;
  // A function rather than a finished path, so a case can edit points after building them, and
  // each run gets a fresh path for Optimize to change.
  std::function<PathObject()> path;
  OptimizeSettings settings;
  std::vector<Expected> expected;
};

class OptimizeEdgeCases : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(OptimizeEdgeCases, GivesTheExpectedPoints) {
  PathObject path = GetParam().path();
  // Zero means the run was completed; a refused or cancelled run gives 1.
  ASSERT_EQ(path.Optimize(GetParam().settings), 0);
  const auto& expected = GetParam().expected;
  // Must stop the test on a mismatch, because the loop indexes both lists by the expected size.
  ASSERT_EQ(path.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(path.points[i].type, expected[i].type) << "point " << i;
    ExpectVectorNear(path.points[i].position, expected[i].position, 1e-9);
  }
}

const Point3 kO(0, 0, 0);

// Types in the expected rows are plain numbers: 0 rapid, 1 linear, 2, 3 and 4 the start, middle
// and end of an arc, 5 a statement. An arc leaves the linear point at its start in place and
// repeats that position as type 2, so a quarter circle of five points becomes four.
INSTANTIATE_TEST_SUITE_P(
    Phases, OptimizeEdgeCases,
    ::testing::Values(
        EdgeCase{"FourCollinearGiveTheEndsTheLastOnce",
                 [] { return Linear({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}); },
                 OptimizeSettings{},
                 {{1, {0, 0, 0}}, {1, {3, 0, 0}}}},
        EdgeCase{"SecondToLastRemovedKeepsTheLastOnce",
                 [] { return Linear({{0, 0, 0}, {0, 5, 0}, {1, 5, 0}, {2, 5, 0}}); },
                 Only(2),
                 {{1, {0, 0, 0}}, {1, {0, 5, 0}}, {1, {2, 5, 0}}}},
        EdgeCase{"StatementBeforeTheLastPointStays",
                 [] {
                   PathObject p = Linear({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
                   // Lands between (2, 0, 0) and (3, 0, 0) and ends the straight run there. (1, 0,
                   // 0) still goes, but (2, 0, 0) is now the end of its run and stays.
                   p.points.insert(p.points.begin() + 3, Statement(8001));
                   return p;
                 },
                 OptimizeSettings{},
                 {{1, {0, 0, 0}}, {1, {2, 0, 0}}, {5, {0, 0, 0}}, {1, {3, 0, 0}}}},
        EdgeCase{"VariableTextIsNeverRemoved",
                 [] {
                   PathObject p = Linear({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
                   // The point with the text can still be the end of a line: (2, 0, 0), between it
                   // and (3, 0, 0), is removed.
                   p.points[1].SetVariable(L"P1");
                   return p;
                 },
                 OptimizeSettings{},
                 {{1, {0, 0, 0}}, {1, {1, 0, 0}}, {1, {3, 0, 0}}}},
        EdgeCase{"VariableTextBlocksAnArc",
                 [] {
                   PathObject p = Linear(OnCircle(5, 90));
                   // The same five points without this text become one arc in
                   // QuarterCircleBecomesOneArc. With it, all five must stay linear.
                   p.points[2].SetVariable(L"P2");
                   return p;
                 },
                 Only(1),
                 {{1, OnCircle(5, 90)[0]},
                  {1, OnCircle(5, 90)[1]},
                  {1, OnCircle(5, 90)[2]},
                  {1, OnCircle(5, 90)[3]},
                  {1, OnCircle(5, 90)[4]}}},
        EdgeCase{"RapidAfterRapidWithFeedZeroStays",
                 [] { return Linear({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0, 0.0); },
                 OptimizeSettings{},
                 {{0, {0, 0, 0}}, {0, {1, 0, 0}}, {0, {2, 0, 0}}, {0, {3, 0, 0}}}},
        EdgeCase{"EndsAtOneXYRemoveTheMiddleWhereverItLies",
                 [] { return Linear({{0, 0, 0}, {5, 3, 0}, {0, 0, 0.01}, {1, 0, 0}}); },
                 Only(2),
                 {{1, {0, 0, 0}}, {1, {0, 0, 0.01}}, {1, {1, 0, 0}}}},
        EdgeCase{"UpTenDownFiveLosesTheTop",
                 [] { return Linear({{0, 0, 0}, {0, 0, 10}, {0, 0, 5}, {1, 0, 5}}); },
                 Only(3),
                 {{1, {0, 0, 0}}, {1, {0, 0, 5}}, {1, {1, 0, 5}}}},
        EdgeCase{"QuarterCircleBecomesOneArc", [] { return Linear(OnCircle(5, 90)); }, Only(1),
                 {{1, {10, 0, 0}}, {2, {10, 0, 0}}, {3, OnCircle(5, 90)[2]}, {4, {0, 10, 0}}}},
        EdgeCase{"ArcAfterAPointThatStaysKeepsThatPointFirst",
                 [] {
                   PathObject p = Linear(OnCircle(5, 90));
                   p.points.insert(p.points.begin(), MakePoint(1, {20, 0, 0}, {0, 0, 0}, 100));
                   // The text keeps this point, which lies off the circle, from being removed. The
                   // arc must then begin at (10, 0, 0), with that linear point still ahead of its
                   // type 2 copy.
                   p.points.front().SetVariable(L"P0");
                   return p;
                 },
                 Only(1),
                 {{1, {20, 0, 0}},
                  {1, {10, 0, 0}},
                  {2, {10, 0, 0}},
                  {3, OnCircle(5, 90)[2]},
                  {4, {0, 10, 0}}}},
        EdgeCase{"TheTolerancesFixtureKeepsThreePoints",
                 [] {
                   // A line from the first point to (3, 0.03) passes (1, 0.03) at just under 0.04,
                   // so the two points between may go. A line on to (4, 0) would pass it at about
                   // 0.052, so (3, 0.03) has to stay.
                   return Linear({{0, -0.03, 0}, {1, 0.03, 0}, {2, 0, 0}, {3, 0.03, 0}, {4, 0, 0}});
                 },
                 OptimizeSettings{},
                 {{1, {0, -0.03, 0}}, {1, {3, 0.03, 0}}, {1, {4, 0, 0}}}}),
    CaseName<EdgeCase>);

TEST(OptimizeArcs, SplitAtNinetyDegreesGivesTwoTriplesWithTheViaFeed) {
  PathObject path = Linear(OnCircle(7, 150));
  // Feeds run from 100 to 106, all different, so the feed of an emitted arc point tells which
  // input point it came from.
  for (std::size_t i = 0; i < path.points.size(); ++i) path.points[i].feed = 100.0 + i;
  path.points.back().SetComment(L"end");
  OptimizeSettings settings = Only(1);
  settings.arcBreak = 2;
  ASSERT_EQ(path.Optimize(settings), 0);
  // One linear start plus two triples. That equals the input count, so the size alone proves
  // nothing and the types below matter.
  ASSERT_EQ(path.points.size(), 7u);
  EXPECT_EQ(path.points[0].type, PathPoint::kLinear);
  const double viaFeed = 103.0;  // the run's middle point, index 3
  for (std::size_t i = 1; i < 7; ++i) {
    // Gives 2, 3, 4, 2, 3, 4 for the indices 1 to 6.
    EXPECT_EQ(path.points[i].type, 2 + static_cast<int>((i - 1) % 3)) << i;
    EXPECT_EQ(path.points[i].feed, viaFeed) << i;
    EXPECT_NEAR(path.points[i].position.norm(), 10.0, 1e-9) << i;
  }
  // The end of the first triple and the start of the second coincide, so the split leaves no gap.
  ExpectVectorNear(path.points[3].position, path.points[4].position, 1e-9);
  ExpectVectorNear(path.points[6].position, OnCircle(7, 150).back(), 1e-9);
  EXPECT_EQ(path.points[6].comment(), L"end");  // emitted points keep their other members

  PathObject whole = Linear(OnCircle(7, 150));
  ASSERT_EQ(whole.Optimize(Only(1)), 0);
  EXPECT_EQ(whole.points.size(), 4u);  // arcBreak 0: one triple over 150 degrees
}

// The angle from `from` to `to` counter-clockwise about the origin in XY, in [0, 2π).
double CounterClockwise(const Point3& from, const Point3& to) {
  // Each atan2 lies between -π and π, so the difference can be negative where the way crosses the
  // negative X axis. From 170 to -170 degrees it is -340, and a full turn more gives the true 20.
  const double turn = std::atan2(to.y(), to.x()) - std::atan2(from.y(), from.x());
  return turn < 0 ? turn + 2 * kPi : turn;
}

// A counter-clockwise circle of straight moves that runs past its start: every arc and move of
// the result still turns counter-clockwise (each step of a point to the next, arc middles
// included, is less than a half turn) and together they travel the whole way.
TEST(OptimizeArcs, ACirclePastItsStartKeepsItsDirection) {
  // One circle a little past its start, one just short of it, and one of nearly two turns.
  for (const double degrees : {371.0, 359.0, 700.0}) {
    SCOPED_TRACE(degrees);
    // Keeps the steps close to 6.87 degrees: 371 gives 55 points, 700 gives 102 points.
    const std::vector<Point3> circle = OnCircle(static_cast<int>(degrees / 6.87) + 1, degrees);
    PathObject path = Linear(circle);
    ASSERT_EQ(path.Optimize(Only(1)), 0);
    EXPECT_LT(path.points.size(), circle.size() / 4);
    double travel = 0;
    int arcs = 0;
    for (std::size_t i = 1; i < path.points.size(); ++i) {
      const double step = CounterClockwise(path.points[i - 1].position, path.points[i].position);
      // An arc start repeats the point before it. Rounding could turn that zero step into almost
      // 2π, so coinciding points are left out of the direction check and the sum.
      const bool same = (path.points[i].position - path.points[i - 1].position).norm() < 1e-9;
      if (!same) {
        // A small clockwise step reads as nearly 2π here, so anything from a half turn up means
        // the direction flipped.
        EXPECT_LT(step, kPi) << "point " << i << " turns clockwise";
        travel += step;
      }
      arcs += path.points[i].type == PathPoint::kArcStart ? 1 : 0;
    }
    // Catches an arc that drops a whole turn: its ends would still fit, but the sum would be 2π
    // short.
    EXPECT_NEAR(travel, degrees * kPi / 180.0, 1e-6);
    EXPECT_GE(arcs, static_cast<int>(degrees / 360.0));
  }
}

TEST(OptimizeSection, OnlyMarkedPointsAreThinnedButDuplicatesGoEverywhere) {
  PathObject path = Linear({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0},
                            {5, 0, 0}});
  // The mark is on x = 3 alone. One of the two points at x = 1 goes as a duplicate without a mark,
  // x = 3 is thinned, and the unmarked 2 and 4 stay although they lie on the same line.
  path.points[4].flags |= PathPoint::kFlagEditorMark;  // (3, 0, 0)
  OptimizeSettings settings;
  settings.sectionOnly = 1;
  ASSERT_EQ(path.Optimize(settings), 0);
  std::vector<double> xs;
  for (const PathPoint& p : path.points) xs.push_back(p.position.x());
  EXPECT_EQ(xs, (std::vector<double>{0, 1, 2, 4, 5}));
}

TEST(OptimizeRefusal, FewerThanFourPointsGiveOneUntouched) {
  PathObject path = Linear({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  // These points are collinear, so the middle one would be a candidate for removal; the count
  // alone makes the call refuse. Four points, as in the first table case, are enough.
  EXPECT_EQ(path.Optimize(OptimizeSettings{}), 1);
  EXPECT_EQ(path.points.size(), 3u);
}

// --- The tolerance is kept over passes ---------------------------------------------------

// Noisy random paths: rows of linear moves with small noise in position, orientation and
// feed, now and then a rapid, a statement or a step in Z. Each point's comment is its index.
PathObject NoisyPath(unsigned seed, int count) {
  // A fixed seed repeats the path, but the standard leaves the distributions' algorithms open, so
  // another standard library may give other points. Tests built on this need bounds, not exact
  // positions.
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> noise(-0.05, 0.05);
  std::uniform_int_distribution<int> die(0, 99);
  PathObject path;
  double x = 0, y = 0, z = 0;
  for (int i = 0; i < count; ++i) {
    // One roll settles the whole point: 0 and 1 a statement, 2 to 4 a rapid with a Z step of up to
    // 0.2, 5 to 7 a plain rapid, the rest linear. It also scales the Y noise, which is zero when
    // roll % 3 is 0, and picks a feed from 100 to 106.
    const int roll = die(random);
    PathPoint p;
    if (roll < 2) {
      p = Statement(8001);
    } else {
      if (roll < 5) z += noise(random) * 4;
      // Advances by 0.15 to 0.25, so X keeps growing and no two moves share an XY position.
      x += 0.2 + noise(random);
      y += noise(random) * (roll % 3);
      p = MakePoint(roll < 8 ? PathPoint::kRapid : PathPoint::kLinear,
                    {x, y, z + noise(random) * 0.4}, {noise(random) * 40, 0, 180}, 100 + roll % 7);
    }
    // Has to survive thinning, since the tolerance test reads it back to find which input points
    // were removed.
    p.SetComment(std::to_wstring(i));
    path.points.push_back(p);
  }
  return path;
}

double XYDistance(const Point3& a, const Point3& b, const Point3& p) {
  // Z is dropped, and the distance is taken to the foot of p on the line through a and b. The two
  // need different XY positions to define that line, which the growing X of NoisyPath provides.
  const qorm::math::LineABC line({a.x(), a.y()}, {b.x(), b.y()});
  const qorm::math::Point q(p.x(), p.y());
  return qorm::math::Point::Distance(q, line.Project(q));
}

TEST(OptimizeTolerance, EveryInputPointStaysWithinOfTheLineThatReplacedIt) {
  // Not passed to the settings, so the default tolerances of the XY and XYZ phases must stay
  // within this value.
  constexpr double kTolerance = 0.04;
  for (int phase : {2, 4}) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      // Kept unchanged, because the distances are measured from the original points. Errors that
      // add up over several passes would not show against an already thinned path.
      const PathObject input = NoisyPath(seed, 400);
      PathObject path = input;
      OptimizeSettings settings = Only(phase);
      // Calls the phase directly instead of through Optimize, so no other step changes the path.
      ASSERT_EQ(phase == 2 ? path.ThinXY(settings, L"", nullptr)
                           : path.ThinXYZ(settings, L"", nullptr),
                0);
      // Without a removed point the loops below would have nothing to measure.
      ASSERT_LT(path.points.size(), input.points.size()) << "seed " << seed;
      const PathPoint* previous = nullptr;
      int previousIndex = -1;
      for (const PathPoint& kept : path.points) {
        // Statements hold no real position. Skipping them leaves `previous` at the last motion
        // point.
        if (kept.type > 4) continue;
        const int index = std::stoi(kept.comment());
        if (previous) {
          // The gap between two kept indices is what was removed: with 12 and 16 kept, 13, 14 and
          // 15 are measured against the line from 12 to 16.
          for (int m = previousIndex + 1; m < index; ++m) {
            const PathPoint& q = input.points[static_cast<std::size_t>(m)];
            if (q.type > 4) continue;
            const Point3& a = previous->position;
            const Point3& b = kept.position;
            if (phase == 2) {
              // XYDistance ignores height, so the XY phase needs this separate check that a
              // removed point was level with the start of its line.
              EXPECT_LE(std::abs(q.position.z() - a.z()), kTolerance + 1e-6);
              EXPECT_LE(XYDistance(a, b, q.position), kTolerance + 1e-6)
                  << "seed " << seed << " point " << m;
            } else {
              EXPECT_LE(qorm::math::DistancePointToLine3(a, b, q.position), kTolerance + 1e-6)
                  << "seed " << seed << " point " << m;
            }
          }
        }
        previous = &kept;
        previousIndex = index;
      }
    }
  }
}

// --- Progress ----------------------------------------------------------------------------

// Records the texts and ranges; cancels from the `cancelAt`-th question on (0: never).
class RecordingProgress : public OptimizeProgress {
 public:
  explicit RecordingProgress(int cancelAt = 0) : cancelAt_(cancelAt) {}
  void SetText(const std::wstring& text) override { events.push_back(text); }
  // Goes into the same list as the texts, so a comparison also checks how texts and ranges
  // interleave.
  void SetRange(std::int64_t count) override { events.push_back(L"range " + std::to_wstring(count)); }
  void SetPos(std::int64_t) override {}
  // The left side counts the question before the right side reads the count. With cancelAt 150,
  // questions 1 to 149 give false and every later one true; with 0 both sides stay false.
  bool CancelAsked() override { return ++asked == cancelAt_ || (cancelAt_ > 0 && asked > cancelAt_); }

  std::vector<std::wstring> events;
  int asked = 0;

 private:
  int cancelAt_;
};

TEST(OptimizeProgress, PhaseAndPassTextsWithTheRanges) {
  PathObject path = Linear({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  OptimizeSettings settings;
  settings.enableArc = 1;
  RecordingProgress progress;
  ASSERT_EQ(path.Optimize(settings, &progress), 0);
  const std::wstring t = L"パスポイント最適化中...  Phase ";
  // Each range is the number of points its phase starts with: 4 until the XY phase leaves the two
  // ends, then 2.
  EXPECT_EQ(progress.events,
            (std::vector<std::wstring>{t + L"0/4", L"range 4", t + L"1/4", L"range 4",
                                       t + L"2/4", L"range 4", t + L"2/4 (Pass1)",
                                       t + L"2/4 (Pass2)", t + L"3/4", L"range 2", t + L"4/4",
                                       L"range 2"}));
}

TEST(OptimizeProgress, ACancelStopsAtOnceAndNoLaterPhaseRuns) {
  const PathObject input = NoisyPath(7, 200);
  RecordingProgress full;
  PathObject reference = input;
  // Never cancels, so it yields the complete list of events and the total number of questions. The
  // same input then takes the same course up to the cancel.
  ASSERT_EQ(reference.Optimize(OptimizeSettings{}, &full), 0);
  // Each value must be at most full.asked, or the cancel would not be reached. The last one
  // cancels at the final question, which must still give 1.
  for (int cancelAt : {1, 150, 199, 260, full.asked}) {
    PathObject path = input;
    RecordingProgress progress(cancelAt);
    EXPECT_EQ(path.Optimize(OptimizeSettings{}, &progress), 1) << cancelAt;
    // Equal counts mean the optimizer asked nothing more after the first yes.
    EXPECT_EQ(progress.asked, cancelAt);
    // No text after the cancel: the recorded texts are a prefix of the full run's.
    ASSERT_LE(progress.events.size(), full.events.size());
    // The three-iterator std::equal takes the second range to be at least as long, which the size
    // check before it ensures.
    EXPECT_TRUE(std::equal(progress.events.begin(), progress.events.end(), full.events.begin()))
        << cancelAt;
  }
}

}  // namespace
