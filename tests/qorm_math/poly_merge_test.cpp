#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "libQorm/math/poly.h"
#include "tests/qorm_math/math_test_util.h"
#include "tests/qorm_math/poly_ops_test_util.h"
#include "tests/qorm_math/poly_test_util.h"

namespace {

PolyArray ArrayOf(std::vector<Poly> polys) {
  PolyArray array;
  array.polys = std::move(polys);
  return array;
}

// The merge as a plain scan: every unmerged polygon takes the later unmerged ones that its
// union meets, one at a time, and the scan starts again after every merge. For inputs whose
// unions never enclose holes.
PolyArray ScanUnionAll(const PolyArray& input) {
  const std::size_t count = input.polys.size();
  std::vector<bool> merged(count, false);
  PolyArray result;
  for (std::size_t i = 0; i < count; ++i) {
    if (merged[i]) continue;
    Poly accumulator = input.polys[i];
    for (std::size_t j = i + 1; j < count;) {
      PolyArray out;
      if (!merged[j] && accumulator.Union(input.polys[j], out) > 0 && out.polys.size() == 1) {
        merged[i] = merged[j] = true;
        accumulator = out.polys[0];
        j = i + 1;
        continue;
      }
      ++j;
    }
    result.polys.push_back(accumulator);
  }
  return result;
}

void ExpectSameAreas(const PolyArray& actual, const PolyArray& expected) {
  ASSERT_EQ(actual.polys.size(), expected.polys.size());
  for (std::size_t i = 0; i < expected.polys.size(); ++i) {
    EXPECT_NEAR(SignedArea(actual.polys[i]), SignedArea(expected.polys[i]), 1e-6) << i;
  }
}

// Rectangles in chains along x where each meets only its neighbours, some chains far apart
// and some rectangles alone, in a shuffled order: members meet the accumulator only through
// the merges before them.
PolyArray ShuffledChains(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Poly> polys;
  for (int chain = 0; chain < 4; ++chain) {
    const double y = chain * 20;
    const int length = 1 + chain * 3;
    for (int k = 0; k < length; ++k) {
      polys.push_back(Rectangle(k * 3, y + (k % 3), k * 3 + 4, y + 5 + (k % 2), k % 2 == 0));
    }
  }
  std::shuffle(polys.begin(), polys.end(), random);
  return ArrayOf(std::move(polys));
}

TEST(PolyUnionAll, EqualsTheScanOnShuffledChains) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    PolyArray fast = ShuffledChains(seed);
    const PolyArray scanned = ScanUnionAll(fast);
    fast.UnionAll();
    ASSERT_EQ(fast.polys.size(), 4u) << "seed " << seed;
    ExpectSameAreas(fast, scanned);
  }
}

// C lies inside A and crosses only B's edge inside A. Whether it joins depends on the order,
// exactly as in the scan: after A and B merged, C no longer meets the accumulator's edges.
TEST(PolyUnionAll, NestedPolygonFollowsTheScanOrder) {
  const Poly a = Rectangle(0, 0, 10, 10);
  const Poly b = Rectangle(8, 2, 14, 8);
  const Poly c = Rectangle(7, 4, 9, 6);
  for (const auto& [order, expected_count] :
       {std::pair{std::vector<Poly>{a, c, b}, 2u}, std::pair{std::vector<Poly>{b, c, a}, 1u}}) {
    PolyArray fast = ArrayOf(order);
    const PolyArray scanned = ScanUnionAll(fast);
    fast.UnionAll();
    EXPECT_EQ(fast.polys.size(), expected_count);
    ExpectSameAreas(fast, scanned);
  }
}

PolyArray FourBarFrame() {
  return ArrayOf({Rectangle(0, 0, 10, 2), Rectangle(8, 0, 10, 10), Rectangle(0, 8, 10, 10),
                  Rectangle(0, 0, 2, 10)});
}

