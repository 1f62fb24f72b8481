// Shared checks of the importer tests: the points of all returned paths against a list.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "libQorm/string/line_chunks.h"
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

// Sets how the line readers cut their text and on how many threads, for the life of the
// object.
class ScopedChunking {
 public:
  explicit ScopedChunking(const qorm::string::LineChunking& chunking)
      : before_(qorm::string::DefaultLineChunking()) {
    qorm::string::SetDefaultLineChunking(chunking);
  }
  ~ScopedChunking() { qorm::string::SetDefaultLineChunking(before_); }
  ScopedChunking(const ScopedChunking&) = delete;
  ScopedChunking& operator=(const ScopedChunking&) = delete;

 private:
  qorm::string::LineChunking before_;
};

// The cuts every line reader must read alike: one line, seven lines, 64 KiB and the default
// chunk, each on one thread and on several.
inline std::vector<std::pair<std::string, qorm::string::LineChunking>> ChunkingsToCompare() {
  std::vector<std::pair<std::string, qorm::string::LineChunking>> cuts;
  for (const unsigned threads : {1U, 4U}) {
    const std::string t = " on " + std::to_string(threads) + " threads";
    cuts.push_back({"1 line" + t, {threads, 1, 0}});
    cuts.push_back({"7 lines" + t, {threads, 7, 0}});
    cuts.push_back({"64 KiB" + t, {threads, 0, std::size_t{64} << 10}});
    cuts.push_back({"default" + t, {threads, 0, qorm::string::LineChunking::kDefaultBytes}});
  }
  return cuts;
}

// The two reads returned the same paths: names, tools and every point's values exactly.
inline void ExpectSamePaths(const std::vector<lumivane::PathObject>& actual,
                            const std::vector<lumivane::PathObject>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t p = 0; p < actual.size(); ++p) {
    SCOPED_TRACE("path " + std::to_string(p));
    EXPECT_EQ(actual[p].name, expected[p].name);
    EXPECT_EQ(actual[p].ToolNumber, expected[p].ToolNumber);
    EXPECT_EQ(actual[p].op_id, expected[p].op_id);
    ASSERT_EQ(actual[p].points.size(), expected[p].points.size());
    for (std::size_t k = 0; k < actual[p].points.size(); ++k) {
      const lumivane::PathPoint& a = actual[p].points[k];
      const lumivane::PathPoint& e = expected[p].points[k];
      ASSERT_TRUE(a.type == e.type && a.position == e.position && a.angles == e.angles &&
                  a.feed == e.feed && a.errorMark == e.errorMark && a.flags == e.flags)
          << "point " << k;
    }
  }
}

// Reads once with `read(paths)` (which returns the reader's status) in one chunk on one
// thread, then at every cut of ChunkingsToCompare, and expects the same paths each time.
// `bytes` is the size of what is read.
template <class Read>
void ExpectEveryChunkingReadsAlike(std::size_t bytes, Read&& read) {
  std::vector<lumivane::PathObject> whole;
  {
    const ScopedChunking one({1, 0, bytes});
    ASSERT_EQ(read(whole), 0);
  }
  ASSERT_FALSE(whole.empty());
  for (const auto& [cut, chunking] : ChunkingsToCompare()) {
    SCOPED_TRACE(cut);
    const ScopedChunking scoped(chunking);
    std::vector<lumivane::PathObject> paths;
    ASSERT_EQ(read(paths), 0);
    ExpectSamePaths(paths, whole);
  }
}

}  // namespace
