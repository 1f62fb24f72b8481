// Fuzz target: the frame reader of the local request channel, fed in pieces of any size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "libQorm/platform/prop_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = data[0] % 17 + 1;  // the first byte picks the read size
  std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  qorm::platform::PropFrameReader reader;
  std::string echoed;
  while (!stream.empty()) {
    std::string_view chunk = stream.substr(0, piece);
    const std::size_t used = reader.Feed(chunk);
    if (reader.TooLong()) return 0;
    if (reader.HasFrame()) {
      const std::string frame = reader.TakeFrame();
      if (frame.size() > qorm::platform::kMaxPropFrame) std::abort();
      echoed += qorm::platform::EncodePropFrame(frame);
    }
    if (used == 0 && !chunk.empty()) std::abort();  // a reader that stalls would hang a peer
    stream.remove_prefix(used);
  }
  // What was read whole re-encodes to the bytes it came from.
  const std::string_view original(reinterpret_cast<const char*>(data + 1), echoed.size());
  if (echoed != original) std::abort();
  return 0;
}
