// The walks from scene objects to vertex-array runs: path moves and their styling, tool
// vectors, shape entities with arrow heads and text, chains, and the marker table.
#include "Lumivane/doc/scene_walks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Lumivane/doc/viewer_profile.h"
#include "tests/lumivane_scene/scene_test_util.h"

namespace lumivane {
namespace {

using qorm::math::Point3;

constexpr double kPi = 3.14159265358979323846;

// The type codes in these tests are 0 for a rapid move, 1 for a linear move, 2 for an arc's start,
// 3 for its middle, 4 for its end and 5 for a statement, which has a position here but makes no
// move.
PathPoint Pt(int type, double x, double y, double z, bool disabled = false) {
  PathPoint p = ::MakePoint(type, Point3(x, y, z));
  if (disabled) p.flags |= PathPoint::kFlagSlash;
  return p;
}

// A vertex rounded to 1e-4, as "(x,y,z)".
std::string Vertex(const float* v) {
  double r[3];
  for (int i = 0; i < 3; ++i) {
    r[i] = std::round(v[i] * 1e4) / 1e4;
    // Negative zero compares equal to 0.0, so the assignment drops its sign. A value such as
    // -0.00001 rounds to it.
    if (r[i] == 0.0) r[i] = 0.0;  // no "-0"
  }
  char text[64];
  std::snprintf(text, sizeof text, "(%g,%g,%g)", r[0], r[1], r[2]);
  return text;
}

// Settings are compared in a fixed order, so if two of them held the same colour the earlier name
// would be given. A colour that matches none is printed as hex without its alpha.
std::string ColourName(const Rgba& c, const UserDefaultSettings& s) {
  if (c == ColourFromSetting(s.ColorPath)) return "path";
  if (c == ColourFromSetting(s.ColorArcPath)) return "arc";
  if (c == ColourFromSetting(s.ColorRapidPath)) return "rapid";
  if (c == kDisabledColour) return "grey";
  char text[32];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c[0], c[1], c[2]);
  return text;
}

// One line per segment or strip in run order: "colour dashed|solid line (a)-(b)" or
// "colour ... strip (first)..(last) n".
std::vector<std::string> Describe(const DrawRuns& runs, const UserDefaultSettings& s) {
  // Runs of other primitives, such as points, add no line, and neither does a run without
  // vertices. A strip shows only its two ends, so what lies between them needs a check of its own.
  std::vector<std::string> out;
  for (const DrawRun& run : runs.runs) {
    const std::string style = ColourName(run.style.colour, s) +
                              (run.style.stipplePattern == 0xFFFF ? " solid " : " dashed ");
    if (run.primitive == DrawPrimitive::kLines) {
      for (std::size_t i = 0; i + 1 < run.VertexCount(); i += 2)
        out.push_back(style + "line " + Vertex(&run.xyz[i * 3]) + "-" +
                      Vertex(&run.xyz[i * 3 + 3]));
    } else if (run.primitive == DrawPrimitive::kLineStrips) {
      for (std::size_t k = 0; k < run.firsts.size(); ++k) {
        // firsts and counts are in vertices while xyz holds three floats per vertex, hence the
        // factor 3 below. A strip with first 4 and count 3 ends at vertex 6, whose floats start at
        // xyz[18].
        const std::size_t first = run.firsts[k];
        const std::size_t last = first + run.counts[k] - 1;
        out.push_back(style + "strip " + Vertex(&run.xyz[first * 3]) + ".." +
                      Vertex(&run.xyz[last * 3]));
      }
    }
  }
  return out;
}

// One path and the moves expected from it. The two walks share the points but draw different
// moves, so a point that one walk skips can still be the start of the next move in the other.
struct FeedCase {
  const char* name;
  std::vector<PathPoint> points;
  std::vector<std::string> feed;   // what the feed walk draws
  std::vector<std::string> rapid;  // what the rapid walk draws
};

// In the first case the rapid to (1,1,0) starts at (1,0,0), although the statement at (9,9,9)
// stands between them. In the rapid_after_feed case the feed walk does not draw the rapid, yet its
// next line starts at the rapid's end (1,1,0).
const FeedCase kFeedCases[] = {
    {"statements_never_draw_nor_become_previous",
     {Pt(1, 0, 0, 0), Pt(5, 5, 5, 5), Pt(1, 1, 0, 0), Pt(5, 9, 9, 9), Pt(0, 1, 1, 0)},
     {"path solid line (0,0,0)-(1,0,0)"},
     {"rapid dashed line (1,0,0)-(1,1,0)"}},
    {"arc_end_without_middle_uses_the_origin",
     {Pt(1, 1, 0, 0), Pt(4, 0, 1, 0)},
     {"arc solid strip (1,0,0)..(0,1,0)"},
     {}},
    {"first_arc_end_draws_nothing",
     {Pt(4, 3, 0, 0), Pt(1, 4, 0, 0)},
     {"path solid line (3,0,0)-(4,0,0)"},
     {}},
    {"rapid_after_feed_only_becomes_previous",
     {Pt(1, 0, 0, 0), Pt(1, 1, 0, 0), Pt(0, 1, 1, 0), Pt(1, 2, 1, 0)},
     {"path solid line (0,0,0)-(1,0,0)", "path solid line (1,1,0)-(2,1,0)"},
     {"rapid dashed line (1,0,0)-(1,1,0)"}},
    // The first drawing point disabled: only its own move is grey, the enabled ones after it
    // take the path colour again.
    {"disabled_first_point_restyles_the_next",
     {Pt(0, 0, 0, 0), Pt(1, 1, 0, 0, true), Pt(1, 2, 0, 0), Pt(1, 3, 0, 0)},
     {"grey dashed line (0,0,0)-(1,0,0)", "path solid line (1,0,0)-(2,0,0)",
      "path solid line (2,0,0)-(3,0,0)"},
     {}},
    // A disabled point inside a run of linear points draws grey.
    {"disabled_middle_point_draws_grey",
     {Pt(1, 0, 0, 0), Pt(1, 1, 0, 0), Pt(1, 2, 0, 0, true), Pt(1, 3, 0, 0)},
     {"path solid line (0,0,0)-(1,0,0)", "path solid line (2,0,0)-(3,0,0)",
      "grey dashed line (1,0,0)-(2,0,0)"},
     {}},
    {"arc_through_its_middle_then_line",
     {Pt(1, 1, 0, 0), Pt(2, 1, 0, 0), Pt(3, 0, 1, 0), Pt(4, -1, 0, 0), Pt(1, -2, 0, 0)},
     {"path solid line (1,0,0)-(1,0,0)", "path solid line (-1,0,0)-(-2,0,0)",
      "arc solid strip (1,0,0)..(-1,0,0)"},
     {}},
    {"disabled_rapid_is_grey",
     {Pt(0, 0, 0, 0), Pt(0, 0, 0, 1, true), Pt(0, 0, 0, 2)},
     {},
     {"grey dashed line (0,0,0)-(0,0,1)", "rapid dashed line (0,0,1)-(0,0,2)"}},
};

class PathWalk : public ::testing::TestWithParam<FeedCase> {};

// Runs both walks over the same path, each into its own DrawRuns so that the results can be
// compared apart.
TEST_P(PathWalk, FeedAndRapidMoves) {
  const FeedCase& c = GetParam();
  const UserDefaultSettings settings;
  PathObject path;
  path.points = c.points;
  DrawRuns feed;
  WalkFeedMoves(path, true, 10002, settings, ArcDivision{}, feed);
  std::vector<std::string> drawn = Describe(feed, settings);
  // Feed moves are compared by number and membership, not by order, since a move may land in a run
  // other than its neighbours'. In disabled_middle_point_draws_grey the grey move is second along
  // the path but listed last. Rapid moves below must match in order.
  EXPECT_EQ(drawn.size(), c.feed.size());
  for (const std::string& expected : c.feed)
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), expected), drawn.end()) << expected;
  for (const DrawRun& run : feed.runs) EXPECT_EQ(run.name, 10002);
  DrawRuns rapid;
  WalkRapidMoves(path, true, 10001, settings, rapid);
  EXPECT_EQ(Describe(rapid, settings), c.rapid);
}

