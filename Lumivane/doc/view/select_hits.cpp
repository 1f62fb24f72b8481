/*
 * Finds the nearest accepted hit in one forward pass over the selection buffer.
 */
#include "Lumivane/doc/view/select_hits.h"

namespace lumivane {

std::optional<std::uint32_t> NearestSelectHit(std::span<const std::uint32_t> buffer, int hits,
                                              const std::function<bool(std::uint32_t)>& accept) {
  std::optional<std::uint32_t> best;
  std::uint32_t bestDepth = 0;
  std::size_t at = 0;
  for (int i = 0; i < hits; ++i) {
    if (buffer.size() - at < 3) break;
    const std::uint32_t names = buffer[at];
    const std::uint32_t minDepth = buffer[at + 1];
    // `at` never exceeds the size, and subtracting keeps a huge name count from wrapping the sum.
    if (names > buffer.size() - at - 3) break;
    const std::size_t first = at + 3;
    at = first + names;
    if (names == 0) continue;
    const std::uint32_t name = buffer[first];
    // Depth is tested first, so `accept` is asked only about records that could win.
    if (best && minDepth >= bestDepth) continue;
    if (!accept(name)) continue;
    best = name;
    bestDepth = minDepth;
  }
  return best;
}

}  // namespace lumivane
