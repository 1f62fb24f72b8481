/*
 * Builds length-prefixed frames and takes them apart again with a state machine that goes from
 * header to payload to complete frame. A reader's caller alternates Feed and TakeFrame, and passes
 * the bytes Feed did not take again.
 */
#include "libQorm/platform/prop_frame.h"

#include <algorithm>
#include <utility>

namespace qorm::platform {

std::string EncodePropFrame(std::string_view payload) {
  const auto n = static_cast<std::uint32_t>(payload.size());
  std::string frame;
  frame.reserve(4 + payload.size());
  // Low byte first whatever the host's byte order: a length of 300 becomes 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) frame += static_cast<char>((n >> shift) & 0xFF);
  frame += payload;
  return frame;
}

std::size_t PropFrameReader::Feed(std::string_view data) {
  std::size_t used = 0;
  if (state_ == State::kHeader) {
    while (header_used_ < 4 && used < data.size()) {
      header_[header_used_++] = static_cast<unsigned char>(data[used++]);
    }
    if (header_used_ < 4) return used;
    length_ = static_cast<std::uint32_t>(header_[0]) | static_cast<std::uint32_t>(header_[1]) << 8 |
              static_cast<std::uint32_t>(header_[2]) << 16 |
              static_cast<std::uint32_t>(header_[3]) << 24;
    // InFrame also tests this count, so it must be 0 again before the frame is complete.
    header_used_ = 0;
    if (length_ > kMaxPropFrame) {
      state_ = State::kTooLong;
      return used;
    }
    payload_.clear();
    payload_.reserve(length_);
    state_ = State::kPayload;
  }
  if (state_ == State::kPayload) {
    const std::size_t take = std::min<std::size_t>(length_ - payload_.size(), data.size() - used);
    payload_.append(data.substr(used, take));
    used += take;
    // A length of 0 completes here at once, with no payload byte.
    if (payload_.size() == length_) state_ = State::kFrame;
  }
  return used;
}

std::string PropFrameReader::TakeFrame() {
  if (state_ != State::kFrame) return {};
  state_ = State::kHeader;
  return std::exchange(payload_, {});
}

}  // namespace qorm::platform