// GoogleTest accepts only distinct names made of letters, digits and underscores from a name
// generator, which new cases must respect.
INSTANTIATE_TEST_SUITE_P(Walks, PathWalk, ::testing::ValuesIn(kFeedCases), CaseName<FeedCase>);

// Covers what the case table cannot show: the vertices inside an arc strip, the empty named runs
// of a hidden path and the limit on arc vertices.
TEST(PathWalkRules, ArcStripPassesItsMiddleAndHiddenPathKeepsOnlyItsName) {
  const UserDefaultSettings settings;
  PathObject path;
  path.points = {Pt(1, 1, 0, 0), Pt(4, 0, 1, 0)};
  DrawRuns runs;
  WalkFeedMoves(path, true, 10001, settings, ArcDivision{}, runs);
  ASSERT_EQ(runs.runs.size(), 1u);
  const DrawRun& arc = runs.runs[0];
  ASSERT_EQ(arc.counts.size(), 1u);
  EXPECT_GT(arc.counts[0], 10);
  // The arc through (1,0,0), (0,0,0) and (0,1,0) passes the origin.
  double nearest = 1e9;
  for (std::size_t i = 0; i < arc.VertexCount(); ++i)
    nearest = std::min<double>(nearest, std::hypot(arc.xyz[i * 3], arc.xyz[i * 3 + 1]));
  // The arc is half a circle about (0.5,0.5) with radius 0.707. A straight chord from (1,0,0) to
  // (0,1,0) would come no nearer to the origin than 0.707, so 0.02 proves the bend; it also leaves
  // room for an origin that falls between two vertices.
  EXPECT_LT(nearest, 0.02);

  // A hidden path: its name, no vertex.
  DrawRuns hidden;
  // Both walks append to the same DrawRuns, so the feed run comes first and the rapid run second.
  WalkFeedMoves(path, false, 10007, settings, ArcDivision{}, hidden);
  WalkRapidMoves(path, false, 10008, settings, hidden);
  ASSERT_EQ(hidden.runs.size(), 2u);
  EXPECT_EQ(hidden.runs[0].name, 10007);
  EXPECT_EQ(hidden.runs[1].name, 10008);
  EXPECT_EQ(hidden.VertexCount(), 0u);

  // Once a path's arcs reached the vertex limit, each further arc gives its start, middle and
  // end only.
  ArcDivision capped;
  // With a limit of 1 the first arc is still divided in full, because no arc vertices have been
  // counted before it. It uses up the limit, so the second arc, from (-1,0,0) through (0,-1,0) to
  // (1,0,0), is cut to three vertices.
  capped.pathVertexLimit = 1;
  path.points = {Pt(1, 1, 0, 0), Pt(3, 0, 1, 0), Pt(4, -1, 0, 0), Pt(3, 0, -1, 0), Pt(4, 1, 0, 0)};
  DrawRuns limited;
  WalkFeedMoves(path, true, 10001, settings, capped, limited);
  ASSERT_EQ(limited.runs.size(), 1u);
  EXPECT_GT(limited.runs[0].counts[0], 3);
  EXPECT_EQ(limited.runs[0].counts[1], 3);
}

