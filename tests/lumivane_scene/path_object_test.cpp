#include "Lumivane/scene/path_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Lumivane/scene/arc_vertices.h"
#include "Lumivane/scene/orientation.h"
#include "libQorm/string/line_chunks.h"
#include "tests/lumivane_scene/scene_test_util.h"

namespace {

using lumivane::PathObject;
using lumivane::PathPoint;
using lumivane::ViewerSettings;
using qorm::math::Point3;

Eigen::Vector3d VertexAt(const std::vector<float>& v, std::size_t i) {
  return {v[3 * i], v[3 * i + 1], v[3 * i + 2]};
}

// --- Type letters ------------------------------------------------------------------------

TEST(PathPointTypeText, LettersOfEveryType) {
  const wchar_t* expected[] = {L"R", L"L", L"C1", L"C2", L"C3", L"L", L""};
  for (int type = 0; type <= 6; ++type) {
    PathPoint p;
    p.Clear();
    p.type = type;
    EXPECT_EQ(p.GetTypeText(), expected[type]) << type;
  }
  PathPoint p;
  p.type = -1;
  EXPECT_EQ(p.GetTypeText(), L"");
}

// --- Texts -------------------------------------------------------------------------------

TEST(PathPointTexts, CopiesKeepTheirOwnTexts) {
  PathPoint original;
  original.SetComment(L"start");
  original.SetVariable(L"P1");
  original.feed = 12.5;

  PathPoint copied(original);
  PathPoint assigned;
  assigned.SetComment(L"old");
  assigned = original;
  copied.SetComment(L"changed");
  assigned.SetVariable(L"P2");

  EXPECT_EQ(original.comment(), L"start");
  EXPECT_EQ(original.variable(), L"P1");
  EXPECT_EQ(copied.comment(), L"changed");
  EXPECT_EQ(copied.variable(), L"P1");
  EXPECT_EQ(copied.feed, 12.5);
  EXPECT_EQ(assigned.comment(), L"start");
  EXPECT_EQ(assigned.variable(), L"P2");

  // Points copied between paths keep their texts once the source list is gone.
  std::vector<PathPoint> target;
  {
    std::vector<PathPoint> source(3, original);
    target.assign(source.begin(), source.end());
  }
  EXPECT_EQ(target[2].comment(), L"start");

  // Emptying both texts, or Clear, leaves a point without texts that still copies.
  copied.SetComment(L"");
  copied.SetVariable(L"");
  const PathPoint again(copied);
  EXPECT_TRUE(again.comment().empty() && again.variable().empty());
  original.Clear();
  EXPECT_TRUE(original.comment().empty() && original.variable().empty());
  EXPECT_EQ(assigned.comment(), L"start");
}

// --- Bounds ------------------------------------------------------------------------------

struct BoundsCase {
  const char* name;
  std::vector<PathPoint> points;
  Eigen::Vector3d min, max;
};

const BoundsCase kBounds[] = {
    {"no_point_is_the_origin", {}, {0, 0, 0}, {0, 0, 0}},
    {"one_point_widened_by_50_on_x_and_y",
     {MakePoint(PathPoint::kLinear, {1, 2, 3})},
     {-50, -50, 0},
     {50, 50, 3}},
    {"flat_x_widened_by_the_z_extent",
     {MakePoint(PathPoint::kLinear, {0, 0, 0}), MakePoint(PathPoint::kLinear, {0, 5, 10})},
     {-10, 0, 0},
     {10, 5, 10}},
    {"statements_do_not_count",
     {MakePoint(PathPoint::kRapid, {0, 0, 0}), MakePoint(PathPoint::kArcEnd, {1, 1, 1}),
      MakePoint(PathPoint::kStatement, {100, 100, 100})},
     {0, 0, 0},
     {1, 1, 1}},
};

class PathBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(PathBounds, BoxOfTheMotionPoints) {
  PathObject path;
  path.points = GetParam().points;
  path.CalcBoundsBox();
  ExpectVectorNear(path.bounds.min, GetParam().min, 0);
  ExpectVectorNear(path.bounds.max, GetParam().max, 0);
}

INSTANTIATE_TEST_SUITE_P(PathObject, PathBounds, ::testing::ValuesIn(kBounds),
                         CaseName<BoundsCase>);

// --- Vertex array ------------------------------------------------------------------------

// A path L, quarter arc of radius 10 about the origin (C1, C2, C3), L.
PathObject QuarterArcPath() {
  PathObject path;
  const double h = 10 / std::sqrt(2.0);
  path.points = {
      MakePoint(PathPoint::kLinear, {20, 0, 0}),      MakePoint(PathPoint::kArcStart, {10, 0, 0}),
      MakePoint(PathPoint::kArcMiddle, {h, h, 0}),    MakePoint(PathPoint::kArcEnd, {0, 10, 0}),
      MakePoint(PathPoint::kStatement, {50, 50, 50}), MakePoint(PathPoint::kRapid, {0, 20, 0})};
  return path;
}

std::size_t VertexCount(PathObject path, double tolerance) {
  ViewerSettings settings;
  settings.Tolerance2DArc = tolerance;
  path.BuildVertexArray(settings);
  return path.vertices().size() / 3;
}

TEST(PathVertexArray, LinesAndDividedArcsInOrder) {
  PathObject path = QuarterArcPath();
  path.BuildVertexArray(ViewerSettings());
  const auto& v = path.vertices();
  ASSERT_EQ(v.size() % 3, 0u);
  const std::size_t n = v.size() / 3;
  ASSERT_GE(n, 5u);
  // The line point, the arc from C1 to C3, the rapid point; the statement adds nothing.
  ExpectVectorNear(VertexAt(v, 0), {20, 0, 0}, 0);
  ExpectVectorNear(VertexAt(v, 1), {10, 0, 0}, 1e-5);
  ExpectVectorNear(VertexAt(v, n - 2), {0, 10, 0}, 1e-5);
  ExpectVectorNear(VertexAt(v, n - 1), {0, 20, 0}, 0);
  // Every arc point lies on the circle; every chord stays within the tolerance.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    EXPECT_NEAR(VertexAt(v, i).norm(), 10.0, 1e-5);
    if (i + 2 < n) {
      const Eigen::Vector3d mid = (VertexAt(v, i) + VertexAt(v, i + 1)) / 2;
      EXPECT_LE(10.0 - mid.norm(), 0.01 + 1e-5);
    }
  }
  // A finer tolerance gives more points.
  EXPECT_GT(VertexCount(QuarterArcPath(), 0.001), n);
}

