/*
 * Builds a synthetic tool path from the point index alone, without random numbers. The running x
 * and y carry the end of one move to the next: a line advances them at each point, an arc only at
 * its third. Height, angles and feed follow the index in both cases.
 */
#include "bench/lumivane_scene/generated_path.h"

#include <cmath>

namespace lumivane::bench {

PathObject MakeGeneratedPath(std::size_t count, bool halfArcs) {
  PathObject path;
  path.op_num = 1;
  path.ToolNumber = 5;
  path.name = L"generated";
  path.points.reserve(count);
  double x = 0.0, y = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    PathPoint p;
    p.Clear();
    // With halfArcs, points 3, 4 and 5 form the first arc. A count that is no multiple of three
    // can cut the last arc short.
    const std::size_t group = i / 3;
    const std::size_t inGroup = i % 3;
    const bool arc = halfArcs && group % 2 == 1;
    if (arc) {
      // A quarter turn of radius 5 about (x, y - 5), starting where the last line ended.
      const double angle = (90.0 - 45.0 * static_cast<double>(inGroup)) * M_PI / 180.0;
      p.type = PathPoint::kArcStart + static_cast<int>(inGroup);
      p.position = qorm::math::Point3(x + 5.0 * std::cos(angle), y - 5.0 + 5.0 * std::sin(angle),
                                      10.0 + 0.001 * static_cast<double>(i % 1000));
      // The arc's points are all computed from the same x and y, so these may change only after
      // the third.
      if (inGroup == 2) {
        x = p.position.x();
        y = p.position.y();
      }
    } else {
      // An arc takes precedence over the rapid: with halfArcs, point 500 is a rapid but point 1000
      // falls in an arc group.
      p.type = i % 500 == 0 ? PathPoint::kRapid : PathPoint::kLinear;
      x += 0.1;
      y += 0.05 * std::sin(static_cast<double>(i) * 0.01);
      p.position = qorm::math::Point3(x, y, 10.0 + 0.001 * static_cast<double>(i % 1000));
    }
    const double t = static_cast<double>(i) * 0.001;
    p.angles = Eigen::Vector3d(15.0 * std::sin(t), 20.0 * std::cos(t), 90.0 * std::sin(0.3 * t));
    p.feed = 100.0 + static_cast<double>(i % 7);
    path.points.push_back(std::move(p));
  }
  return path;
}

}  // namespace lumivane::bench