TEST(PolyUnionAll, FourBarsKeepTheFrameHole) {
  PolyArray frame = FourBarFrame();
  frame.UnionAll();
  ASSERT_EQ(frame.polys.size(), 2u);
  EXPECT_EQ(frame.polys[0].GetOrientation(), -1);
  EXPECT_EQ(frame.polys[1].GetOrientation(), 1);
  EXPECT_NEAR(SignedArea(frame.polys[0]), -100, 1e-9);
  EXPECT_NEAR(SignedArea(frame.polys[1]), 36, 1e-9);
  ExpectDividedResults(frame, 0);
}

// A square crossing only the frame's inner edge meets the merged frame through its hole.
TEST(PolyUnionAll, PolygonCrossingTheHoleEdgeMerges) {
  PolyArray frame = FourBarFrame();
  frame.polys.push_back(Rectangle(1, 4, 3, 6));
  frame.polys.push_back(Rectangle(4, 4, 5, 5));  // inside the hole: stays as it is
  frame.UnionAll();
  ASSERT_EQ(frame.polys.size(), 3u);
  EXPECT_NEAR(NetArea(ArrayOf({frame.polys[0], frame.polys[1]})), 64 + 2, 1e-9);
  EXPECT_NEAR(SignedArea(frame.polys[2]), 1, 1e-12);
}

// Squares touching at a corner meet, but their union is two polygons: both stay.
TEST(PolyUnionAll, TouchingPolygonsAreNotLost) {
  PolyArray polys = ArrayOf({Rectangle(0, 0, 1, 1), Rectangle(1, 1, 2, 2), Rectangle(5, 5, 6, 6)});
  polys.UnionAll();
  ASSERT_EQ(polys.polys.size(), 3u);
  EXPECT_NEAR(NetArea(polys), 3, 1e-12);
}

TEST(PolyUnionAll, UnmergedPolygonsStayAsGiven) {
  PolyArray polys =
      ArrayOf({DShape(), PolyOfPoints({{20, 0}, {30, 0}, {30, 5}}), Rectangle(20, 20, 21, 21)});
  const PolyArray before = polys;
  polys.UnionAll();
  ASSERT_EQ(polys.polys.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) ExpectSamePoly(polys.polys[i], before.polys[i]);
}

TEST(PolyCombineWith, CutsCrossingHolesAndReturnsTheRest) {
  for (bool counter_clockwise : {true, false}) {
    PolyArray outlines = ArrayOf({Rectangle(0, 0, 10, 10, counter_clockwise)});
    const PolyArray holes =
        ArrayOf({Rectangle(2, 2, 3, 3), Rectangle(8, 4, 12, 6), Rectangle(20, 20, 21, 21),
                 Rectangle(4, -1, 6, 11), Poly()});  // the bar cuts the outline in two
    PolyArray remaining;
    remaining.polys = {Rectangle(0, 0, 1, 1)};
    EXPECT_EQ(&outlines.CombineWith(holes, remaining), &remaining);
    ASSERT_EQ(outlines.polys.size(), 2u);
    for (const Poly& piece : outlines.polys) {
      EXPECT_EQ(piece.GetOrientation(), counter_clockwise ? 1 : -1);
    }
    EXPECT_NEAR(NetArea(outlines), 100 - 4 - 20, 1e-9);
    ASSERT_EQ(remaining.polys.size(), 3u);
    ExpectSamePoly(remaining.polys[0], holes.polys[0]);
    ExpectSamePoly(remaining.polys[1], holes.polys[2]);
    EXPECT_TRUE(remaining.polys[2].vertices.empty());
  }
}

// The first hole lies inside the outline and meets only the second one, which crosses the
// outline: once the second is cut, the first meets the new edges and is cut too.
TEST(PolyCombineWith, HoleMeetingTheOutlineOnlyThroughACut) {
  PolyArray outlines = ArrayOf({Rectangle(0, 0, 10, 10)});
  PolyArray holes = ArrayOf({Rectangle(5, 4, 7, 6), Rectangle(6, 3, 12, 7)});
  outlines.CombineWith(holes, holes);  // the output may be the holes array itself
  EXPECT_TRUE(holes.polys.empty());
  ASSERT_EQ(outlines.polys.size(), 1u);
  EXPECT_NEAR(NetArea(outlines), 100 - 16 - 2, 1e-9);
}

}  // namespace