// --- Tool vectors --------------------------------------------------------------------------

struct VectorCase {
  // i, j and k are angles in degrees about x, y and z; direction is the unit vector that the
  // upright axis (0,0,1) should be turned into.
  const char* name;
  double i, j, k;
  Eigen::Vector3d direction;
};

// In x_then_y the y turn acts on the axis first and lays it along x, where the x turn no longer
// moves it. A z angle alone cannot tilt an upright axis, and the 37 degrees in the last case do
// not move one that points straight down.
const VectorCase kVectorCases[] = {
    {"upright", 0, 0, 0, {0, 0, 1}},
    {"about_x_90", 90, 0, 0, {0, -1, 0}},
    {"about_y_90", 0, 90, 0, {1, 0, 0}},
    {"about_z_only_spins", 0, 0, 90, {0, 0, 1}},
    // X then Y: Rx(90)·Ry(90)·z = (1, 0, 0); the other order would give (0, −1, 0).
    {"x_then_y", 90, 90, 0, {1, 0, 0}},
    {"y_180_points_down", 0, 180, 37, {0, 0, -1}},
};

class ToolVectorEnds : public ::testing::TestWithParam<VectorCase> {};

TEST_P(ToolVectorEnds, RotatedByXThenYThenZ) {
  const VectorCase& c = GetParam();
  // The point lies away from the origin so that the end must include its position. With length 2,
  // upright ends at (1,2,5) and about_y_90 at (3,2,3).
  PathPoint p = Pt(1, 1, 2, 3);
  p.angles = Eigen::Vector3d(c.i, c.j, c.k);
  const Point3 end = ToolVectorEnd(p, 2.0);
  EXPECT_LT((end - (p.position + 2.0 * c.direction)).norm(), 1e-9) << end.transpose();
}

