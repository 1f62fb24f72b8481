/*
 * The tests cut a text into chunks at line starts, parse the chunks on one or more threads and
 * join the results in order. The outcome must not depend on where the cuts fall or on the number
 * of threads. The last test calls the chunk runner directly, to see how a join that returns false
 * and a work step that throws end the run.
 */
#include "libQorm/string/line_chunks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace qorm::string;

namespace {

// The lines of `text` as the chunk parser sees them, chunk after chunk, with their end
// offsets in the whole text.
struct SeenLine {
  std::string text;
  // For a last line without a line end this is the offset where that line begins, because no
  // further line end has been passed.
  std::size_t end;
  bool operator==(const SeenLine&) const = default;
};

std::vector<SeenLine> LinesThroughChunks(std::string_view text, const LineChunking& chunking) {
  std::vector<SeenLine> seen;
  ParseLineChunks<std::vector<SeenLine>>(
      text, chunking,
      [](std::string_view chunk, std::size_t begin, std::vector<SeenLine>& result) {
        // The result is emptied first, so lines from an earlier use of the same object cannot be
        // counted again.
        result.clear();
        ForEachChunkLine(chunk, [&](std::string_view line, std::size_t end) {
          // The line's end is relative to its chunk; adding the chunk's start makes offsets from
          // different cuts comparable.
          result.push_back({std::string(line), begin + end});
        });
      },
      [&](const std::vector<SeenLine>& result, std::size_t) {
        seen.insert(seen.end(), result.begin(), result.end());
        return true;
      });
  return seen;
}

TEST(LineChunks, EveryCutAndThreadCountSeesTheSameLinesInOrder) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "G1 X" + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
  text += "\n\n工具 最後の行";  // empty lines, and a last line without line end
  // A byte limit as long as the text leaves it in one chunk, which gives the reference for the
  // other cuts. It has 500 + 2 empty + 1 unfinished = 503 lines.
  const std::vector<SeenLine> whole = LinesThroughChunks(text, {1, 0, text.size()});
  ASSERT_EQ(whole.size(), 503u);
  EXPECT_EQ(whole.back().text, "工具 最後の行");
  EXPECT_EQ(whole.back().end, text.size() - whole.back().text.size());
  for (const unsigned threads : {1U, 3U, 0U}) {
    for (const LineChunking cut : {LineChunking{threads, 1, 0}, LineChunking{threads, 7, 0},
                                   LineChunking{threads, 0, 1}, LineChunking{threads, 0, 100},
                                   LineChunking{threads, 0, LineChunking::kDefaultBytes}}) {
      EXPECT_EQ(LinesThroughChunks(text, cut), whole)
          << "threads " << threads << ", lines " << cut.lines << ", bytes " << cut.bytes;
    }
  }
}

// Lines start at 0, 2, 5, 6 and 10, and the text ends at 11. Two lines per chunk cut at 5 and 10.
// With 3 bytes per chunk, offset 3 lies inside "bb" and moves on to 5, then 8 moves on to 10. A
// text without a line end stays whole however small the limit, and an empty text has no cuts.
TEST(LineChunks, CutsOnlyAtLineStarts) {
  const std::string text = "a\nbb\n\nccc\nd";
  EXPECT_EQ(CutAtLineStarts(text, {1, 2, 0}), (std::vector<std::size_t>{0, 5, 10, 11}));
  EXPECT_EQ(CutAtLineStarts(text, {1, 0, 3}), (std::vector<std::size_t>{0, 5, 10, 11}));
  EXPECT_EQ(CutAtLineStarts("abc", {1, 0, 1}), (std::vector<std::size_t>{0, 3}));
  EXPECT_TRUE(CutAtLineStarts("", {}).empty());
}

TEST(LineChunks, JoinStopsTheWorkAndWorkErrorsReachTheCaller) {
  for (const unsigned threads : {1U, 4U}) {
    std::vector<std::size_t> done;
    RunChunksInOrder(
        1000, threads, [](std::size_t) {},
        [&](std::size_t k) {
          done.push_back(k);
          // Returning false for chunk 41 ends the run after that chunk has been joined, so 42
          // calls are recorded, 0 to 41.
          return k < 41;
        });
    ASSERT_EQ(done.size(), 42u);
    for (std::size_t k = 0; k < done.size(); ++k) EXPECT_EQ(done[k], k);

    done.clear();
    EXPECT_THROW(RunChunksInOrder(
                     100, threads,
                     [](std::size_t k) {
                       // The exception must surface in the calling thread after chunks 0 to 16
                       // have been joined, which makes 17. With several threads later chunks may
                       // already be worked out, but they must not reach the join.
                       if (k == 17) throw std::runtime_error("chunk 17");
                     },
                     [&](std::size_t k) {
                       done.push_back(k);
                       return true;
                     }),
                 std::runtime_error);
    EXPECT_EQ(done.size(), 17u) << "threads " << threads;
  }
}

}  // namespace
