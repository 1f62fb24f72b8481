// Reversal of a vertex list, shared by the plane and the space polygons.
#pragma once

#include <iterator>
#include <list>

namespace qorm::math {

// The vertices in the opposite order of travel: a line vertex at the old last position, then
// every older vertex. Where the vertex that followed it in the old order carried an arc, that
// arc now ends at the older vertex: it becomes `turned(follower, older position)`; otherwise
// a line vertex at the older position. An empty list stays empty.
template <typename V, typename Turned>
std::list<V> ReversedVertices(const std::list<V>& vertices, Turned&& turned) {
  std::list<V> reversed;
  if (vertices.empty()) return reversed;
  reversed.emplace_back(vertices.back().position);
  for (auto follower = vertices.rbegin(); std::next(follower) != vertices.rend(); ++follower) {
    const auto& older_position = std::next(follower)->position;
    if (follower->IsArc()) {
      reversed.push_back(turned(*follower, older_position));
    } else {
      reversed.emplace_back(older_position);
    }
  }
  return reversed;
}

}  // namespace qorm::math