INSTANTIATE_TEST_SUITE_P(Walks, ToolVectorEnds, ::testing::ValuesIn(kVectorCases),
                         CaseName<VectorCase>);

TEST(ToolVectorWalk, LengthBySizeAndColoursByMarkAndFlag) {
  qorm::math::BoundsBox box;
  box.min = Point3(0, 0, 0);
  box.max = Point3(12, 6, 12);  // dx + dy + dz = 30
  // For a sum of 30 these lengths are 1/120, 1/60 and 1/30 of it. Size 9 is not one of the three
  // and gets the length of size 1.
  EXPECT_DOUBLE_EQ(ToolVectorLength(box, 0), 0.25);
  EXPECT_DOUBLE_EQ(ToolVectorLength(box, 1), 0.5);
  EXPECT_DOUBLE_EQ(ToolVectorLength(box, 2), 1.0);
  EXPECT_DOUBLE_EQ(ToolVectorLength(box, 9), 0.5);

  UserDefaultSettings settings;
  settings.VectorMarkerSize = 2;
  PathObject path;
  path.bounds = box;
  path.points = {Pt(1, 0, 0, 0), Pt(5, 1, 1, 1), Pt(1, 1, 0, 0), Pt(1, 2, 0, 0, true)};
  // Index 2 is the linear point at (1,0,0), since the statement takes index 1.
  path.points[2].errorMark = PathPoint::kUnusableOrientation;
  DrawRuns runs;
  WalkToolVectors(path, settings, runs);
  EXPECT_EQ(runs.VertexCount(), 6u) << "a statement has no vector";
  std::vector<Rgba> colours;
  // The three vectors differ in colour, so each has a run of its own with just two vertices. Size
  // 2 makes them 1.0 long, and as the points are upright the whole length shows in z, floats 2 and
  // 5 of the run.
  for (const DrawRun& run : runs.runs) {
    ASSERT_EQ(run.VertexCount(), 2u);
    EXPECT_FLOAT_EQ(run.xyz[5] - run.xyz[2], 1.0f);
    colours.push_back(run.style.colour);
  }
  EXPECT_EQ(colours,
            (std::vector<Rgba>{ColourFromSetting(settings.ColorVectorMarker),
                               ColourFromSetting(settings.ColorVectorMarkerErr), kDisabledColour}));
}

// --- Marker --------------------------------------------------------------------------------

TEST(MarkerTable, SizesZeroToSix) {
  struct Row {
    int size;
    MarkerShape::Kind kind;
    int sides;
    double length, radius;
  };
  using K = MarkerShape::Kind;
  // All lengths are for a second argument of 1000, so size 0 gives a hundredth of it and size 4 a
  // tenth. Cones have a radius of half their length, while the stick and the arrow are far
  // thinner. Sizes 7 and -1 lie outside the table and get the cone of size 2.
  const Row rows[] = {
      {0, K::kCone, 24, 10, 5},
      {1, K::kCone, 24, 15, 7.5},
      {2, K::kCone, 24, 20, 10},
      {3, K::kCone, 24, 60, 30},
      {4, K::kCone, 24, 100, 50},
      {5, K::kStick, 24, 100, 100.0 / 88},
      {6, K::kArrow, 12, 100, 100.0 / 30},
      {7, K::kCone, 24, 20, 10},
      {-1, K::kCone, 24, 20, 10},
  };
  for (const Row& row : rows) {
    const MarkerShape m = MarkerFor(row.size, 1000.0);
    EXPECT_EQ(m.kind, row.kind) << row.size;
    EXPECT_EQ(m.sides, row.sides) << row.size;
    EXPECT_DOUBLE_EQ(m.length, row.length) << row.size;
    EXPECT_DOUBLE_EQ(m.radius, row.radius) << row.size;
  }
}

