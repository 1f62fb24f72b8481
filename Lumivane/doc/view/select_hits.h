// The walk over an OpenGL selection buffer: each hit record is a name count, the minimum and
// maximum window depth, then that many names. No GL header: the buffer is plain integers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace lumivane {

// The first name of the record with the smallest minimum depth (an unsigned compare; ties
// keep the earlier record) among the records whose first name `accept` takes. Records
// without names are passed over; a record running past the buffer ends the walk. `hits` is
// glRenderMode's count: below 0 (an overflow) gives nothing.
std::optional<std::uint32_t> NearestSelectHit(std::span<const std::uint32_t> buffer, int hits,
                                              const std::function<bool(std::uint32_t)>& accept);

}  // namespace lumivane