TEST(PathVertexArray, ArcStartAndMiddleAreRememberedAcrossArcs) {
  PathObject path;
  path.points = {MakePoint(PathPoint::kArcStart, {10, 0, 0}),
                 MakePoint(PathPoint::kArcMiddle, {0, 10, 0}),
                 MakePoint(PathPoint::kArcEnd, {-10, 0, 0}),
                 // A lone C3: the arc runs again from the remembered C1 through C2.
                 MakePoint(PathPoint::kArcEnd, {0, -10, 0})};
  path.BuildVertexArray(ViewerSettings());
  const auto& v = path.vertices();
  const std::size_t n = v.size() / 3;
  ASSERT_GT(n, 4u);
  ExpectVectorNear(VertexAt(v, n - 1), {0, -10, 0}, 1e-5);
  std::size_t starts = 0;
  for (std::size_t i = 0; i < n; ++i)
    starts += (VertexAt(v, i) - Eigen::Vector3d(10, 0, 0)).norm() < 1e-5;
  EXPECT_EQ(starts, 2u);
}

// A path's array is built on first use with the tolerance of its last BuildVertexArray, so
// it must equal an array built at once after every change and every new tolerance.
TEST(PathVertexArray, LateBuildEqualsAFreshBuild) {
  PathObject path = QuarterArcPath();
  ViewerSettings coarse;
  coarse.Tolerance2DArc = 0.5;
  path.BuildVertexArray(coarse);
  const std::size_t coarseCount = path.vertices().size();
  const auto expectFresh = [&path](const ViewerSettings& settings, const char* step) {
    PathObject fresh;
    fresh.points = path.points;
    fresh.BuildVertexArray(settings);
    EXPECT_EQ(path.vertices(), fresh.vertices()) << step;
  };
  expectFresh(coarse, "first build");

  ViewerSettings fine;
  fine.Tolerance2DArc = 0.001;
  path.BuildVertexArray(fine);
  expectFresh(fine, "new tolerance");
  EXPECT_GT(path.vertices().size(), coarseCount);

  path.Rotate(Point3(1, 2, 3), qorm::math::Size3(30, 0, 45), coarse);
  expectFresh(coarse, "rotate");

  // A copy built later keeps the tolerance of the path it was copied from.
  path.BuildVertexArray(fine);
  const PathObject copied = path;
  expectFresh(fine, "copy");
  EXPECT_EQ(copied.vertices(), path.vertices());
}