// --- Shapes --------------------------------------------------------------------------------

// The strips of three vertices (arrow heads) as their middle vertex, the tip.
std::vector<Eigen::Vector3f> ArrowTips(const DrawRuns& runs) {
  // Heads are told apart by their vertex count alone. This works while the entity's own strips
  // have another count, as a plain line or a finely divided arc does.
  std::vector<Eigen::Vector3f> tips;
  for (const DrawRun& run : runs.runs) {
    for (std::size_t k = 0; k < run.counts.size(); ++k) {
      if (run.counts[k] != 3) continue;
      const float* v = &run.xyz[(run.firsts[k] + 1) * 3];
      tips.emplace_back(v[0], v[1], v[2]);
    }
  }
  return tips;
}

// The first wing of the arrow whose tip is `tip`.
Eigen::Vector3f WingOf(const DrawRuns& runs, const Eigen::Vector3f& tip) {
  // An arrow strip runs wing, tip, wing, so the tip is floats 3 to 5 and the first wing floats 0
  // to 2. The tip is matched within a tolerance because arc ends are computed.
  for (const DrawRun& run : runs.runs) {
    for (std::size_t k = 0; k < run.counts.size(); ++k) {
      const float* v = &run.xyz[run.firsts[k] * 3];
      if (run.counts[k] == 3 && (Eigen::Vector3f(v[3], v[4], v[5]) - tip).norm() < 1e-4f)
        return {v[0], v[1], v[2]};
    }
  }
  // A point far from the shapes tells the caller that no head has this tip.
  return {1e9f, 1e9f, 1e9f};
}

// Walks a line and a quarter arc in each arrow mode. Mode 1 draws no head, 2 one at the end, 3 one
// at the start and 4 both.
TEST(ShapeWalk, ArrowModesOnALineAndOnAnArc) {
  ShapeWalkParameters parameters;
  parameters.arrowLength = 2.5;
  parameters.arrowHalfAngle = 15 * kPi / 180;
  const Eigen::Vector3f lineStart(0, 0, 5), lineEnd(10, 0, 5);
  const Eigen::Vector3f arcStart(10, 0, 2), arcEnd(0, 10, 2);
  for (int mode : {1, 2, 3, 4}) {
    ShapeLine line(Point3(0, 0, 5), Point3(10, 0, 5));
    line.arrow = mode;
    DrawRuns lineRuns;
    WalkShapeEntity(line, ShapeEntityStyle(line), parameters, lineRuns);
    ShapeArc arc;
    arc.centre = Point3(0, 0, 2);
    arc.radius = 10;
    // Angles are in radians, so the arc runs counter-clockwise from (10,0,2) to (0,10,2).
    arc.startAngle = 0;
    arc.endAngle = kPi / 2;
    arc.arrow = mode;
    DrawRuns arcRuns;
    WalkShapeEntity(arc, ShapeEntityStyle(arc), parameters, arcRuns);

    const bool atEnd = mode == 2 || mode == 4;
    const bool atStart = mode == 3 || mode == 4;
    const std::vector<Eigen::Vector3f> lineTips = ArrowTips(lineRuns);
    const std::vector<Eigen::Vector3f> arcTips = ArrowTips(arcRuns);
    ASSERT_EQ(lineTips.size(), (atEnd ? 1u : 0u) + (atStart ? 1u : 0u)) << "mode " << mode;
    ASSERT_EQ(arcTips.size(), lineTips.size()) << "mode " << mode;
    // The end's head is emitted before the start's, so in mode 4 the end is tip 0 and the start
    // tip 1, while in mode 3 the start is tip 0. n moves on only when an end head was checked.
    std::size_t n = 0;
    if (atEnd) {
      EXPECT_LT((lineTips[n] - lineEnd).norm(), 1e-5f);
      EXPECT_LT((arcTips[n] - arcEnd).norm(), 1e-4f);
      // The wings lie behind the tip, at the tip's z.
      const Eigen::Vector3f lineWing = WingOf(lineRuns, lineEnd);
      // The wing lies 2.5·cos 15° = 2.415 back along the line, at x = 7.585.
      EXPECT_NEAR(lineWing.x(), 10 - 2.5 * std::cos(15 * kPi / 180), 1e-4);
      EXPECT_FLOAT_EQ(lineWing.z(), 5.0f);
      const Eigen::Vector3f arcWing = WingOf(arcRuns, arcEnd);
      // A counter-clockwise arc reaches (0,10) moving towards negative x, so wings behind the tip
      // have positive x.
      EXPECT_GT(arcWing.x(), 1.0f) << "behind the end of a counter-clockwise arc";
      EXPECT_FLOAT_EQ(arcWing.z(), 2.0f);
      ++n;
    }
    if (atStart) {
      EXPECT_LT((lineTips[n] - lineStart).norm(), 1e-5f);
      EXPECT_LT((arcTips[n] - arcStart).norm(), 1e-4f);
      EXPECT_NEAR(WingOf(lineRuns, lineStart).x(), 2.5 * std::cos(15 * kPi / 180), 1e-4);
      // The arc leaves (10,0) towards positive y. The head there points backwards, so its wings
      // lie on the arc's side, at positive y.
      EXPECT_GT(WingOf(arcRuns, arcStart).y(), 1.0f) << "beyond the start, against the travel";
    }
  }
}

