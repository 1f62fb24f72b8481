// Frames of the window-property channel: a u32 little-endian length, then the payload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qorm::platform {

// The longest payload a frame may carry.
constexpr std::uint32_t kMaxPropFrame = 65536;

// The reply byte after a handled frame.
constexpr char kPropAccepted = 1;
constexpr char kPropRefused = 0;

// Encodes one frame. The caller keeps the payload within kMaxPropFrame.
std::string EncodePropFrame(std::string_view payload);

// Reads frames from a byte stream that arrives in pieces of any size.
class PropFrameReader {
 public:
  // Consumes bytes from `data` up to the end of the next frame at most and returns how many
  // it took. When that completes a frame, HasFrame() turns true and Feed takes nothing
  // more until TakeFrame(). After a length above kMaxPropFrame it takes nothing and
  // TooLong() is true; the stream cannot be resynchronised.
  std::size_t Feed(std::string_view data);

  bool HasFrame() const { return state_ == State::kFrame; }
  // The completed frame's payload; the reader then waits for the next frame.
  std::string TakeFrame();
  bool TooLong() const { return state_ == State::kTooLong; }
  // True while part of a frame has arrived and the rest is missing.
  bool InFrame() const { return state_ == State::kPayload || header_used_ > 0; }

 private:
  enum class State { kHeader, kPayload, kFrame, kTooLong };

  State state_ = State::kHeader;
  unsigned char header_[4] = {};
  std::size_t header_used_ = 0;
  std::uint32_t length_ = 0;
  std::string payload_;
};

}  // namespace qorm::platform