// A huge radius at a fine tolerance asked for up to a million chords per arc.
TEST(PathVertexArray, ArcChordsAreCapped) {
  const double r = 500000000.0;
  std::vector<float> xyz;
  const std::size_t added =
      lumivane::AppendArcVertices(Point3(r, 0, 0), Point3(0, r, 0), Point3(-r, 0, 0), 0.001, xyz);
  EXPECT_EQ(added, static_cast<std::size_t>(lumivane::kMaxDrawArcChords) + 1);
  ASSERT_EQ(xyz.size(), 3 * added);
  // Equal chords: every step turns by the same angle.
  const double step = std::atan2(xyz[4], xyz[3]);
  for (std::size_t i = 1; i < added; i += 997) {
    const double a0 = std::atan2(xyz[3 * i - 2], xyz[3 * i - 3]);
    const double a1 = std::atan2(xyz[3 * i + 1], xyz[3 * i]);
    EXPECT_NEAR(a1 - a0, step, 1e-6) << i;
  }

  // Past the detail limit an arc adds its middle and end points only.
  std::vector<float> full(30, 0.0f);
  EXPECT_EQ(lumivane::AppendArcVertices(Point3(10, 0, 0), Point3(0, 10, 0), Point3(-10, 0, 0),
                                        0.001, full, 10),
            2u);
  ASSERT_EQ(full.size(), 36u);
  EXPECT_NEAR(full[30], 0, 1e-5);
  EXPECT_NEAR(full[31], 10, 1e-5);
  EXPECT_NEAR(full[33], -10, 1e-5);
  EXPECT_NEAR(full[34], 0, 1e-5);
}