TEST(ShapeWalk, StylesNamesTextAndColourIndexOutsideTheTable) {
  ShapeObject shape;
  ShapeLine line(Point3(0, 0, 0), Point3(1, 0, 0));
  // The colour index lies outside the table on purpose, and line type 3 must show up as both a
  // stipple factor and a pattern.
  line.colour = 20;
  line.lineType = 3;
  line.pickId = 50001;
  ShapePoint point(2, 2, 2);
  point.colour = 2;
  point.pickId = 50002;
  ShapeText text;
  text.position = Point3(5, 5, 7);
  text.height = 10;
  text.width = 8;
  text.spacing = 2;
  text.text = L"AB";
  text.pickId = 50003;
  shape.entities = {line, point, text};
  DrawRuns runs;
  WalkShapeObject(shape, ShapeWalkParameters{}, runs);

  // The line and the point take one run each, in entity order; the text takes at least one more.
  ASSERT_GE(runs.runs.size(), 3u);
  EXPECT_EQ(runs.runs[0].name, 50001);
  EXPECT_EQ(runs.runs[0].style.colour, (Rgba{255, 255, 255, 255})) << "index 20 draws white";
  EXPECT_EQ(runs.runs[0].style.stippleFactor, 3);
  EXPECT_EQ(runs.runs[0].style.stipplePattern, 0xAAAA);
  EXPECT_EQ(runs.runs[1].name, 50002);
  EXPECT_EQ(runs.runs[1].primitive, DrawPrimitive::kPoints);
  EXPECT_EQ(runs.runs[1].style.colour, (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(runs.runs[1].style.pointSize, 5.0f);
  std::size_t textVertices = 0;
  for (const DrawRun& run : runs.runs) {
    // Text runs are found by their pick number, so the check does not depend on how many runs the
    // text is split into.
    if (run.name != 50003) continue;
    EXPECT_EQ(run.primitive, DrawPrimitive::kLineStrips);
    EXPECT_GT(run.counts.size(), 1u);
    // Every stroke vertex must keep the z of the text's position.
    for (std::size_t i = 0; i < run.VertexCount(); ++i) EXPECT_FLOAT_EQ(run.xyz[i * 3 + 2], 7.0f);
    textVertices += run.VertexCount();
  }
  EXPECT_GT(textVertices, 4u) << "the text's stroke polylines";

  // A negative index gets the same colour as index 7 instead of reading before the table.
  EXPECT_EQ(ShapeColour(-1), ShapeColour(7));
  EXPECT_EQ(ShapeColour(14), (Rgba{128, 128, 128, 255}));
  EXPECT_EQ(ShapeStipplePattern(2), 0xC3C3);
  EXPECT_EQ(ShapeStipplePattern(4), 0x27FF);
  EXPECT_EQ(ShapeStipplePattern(5), 0x24FF);
  // All sixteen bits set is a solid line.
  EXPECT_EQ(ShapeStipplePattern(1), 0xFFFF);
}

// --- Chains --------------------------------------------------------------------------------

TEST(ChainWalk, ArcOfFewerThanTwoPointsDrawsNothingAndArrowsUseTheLastChord) {
  qorm::math::Poly3Array chains;
  qorm::math::Poly3& chain = chains.polys.emplace_back();
  // AddArc takes the arc's end first and a point on the arc second. The chain goes from (0,0,0) to
  // (2,0,0) by the degenerate arc, then by a line to (2,2,0) and by a real arc over (1,3,0) to
  // (0,2,0).
  chain.AddPoint(Point3(0, 0, 0));
  chain.AddArc(Point3(2, 0, 0), Point3(1, 0, 0));  // on one line: no arc, nothing drawn
  chain.AddPoint(Point3(2, 2, 0));
  chain.AddArc(Point3(0, 2, 0), Point3(1, 3, 0));
  DrawStyle style;
  DrawRuns runs;
  WalkChains(chains, style, 0.5, ArcDivision{}, runs);

  std::size_t strips = 0;
  std::vector<Eigen::Vector3f> fanTips;
  for (const DrawRun& run : runs.runs) {
    // Arcs come as strips; the line and the arrow fans come as vertex pairs. Only the first vertex
    // of a pair is kept, which for a fan is its tip.
    if (run.primitive == DrawPrimitive::kLineStrips) {
      strips += run.counts.size();
      continue;
    }
    for (std::size_t i = 0; i + 1 < run.VertexCount(); i += 2)
      fanTips.emplace_back(run.xyz[i * 3], run.xyz[i * 3 + 1], run.xyz[i * 3 + 2]);
  }
  // Only the real arc gives a strip.
  EXPECT_EQ(strips, 1u);
  // The first pair is the line (2,0,0)-(2,2,0); then the fans start at (2,2,0) and (0,2,0).
  ASSERT_GT(fanTips.size(), 3u);
  // The undrawn arc still moves the chain on, so the line starts at that arc's end and not at
  // (0,0,0).
  EXPECT_LT((fanTips[0] - Eigen::Vector3f(2, 0, 0)).norm(), 1e-6f);
  std::size_t atLineEnd = 0, atArcEnd = 0;
  // Counting starts at 1 to leave out the line itself.
  for (std::size_t i = 1; i < fanTips.size(); ++i) {
    if ((fanTips[i] - Eigen::Vector3f(2, 2, 0)).norm() < 1e-5f) ++atLineEnd;
    if ((fanTips[i] - Eigen::Vector3f(0, 2, 0)).norm() < 1e-4f) ++atArcEnd;
  }
  EXPECT_GT(atLineEnd, 2u);
  EXPECT_GT(atArcEnd, 2u);
  // The two counts must account for all remaining pairs, so a fan with its tip at (2,0,0) or
  // anywhere else would break the equality.
  EXPECT_EQ(atLineEnd + atArcEnd, fanTips.size() - 1) << "no fan at the undrawn arc's end";
}

// Each outline is a list of point pairs, here a lower and an upper point. One strip joins the
// first points and another the second points, while each corner pair becomes a line of its own.
TEST(ModelOutlineWalk, StripsThroughEachSideAndLinesPerCornerPair) {
  ModelObject model;
  model.outlines = {{{Point3(0, 0, 0), Point3(0, 0, 1)},
                     {Point3(1, 0, 0), Point3(1, 0, 1)},
                     {Point3(1, 1, 0), Point3(1, 1, 1)}}};
  model.cornerOutlines = {{{Point3(0, 0, 0), Point3(0, 0, 1)}, {Point3(1, 1, 0), Point3(1, 1, 1)}}};
  DrawRuns runs;
  WalkModelOutlines(model, runs);
  const UserDefaultSettings s;
  // Describe prints only a strip's ends, so the middle pair at (1,0) does not appear. Black
  // matches none of the named colours and is printed as hex.
  EXPECT_EQ(Describe(runs, s), (std::vector<std::string>{
                                   "#000000 solid strip (0,0,0)..(1,1,0)",
                                   "#000000 solid strip (0,0,1)..(1,1,1)",
                                   "#000000 solid line (0,0,0)-(0,0,1)",
                                   "#000000 solid line (1,1,0)-(1,1,1)",
                               }));
  for (const DrawRun& run : runs.runs) EXPECT_EQ(run.style.lineWidth, 1.5f);
}

}  // namespace
}  // namespace lumivane
