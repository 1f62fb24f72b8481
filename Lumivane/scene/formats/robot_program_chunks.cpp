#include "Lumivane/scene/formats/robot_program_chunks.h"

#include <exception>

namespace lumivane::robot_text {

void ReservePoints(std::vector<PathPoint>& points, std::size_t more) {
  if (points.capacity() - points.size() >= more) return;
  try {
    points.reserve(points.size() + more);
    qorm::os::AdviseHugePages(points.data(), points.capacity() * sizeof(PathPoint));
  } catch (const std::exception&) {
    // Without the room up front the list simply grows as points come.
  }
}

}  // namespace lumivane::robot_text
