/*
 * Checks that length-prefixed frames come out of a byte stream whole, however the stream was cut
 * up. ReadAll plays the receiving side: it feeds a PropFrameReader, moves on by the bytes it says
 * it used, and takes each frame as soon as it is complete.
 */
#include "libQorm/platform/prop_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qorm::platform::EncodePropFrame;
using qorm::platform::kMaxPropFrame;
using qorm::platform::PropFrameReader;

namespace {

// Feeds `stream` in pieces of `piece` bytes and collects the frames; stops at a too-long one.
std::vector<std::string> ReadAll(const std::string& stream, size_t piece, bool* too_long) {
  PropFrameReader reader;
  std::vector<std::string> frames;
  for (size_t at = 0; at < stream.size();) {
    std::string_view chunk = std::string_view(stream).substr(at, piece);
    while (!chunk.empty()) {
      const size_t used = reader.Feed(chunk);
      chunk.remove_prefix(used);
      at += used;
      // Checked first, because after a bad length there is no telling where the next frame starts.
      if (reader.TooLong()) {
        *too_long = true;
        return frames;
      }
      if (reader.HasFrame()) frames.push_back(reader.TakeFrame());
    }
  }
  *too_long = false;
  // A stream of whole frames must leave nothing half read.
  EXPECT_FALSE(reader.InFrame());
  return frames;
}

TEST(PropFrameTest, FramesSurviveAnySplit) {
  // Covers the shortest and the longest frame allowed; the zero bytes must not pass for headers.
  const std::vector<std::string> sent = {"", "a.ls", std::string(kMaxPropFrame, '\0'),
                                         "/home/u/\xE3\x83\x86.ls\n\""};
  std::string stream;
  for (const auto& s : sent) stream += EncodePropFrame(s);
  for (size_t piece : {size_t{1}, size_t{3}, size_t{4096}, stream.size()}) {
    bool too_long = true;
    EXPECT_EQ(ReadAll(stream, piece, &too_long), sent) << "pieces of " << piece;
    EXPECT_FALSE(too_long);
  }
}

TEST(PropFrameTest, LengthAboveLimitStopsTheStream) {
  std::string stream = EncodePropFrame("ok");
  stream += std::string("\x01\x00\x01\x00", 4);  // 65,537
  stream += "whatever follows";
  bool too_long = false;
  // Pieces of two bytes split the bad header, and the frame before it must still be delivered.
  EXPECT_EQ(ReadAll(stream, 2, &too_long), std::vector<std::string>{"ok"});
  EXPECT_TRUE(too_long);

  PropFrameReader partial;
  partial.Feed(std::string_view("\x05\x00", 2));
  EXPECT_TRUE(partial.InFrame()) << "half a header is part of a frame";
}

}  // namespace
