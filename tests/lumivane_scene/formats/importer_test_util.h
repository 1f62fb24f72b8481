// Shared checks of the importer tests: the points of all returned paths against a list.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "tests/support/build_paths.h"

namespace {

// The fixture `name` of the importer tests of `family` (its folder under tests/data).
inline std::filesystem::path ImporterFixture(const char* family, const char* name) {
  return qorm::test::TestDataDir() / family / name;
}

// Point types, short as the tables write them.
constexpr int R = 0, L = 1, C1 = 2, C2 = 3, C3 = 4;

// One expected point: the index of its path among the returned paths, its type and position,
// and its feed (not checked when negative).
struct ExpectedPoint {
  int path;
  int type;
  double x, y, z;
  double feed = -1.0;
};

// The points of `paths`, in order, are exactly `expected` (positions within 1e-6).
inline void ExpectPoints(const std::vector<lumivane::PathObject>& paths,
                         const std::vector<ExpectedPoint>& expected) {
  std::size_t k = 0;
  for (std::size_t p = 0; p < paths.size(); ++p) {
    for (const lumivane::PathPoint& point : paths[p].points) {
      SCOPED_TRACE("point " + std::to_string(k));
      ASSERT_LT(k, expected.size()) << "more points than expected";
      const ExpectedPoint& e = expected[k++];
      EXPECT_EQ(static_cast<int>(p), e.path);
      EXPECT_EQ(point.type, e.type);
      EXPECT_NEAR(point.position.x(), e.x, 1e-6);
      EXPECT_NEAR(point.position.y(), e.y, 1e-6);
      EXPECT_NEAR(point.position.z(), e.z, 1e-6);
      if (e.feed >= 0) {
        EXPECT_DOUBLE_EQ(point.feed, e.feed);
      }
    }
  }
  EXPECT_EQ(k, expected.size()) << "fewer points than expected";
}

}  // namespace
