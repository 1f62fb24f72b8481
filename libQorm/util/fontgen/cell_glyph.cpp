/*
 * Turns a glyph's strokes into the byte records of the stroke font. Points are first rounded to an
 * integer grid, where repeats and one-point strokes drop out; the strokes are then thinned, if
 * needed, to the record limit, and finally written out with their end flags. Thinning works on
 * grid points, so the count it checks is exactly the number of records written.
 */
#include "libQorm/util/fontgen/cell_glyph.h"

#include <algorithm>
#include <cmath>

namespace qorm::fontgen {
namespace {

struct GridPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GridPoint&) const = default;
};

using GridStroke = std::vector<GridPoint>;

GridPoint ToGrid(const CellPoint& p) {
  GridPoint g{static_cast<int>(std::lround(std::clamp(p.x, 0.0, 255.0))),
              static_cast<int>(std::lround(std::clamp(p.y, 0.0, 255.0)))};
  if (g.x == 0 && g.y == 0) g.x = 1;
  return g;
}

// Distance of p from the segment a-b, in grid units.
double SegmentDistance(const GridPoint& p, const GridPoint& a, const GridPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // `t` is the position of the nearest point along a-b, clamped to the segment. For a = (0, 0), b
  // = (10, 0) and p = (13, 4), t falls from 1.3 to 1 and the distance is 5. A zero-length segment
  // measures from a.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Douglas-Peucker over points[first..last], marking the points to keep.
void MarkKept(const GridStroke& points, std::size_t first, std::size_t last, double tolerance,
              std::vector<bool>& keep) {
  if (last <= first + 1) return;
  // Starting below 0 makes the first inner point a candidate, so `at` lies strictly between the
  // ends and both recursive calls get shorter ranges.
  double worst = -1;
  std::size_t at = first;
  for (std::size_t i = first + 1; i < last; ++i) {
    const double d = SegmentDistance(points[i], points[first], points[last]);
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  if (worst <= tolerance) return;
  keep[at] = true;
  MarkKept(points, first, at, tolerance, keep);
  MarkKept(points, at, last, tolerance, keep);
}

GridStroke Simplify(const GridStroke& points, double tolerance) {
  if (tolerance <= 0 || points.size() < 3) return points;
  std::vector<bool> keep(points.size(), false);
  keep.front() = keep.back() = true;
  if (points.front() == points.back()) {
    // A closed outline: split it at its farthest point so both halves keep their shape.
    std::size_t far = 0;
    double best = -1;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      const double d = std::hypot(points[i].x - points[0].x, points[i].y - points[0].y);
      if (d > best) {
        best = d;
        far = i;
      }
    }
    // Keeping this point leaves a closed outline at least three points, so it cannot collapse to
    // its repeated start.
    keep[far] = true;
    MarkKept(points, 0, far, tolerance, keep);
    MarkKept(points, far, points.size() - 1, tolerance, keep);
  } else {
    MarkKept(points, 0, points.size() - 1, tolerance, keep);
  }
  GridStroke out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (keep[i]) out.push_back(points[i]);
  }
  return out;
}

std::vector<GridStroke> ToGridStrokes(const CellGlyph& glyph) {
  std::vector<GridStroke> strokes;
  for (const CellStroke& stroke : glyph.strokes) {
    GridStroke g;
    for (const CellPoint& p : stroke) {
      const GridPoint q = ToGrid(p);
      // Different cell points can round to one grid point, as (10.2, 5) and (10.4, 5) both give
      // (10, 5).
      if (g.empty() || !(g.back() == q)) g.push_back(q);
    }
    if (g.size() >= 2) strokes.push_back(std::move(g));
  }
  return strokes;
}

std::size_t CountPoints(const std::vector<GridStroke>& strokes) {
  std::size_t n = 0;
  for (const GridStroke& s : strokes) n += s.size();
  return n;
}

std::vector<GridStroke> FitRecordLimit(std::vector<GridStroke> strokes) {
  static constexpr double kTolerances[] = {0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0};
  if (CountPoints(strokes) <= kMaxRecords) return strokes;
  std::vector<GridStroke> fitted;
  for (double tolerance : kTolerances) {
    fitted.clear();
    // Each pass starts from the unsimplified strokes, so errors do not build up from one tolerance
    // to the next.
    for (const GridStroke& s : strokes) {
      GridStroke simple = Simplify(s, tolerance);
      if (simple.size() >= 2) fitted.push_back(std::move(simple));
    }
    if (CountPoints(fitted) <= kMaxRecords) return fitted;
  }
  // Still too many: keep whole strokes while they fit, and cut the one that does not.
  std::vector<GridStroke> cut;
  std::size_t room = kMaxRecords;
  for (GridStroke& s : fitted) {
    // A stroke needs two points to draw. With strokes of 200 and 100 points, the first leaves room
    // for 55, the second is cut to 55 and later ones are dropped.
    if (room < 2) break;
    if (s.size() > room) s.resize(room);
    room -= s.size();
    cut.push_back(std::move(s));
  }
  return cut;
}

}  // namespace

std::string EncodeGlyphRecords(const CellGlyph& glyph) {
  const std::vector<GridStroke> strokes = FitRecordLimit(ToGridStrokes(glyph));
  std::string records;
  for (const GridStroke& s : strokes) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      // Strokes of 2 and 3 points get the flags 0, 2, 0, 0 and, after the final overwrite below,
      // 3.
      records.push_back(static_cast<char>(i + 1 == s.size() ? 2 : 0));
      records.push_back(static_cast<char>(s[i].x));
      records.push_back(static_cast<char>(s[i].y));
    }
  }
  // This must come before the overwrite, which needs at least one record to find its flag byte
  // three from the end.
  if (records.empty()) records = std::string{2, 48, 48};
  records[records.size() - 3] = static_cast<char>(3);
  return records;
}

}  // namespace qorm::fontgen