// The bound a polyline is sized by covers what each arc adds, whichever way it turns, at any
// tolerance, capped or past the detail limit; arcs that add nothing are bounded by nothing.
TEST(PathVertexArray, ArcBoundCoversTheVerticesAdded) {
  struct Case {
    const char* name;
    Point3 p1, p2, p3;
    double tolerance;
    std::size_t held, limit;
  };
  const double big = 500000000.0;
  const Case cases[] = {
      {"counter-clockwise", {10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, 0.001, 0, 1000000},
      {"clockwise", {-10, 0, 0}, {0, 10, 0}, {10, 0, 0}, 0.001, 0, 1000000},
      {"tilted plane", {10, 0, 0}, {0, 7, 7}, {-10, 0, 0}, 0.01, 0, 1000000},
      {"nearly full circle", {10, 0, 0}, {-10, 0.001, 0}, {10, -0.0001, 0}, 0.001, 0, 1000000},
      {"coarse tolerance", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 5.0, 0, 1000000},
      {"tolerance below 1e-6", {10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, 1e-9, 0, 1000000},
      {"capped", {big, 0, 0}, {0, big, 0}, {-big, 0, 0}, 0.001, 0, 1000000},
      {"past the detail limit", {10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, 0.001, 10, 10},
      {"on one line", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, 0.001, 0, 1000000},
  };
  for (const Case& c : cases) {
    std::vector<float> xyz(3 * c.held, 0.0f);
    const std::size_t added =
        lumivane::AppendArcVertices(c.p1, c.p2, c.p3, c.tolerance, xyz, c.limit);
    const std::size_t bound =
        lumivane::ArcVertexBound(c.p1, c.p2, c.p3, c.tolerance, c.held, c.limit);
    EXPECT_GE(bound, added) << c.name;
    EXPECT_EQ(bound == 0, added == 0) << c.name;
  }
}

// Tool changes start new paths: the paths of one read share one vertex budget, so many
// paths of huge arcs cost what one path may. A path built anew gives its share back first.
TEST(PathVertexArray, PathsOfOneReadShareOneVertexBudget) {
  const double r = 500000000.0;
  ViewerSettings fine;
  fine.Tolerance2DArc = 0.001;
  std::vector<PathObject> paths(3);
  for (PathObject& path : paths) {
    path.points = {MakePoint(PathPoint::kArcStart, {r, 0, 0}),
                   MakePoint(PathPoint::kArcMiddle, {0, r, 0}),
                   MakePoint(PathPoint::kArcEnd, {-r, 0, 0})};
    path.BuildVertexArray(fine);
  }
  const std::size_t full = static_cast<std::size_t>(lumivane::kMaxDrawArcChords) + 1;
  lumivane::ShareArcVertexBudget(paths, 0, full + full / 2);
  // The second path starts below the limit and is drawn whole; the third gets none of it.
  EXPECT_EQ(paths[0].vertices().size(), 3 * full);
  EXPECT_EQ(paths[1].vertices().size(), 3 * full);
  EXPECT_EQ(paths[2].vertices().size(), 3 * 2u);

  paths[0].BuildVertexArray(fine);
  EXPECT_EQ(paths[0].vertices().size(), 3 * full) << "rebuilt after giving back its share";
  paths[2].BuildVertexArray(fine);
  EXPECT_EQ(paths[2].vertices().size(), 3 * 2u);

  // Paths without a shared budget keep the limit of one path each.
  std::vector<PathObject> alone(paths.begin(), paths.end());
  for (PathObject& path : alone) path.ShareArcVertexBudget(nullptr);
  for (const PathObject& path : alone) EXPECT_EQ(path.vertices().size(), 3 * full);
}

TEST(PathVertexArray, ArcOnOneLineAddsNothing) {
  PathObject path;
  path.points = {MakePoint(PathPoint::kRapid, {1, 2, 3})};
  ASSERT_EQ(path.vertices().size(), 3u);
  path.points = {MakePoint(PathPoint::kArcStart, {0, 0, 0}),
                 MakePoint(PathPoint::kArcMiddle, {1, 1, 1}),
                 MakePoint(PathPoint::kArcEnd, {2, 2, 2})};
  path.BuildVertexArray(ViewerSettings());
  EXPECT_TRUE(path.vertices().empty());
}

// A path long enough for its polyline to be filled by two or three parts side by side: lines,
// arcs whose three points fall on either side of any cut, statements, a stretch of lines
// longer than a part (a part without arc points, after which a lone C3 runs from the arc
// points of the parts before it) and an arc on one line.
std::vector<PathPoint> LongMixedPath() {
  std::vector<PathPoint> points;
  const std::size_t count = 200000;
  points.reserve(count);
  for (std::size_t i = 0; points.size() < count; ++i) {
    const double x = static_cast<double>(i % 1000), y = static_cast<double>(i % 7);
    if (i >= 60000 && i < 140000) {
      points.push_back(MakePoint(PathPoint::kLinear, {x, y, 1}));
      continue;
    }
    switch (i % 11) {
      case 3:
        points.push_back(MakePoint(PathPoint::kArcStart, {x, y, 0}));
        break;
      case 4:
        points.push_back(MakePoint(PathPoint::kArcMiddle, {x + 1 + y, y + 1, 0}));
        break;
      case 5:
        points.push_back(MakePoint(PathPoint::kArcEnd, {x + 2, y, 0}));
        break;
      case 8:
        points.push_back(MakePoint(i % 3 == 0 ? PathPoint::kStatement : PathPoint::kRapid,
                                   {x, y, 5}));
        break;
      default:
        points.push_back(MakePoint(PathPoint::kLinear, {x, y, 0}));
        break;
    }
    if (i == 140000) points.push_back(MakePoint(PathPoint::kArcEnd, {-3, 4, 0}));
    if (i == 150000) {
      points.push_back(MakePoint(PathPoint::kArcStart, {0, 0, 0}));
      points.push_back(MakePoint(PathPoint::kArcMiddle, {1, 1, 1}));
      points.push_back(MakePoint(PathPoint::kArcEnd, {2, 2, 2}));
    }
  }
  return points;
}

// On one thread the polyline is filled point by point; on several, by parts side by side, which
// must give the same floats in the same order, also where the vertex budget runs out part way
// (then the arcs after that point depend on all vertices before them).
TEST(PathVertexArray, PartsSideBySideGiveTheOneByOneArray) {
  struct Case {
    const char* name;
    std::size_t budget;  // 0: no shared budget
  };
  const Case cases[] = {{"no budget", 0}, {"budget runs out part way", 150000}};
  ViewerSettings coarse;
  coarse.Tolerance2DArc = 0.5;
  const qorm::string::LineChunking before = qorm::string::DefaultLineChunking();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PathObject> paths(1);
    paths[0].points = LongMixedPath();
    if (c.budget > 0) lumivane::ShareArcVertexBudget(paths, 0, c.budget);
    qorm::string::SetDefaultLineChunking({1, 0, qorm::string::LineChunking::kDefaultBytes});
    paths[0].BuildVertexArray(coarse);
    const std::vector<float> oneByOne = paths[0].vertices();
    for (const unsigned threads : {2U, 3U}) {
      SCOPED_TRACE(threads);
      qorm::string::SetDefaultLineChunking(
          {threads, 0, qorm::string::LineChunking::kDefaultBytes});
      paths[0].BuildVertexArray(coarse);
      EXPECT_TRUE(paths[0].vertices() == oneByOne);
    }
  }
  qorm::string::SetDefaultLineChunking(before);
}

TEST(PathVertexArray, ToleranceBelowTheFloorIsRaisedToIt) {
  const std::size_t floor = VertexCount(QuarterArcPath(), 0.001);
  EXPECT_EQ(VertexCount(QuarterArcPath(), 0.0), floor);
  EXPECT_EQ(VertexCount(QuarterArcPath(), -1.0), floor);
  EXPECT_EQ(VertexCount(QuarterArcPath(), 1e-9), floor);
  EXPECT_EQ(VertexCount(QuarterArcPath(), std::numeric_limits<double>::quiet_NaN()), floor);
}

// --- Rotation ----------------------------------------------------------------------------

struct RotateCase {
  const char* name;
  Point3 centre;
  Eigen::Vector3d angles;  // degrees about x, y, z
};

const RotateCase kRotations[] = {
    {"about_z_alone", {1, 0, 0}, {0, 0, 30}},
    {"about_x", {0, 0, 0}, {10, 0, 0}},
    {"about_all_three_off_centre", {5, -3, 2}, {10, -20, 45}},
};

class PathRotate : public ::testing::TestWithParam<RotateCase> {};

TEST_P(PathRotate, PositionsAndToolVectorsTurnAlike) {
  const auto& c = GetParam();
  PathObject path;
  path.points = {MakePoint(PathPoint::kLinear, {11, 0, 5}, {20, 10, 5}),
                 MakePoint(PathPoint::kLinear, {12, 3, 5}, {-30, 40, -60})};
  const PathObject before = path;
  path.Rotate(c.centre, qorm::math::Size3(c.angles.x(), c.angles.y(), c.angles.z()),
              ViewerSettings());
  // About y first, then x, then z.
  const Eigen::Matrix3d r = MatrixZ(c.angles.z()) * MatrixX(c.angles.x()) * MatrixY(c.angles.y());
  const bool aboutZOnly = c.angles.x() == 0 && c.angles.y() == 0;
  for (std::size_t i = 0; i < path.points.size(); ++i) {
    const PathPoint& old = before.points[i];
    const PathPoint& now = path.points[i];
    ExpectVectorNear(now.position, c.centre + r * (old.position - c.centre), 1e-9);
    ExpectVectorNear(lumivane::EulerXYZToToolVector(now.angles),
                     r * lumivane::EulerXYZToToolVector(old.angles), 1e-9);
    // A turn about Z alone keeps the spin about the tool axis by adding to rz.
    if (aboutZOnly) {
      EXPECT_DOUBLE_EQ(now.angles.z(), old.angles.z() + c.angles.z());
    }
  }
  EXPECT_EQ(path.vertices().size(), 6u);
  EXPECT_LE(path.bounds.min.x(), path.points[0].position.x());
}

INSTANTIATE_TEST_SUITE_P(PathObject, PathRotate, ::testing::ValuesIn(kRotations),
                         CaseName<RotateCase>);

// --- Repairing unusable orientations -----------------------------------------------------

constexpr int kBad = PathPoint::kUnusableOrientation;

struct FixCase {
  const char* name;
  int mode;
  std::vector<PathPoint> points;
  std::vector<Eigen::Vector3d> expected;
};

const FixCase kFix[] = {
    {"mode_0_zero",
     0,
     {MakePoint(1, {0, 0, 0}, {10, 20, 30}), MakePoint(1, {1, 0, 0}, {1, 1, 1}, 0, kBad),
      MakePoint(1, {2, 0, 0}, {30, 40, 50})},
     {{10, 20, 30}, {0, 0, 0}, {30, 40, 50}}},
    {"mode_1_previous",
     1,
     {MakePoint(1, {0, 0, 0}, {10, 20, 30}), MakePoint(1, {1, 0, 0}, {1, 1, 1}, 0, kBad),
      MakePoint(1, {2, 0, 0}, {30, 40, 50})},
     {{10, 20, 30}, {10, 20, 30}, {30, 40, 50}}},
    {"mode_1_first_point_zero",
     1,
     {MakePoint(1, {0, 0, 0}, {1, 1, 1}, 0, kBad), MakePoint(1, {2, 0, 0}, {30, 40, 50})},
     {{0, 0, 0}, {30, 40, 50}}},
    {"mode_2_by_distance",
     2,
     {MakePoint(1, {0, 0, 0}, {10, 20, 30}), MakePoint(1, {1, 0, 0}, {1, 1, 1}, 0, kBad),
      MakePoint(1, {4, 0, 0}, {50, 60, 70})},
     {{10, 20, 30}, {20, 30, 40}, {50, 60, 70}}},
    {"mode_2_last_point_previous",
     2,
     {MakePoint(1, {0, 0, 0}, {10, 20, 30}), MakePoint(1, {1, 0, 0}, {1, 1, 1}, 0, kBad)},
     {{10, 20, 30}, {10, 20, 30}}},
    {"mode_2_first_point_zero",
     2,
     {MakePoint(1, {0, 0, 0}, {1, 1, 1}, 0, kBad), MakePoint(1, {2, 0, 0}, {30, 40, 50})},
     {{0, 0, 0}, {30, 40, 50}}},
    // The first of two marked points copies its predecessor; the second then interpolates
    // between that repaired point and its unmarked successor.
    {"mode_2_run_of_two_marked",
     2,
     {MakePoint(1, {0, 0, 0}, {0, 0, 10}), MakePoint(1, {1, 0, 0}, {5, 5, 5}, 0, kBad),
      MakePoint(1, {2, 0, 0}, {5, 5, 5}, 0, kBad), MakePoint(1, {3, 0, 0}, {0, 0, 40})},
     {{0, 0, 10}, {0, 0, 10}, {0, 0, 25}, {0, 0, 40}}},
    {"mode_2_next_repaired_counts",
     2,
     {MakePoint(1, {0, 0, 0}, {0, 0, 10}), MakePoint(1, {1, 0, 0}, {5, 5, 5}, 0, kBad),
      MakePoint(1, {2, 0, 0}, {0, 0, 30}, 0, PathPoint::kRepairedOrientation)},
     {{0, 0, 10}, {0, 0, 20}, {0, 0, 30}}},
    {"mode_2_interpolates_across_180_the_short_way",
     2,
     {MakePoint(1, {0, 0, 0}, {170, -175, 10}), MakePoint(1, {1, 0, 0}, {0, 0, 0}, 0, kBad),
      MakePoint(1, {2, 0, 0}, {-170, 175, 20})},
     {{170, -175, 10}, {180, -180, 15}, {-170, 175, 20}}},
    {"mode_2_coinciding_neighbours_take_the_middle",
     2,
     {MakePoint(1, {0, 0, 0}, {10, 20, 30}), MakePoint(1, {5, 0, 0}, {1, 1, 1}, 0, kBad),
      MakePoint(1, {0, 0, 0}, {30, 40, 50})},
     {{10, 20, 30}, {20, 30, 40}, {30, 40, 50}}},
    {"unknown_mode_keeps_the_angles",
     7,
     {MakePoint(1, {0, 0, 0}, {10, 20, 30}), MakePoint(1, {1, 0, 0}, {1, 2, 3}, 0, kBad)},
     {{10, 20, 30}, {1, 2, 3}}},
};

class FixErrorAngles : public ::testing::TestWithParam<FixCase> {};

TEST_P(FixErrorAngles, RepairsMarkedPointsInOrder) {
  const auto& c = GetParam();
  for (bool keepMark : {false, true}) {
    PathObject path;
    path.points = c.points;
    EXPECT_EQ(path.FixErrorAngles(c.mode, keepMark), 0);
    ASSERT_EQ(path.points.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      ExpectVectorNear(path.points[i].angles, c.expected[i], 1e-9);
      const int mark = c.points[i].errorMark;
      const int expectedMark =
          mark == kBad ? (keepMark ? PathPoint::kRepairedOrientation : 0) : mark;
      EXPECT_EQ(path.points[i].errorMark, expectedMark) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PathObject, FixErrorAngles, ::testing::ValuesIn(kFix), CaseName<FixCase>);

}  // namespace
