/*
 * Turns scene objects into float vertex arrays grouped by selection name, primitive and style.
 * Each walk chooses a DrawStyle and sends points, lines or strips to DrawRuns, where Run finds or
 * makes the matching run under the open name. The rapid, feed and shape-object walks open names
 * themselves; the others write under whatever name is open. Arcs pass through AppendArcStrip,
 * which counts their vertices against a limit. A reference from Run holds only until another run
 * is added. MarkerFor stands apart and only computes dimensions.
 */
#include "Lumivane/doc/scene_walks.h"

#include <Eigen/Geometry>
#include <cmath>

#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/scene/arc_vertices.h"
#include "libQorm/math/arc.h"
#include "libQorm/math/arc3_construct.h"
#include "libQorm/math/intersect.h"
#include "libQorm/math/line.h"
#include "libQorm/math/line3.h"
#include "libQorm/math/point_array.h"
#include "libQorm/math/poly.h"

namespace lumivane {

namespace {

using qorm::math::Point3;

// Appends exactly three floats, which keeps xyz.size() a multiple of 3 as VertexCount expects.
void PushVertex(std::vector<float>& xyz, const Eigen::Vector3d& p) {
  xyz.push_back(static_cast<float>(p.x()));
  xyz.push_back(static_cast<float>(p.y()));
  xyz.push_back(static_cast<float>(p.z()));
}

bool IsDisabled(const PathPoint& point) {
  return (point.flags & PathPoint::kFlagSlash) != 0;
}

// Appends the arc p1-p2-p3 as one strip of `run`: p1, then its chord points, within the
// per-arc chord cap; once `pathVertices` reached the path's limit only p1, the middle and the
// end. Returns the number of vertices of the strip (0 when no arc runs through the points).
std::size_t AppendArcStrip(DrawRun& run, const Point3& p1, const Point3& p2, const Point3& p3,
                           const ArcDivision& arcs, std::size_t& pathVertices) {
  // Both the strip's first vertex and the length to cut back to if the arc fails.
  const std::size_t first = run.VertexCount();
  std::size_t added = 0;
  // Tested before the arc is added, so the arc that crosses the limit is still drawn in full: at
  // 49,999,999 of 50,000,000 the next arc gets full detail and the one after it the short form.
  if (pathVertices >= arcs.pathVertexLimit) {
    PushVertex(run.xyz, p1);
    added = AppendArcVertices(p1, p2, p3, arcs.tolerance, run.xyz, 0);
    if (added == 0) {
      run.xyz.resize(first * 3);
      return 0;
    }
    // Counts the p1 pushed above, which the call's result leaves out; in the other branch the
    // result already stands for the whole strip.
    ++added;
  } else {
    added = AppendArcVertices(p1, p2, p3, arcs.tolerance, run.xyz);
  }
  // A single vertex draws nothing, so it is cut off again; otherwise vertices belonging to no
  // strip would stay in the run.
  if (added < 2) {
    run.xyz.resize(first * 3);
    return 0;
  }
  // Reached only by arcs that are kept, so a rejected arc uses up none of the limit.
  pathVertices += added;
  run.firsts.push_back(static_cast<int>(first));
  run.counts.push_back(static_cast<int>(added));
  return added;
}

// The point size defaults to 2 here, against 1 in DrawStyle. Styles are compared field by field,
// so two that differ merely in a size their primitive does not use still get separate runs.
DrawStyle Style(Rgba colour, int factor, std::uint16_t pattern, float lineWidth = 1.0f,
                float pointSize = 2.0f) {
  DrawStyle style;
  style.colour = colour;
  style.stippleFactor = factor;
  style.stipplePattern = pattern;
  style.lineWidth = lineWidth;
  style.pointSize = pointSize;
  return style;
}

// The wings of a 2D arrow head as a strip wing-tip-wing at height z.
void AddArrowHead(DrawRuns& out, const DrawStyle& style, const qorm::math::Line& wings,
                  const qorm::math::Point& tip, double z) {
  const float strip[9] = {
      static_cast<float>(wings.start.x), static_cast<float>(wings.start.y), static_cast<float>(z),
      static_cast<float>(tip.x),         static_cast<float>(tip.y),         static_cast<float>(z),
      static_cast<float>(wings.end.x),   static_cast<float>(wings.end.y),   static_cast<float>(z)};
  out.AddStrip(style, strip, 3);
}

void AddLineArrow(DrawRuns& out, const DrawStyle& style, const Point3& from, const Point3& tip,
                  const ShapeWalkParameters& parameters) {
  // The head is worked out in the XY projection and then placed at the tip's z. It sits at the
  // segment's end, so for a head at the start the caller swaps the two points.
  const qorm::math::Line segment({from.x(), from.y()}, {tip.x(), tip.y()});
  qorm::math::Line wings;
  qorm::math::GetArrowHead(segment, parameters.arrowLength, parameters.arrowHalfAngle, wings);
  AddArrowHead(out, style, wings, segment.end, tip.z());
}

void AddArcArrow(DrawRuns& out, const DrawStyle& style, const ShapeArc& arc, bool atStart,
                 const ShapeWalkParameters& parameters) {
  // The sign of the radius tells which end gets the head, negative for the start; it must agree
  // with the tip chosen below, or wings and tip would lie at different ends.
  const qorm::math::Arc flat({arc.centre.x(), arc.centre.y()}, atStart ? -arc.radius : arc.radius,
                             arc.startAngle, arc.endAngle);
  qorm::math::Line wings;
  qorm::math::GetArcArrowHead(flat, parameters.arrowLength, parameters.arrowHalfAngle, wings);
  const Point3 tip = atStart ? arc.GetStartPoint() : arc.GetEndPoint();
  AddArrowHead(out, style, wings, {tip.x(), tip.y()}, tip.z());
}

// Mode 4 satisfies both this test and ArrowAtStart; a value outside 2 to 4 satisfies neither and
// draws no head.
bool ArrowAtEnd(int mode) {
  return mode == 2 || mode == 4;
}
bool ArrowAtStart(int mode) {
  return mode == 3 || mode == 4;
}

// The fan of an arrow head at the end of `chord`.
void AddChainArrow(DrawRuns& out, const DrawStyle& style, const Point3& from, const Point3& tip,
                   double arrowSize) {
  qorm::math::Point3Array ring;
  // The angle is 15° in radians (pi / 12). The ring points are not joined to each other; each
  // gives one line from the tip.
  qorm::math::CirclePoints3D(qorm::math::Line3(from, tip), ring, arrowSize, 0.2617993877991494);
  for (const Point3& p : ring.points) out.AddLine(style, tip, p);
}

}  // namespace

// The lowest byte is red: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored,
// since alpha comes from the argument.
Rgba ColourFromSetting(int value, std::uint8_t alpha) {
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
          static_cast<std::uint8_t>((value >> 16) & 0xFF), alpha};
}

// --- DrawRuns ------------------------------------------------------------------------------

void DrawRuns::OpenName(int name) {
  name_ = name;
  // Run searches from here on, so geometry never joins a run of an earlier name, not even when the
  // same name is opened again.
  nameStart_ = runs.size();
  if (name != 0) {
    DrawRun& run = runs.emplace_back();
    run.name = name;
  }
}

// Looks for a matching run under the open name, then for a still unused name run, and only then
// appends. Appending may move the whole vector, so callers must finish with one returned reference
// before asking for another run.
DrawRun& DrawRuns::Run(DrawPrimitive primitive, const DrawStyle& style) {
  for (std::size_t i = nameStart_; i < runs.size(); ++i) {
    DrawRun& run = runs[i];
    if (run.primitive == primitive && run.style == style) return run;
  }
  // The empty run that only gave out the name takes the first geometry.
  if (runs.size() == nameStart_ + 1 && runs.back().xyz.empty() && name_ != 0) {
    DrawRun& run = runs.back();
    run.primitive = primitive;
    run.style = style;
    return run;
  }
  DrawRun& run = runs.emplace_back();
  run.primitive = primitive;
  run.style = style;
  run.name = name_;
  return run;
}

void DrawRuns::AddPoint(const DrawStyle& style, const Point3& p) {
  PushVertex(Run(DrawPrimitive::kPoints, style).xyz, p);
}

void DrawRuns::AddLine(const DrawStyle& style, const Point3& a, const Point3& b) {
  DrawRun& run = Run(DrawPrimitive::kLines, style);
  PushVertex(run.xyz, a);
  PushVertex(run.xyz, b);
}

void DrawRuns::AddStrip(const DrawStyle& style, const float* xyz, std::size_t vertices) {
  // Checked before Run is called, so a strip that is too short neither adds a run nor restyles the
  // empty name run.
  if (vertices < 2) return;
  DrawRun& run = Run(DrawPrimitive::kLineStrips, style);
  // Counted in vertices, not floats, and taken before the insert: a run holding 3 vertices that
  // receives 2 more records first 3, count 2. `xyz` must not point into this run's own array,
  // which the insert may reallocate.
  run.firsts.push_back(static_cast<int>(run.VertexCount()));
  run.counts.push_back(static_cast<int>(vertices));
  run.xyz.insert(run.xyz.end(), xyz, xyz + vertices * 3);
}

std::size_t DrawRuns::VertexCount() const {
  std::size_t count = 0;
  for (const DrawRun& run : runs) count += run.VertexCount();
  return count;
}

// --- Paths ---------------------------------------------------------------------------------

void WalkRapidMoves(const PathObject& path, bool visible, int name,
                    const UserDefaultSettings& settings, DrawRuns& out) {
  out.OpenName(name);
  if (!visible) return;
  const DrawStyle rapid = Style(ColourFromSetting(settings.ColorRapidPath), 1, kDashedPattern);
  const DrawStyle disabled = Style(kDisabledColour, 1, kDashedPattern);
  const PathPoint* previous = nullptr;
  for (const PathPoint& point : path.points) {
    if (point.type == PathPoint::kStatement) continue;
    if (previous != nullptr && point.type == PathPoint::kRapid) {
      out.AddLine(IsDisabled(point) ? disabled : rapid, previous->position, point.position);
    }
    // Points of other types move `previous` on too, so a rapid that follows a feed starts where
    // the feed ended.
    previous = &point;
  }
}

void WalkFeedMoves(const PathObject& path, bool visible, int name,
                   const UserDefaultSettings& settings, const ArcDivision& arcs, DrawRuns& out) {
  out.OpenName(name);
  if (!visible) return;
  const Rgba pathColour = ColourFromSetting(path.hasColor ? path.color : settings.ColorPath);
  const DrawStyle feed = Style(pathColour, 1, 0xFFFF);
  const DrawStyle arc = Style(ColourFromSetting(settings.ColorArcPath), 1, 0xFFFF);
  const DrawStyle disabled = Style(kDisabledColour, 1, kDashedPattern);
  const PathPoint* previous = nullptr;
  Point3 middle(0.0, 0.0, 0.0);
  // One count for all arcs of this path, starting anew with the next path; straight moves do not
  // add to it.
  std::size_t arcVertices = 0;
  for (const PathPoint& point : path.points) {
    const int type = point.type;
    if (type == PathPoint::kStatement) continue;
    // For rapid A, arc middle M, arc end B, feed C: A becomes previous, M is remembered, A-M-B
    // becomes a strip and B-C a line. A first point is taken here whatever its type, even an arc
    // middle.
    if (previous == nullptr || type == PathPoint::kRapid) {
      previous = &point;
      continue;
    }
    if (type == PathPoint::kArcMiddle) {
      // `previous` stays at the arc's start, which the arc end still needs.
      middle = point.position;
      continue;
    }
    // The style follows the pair (type, disabled) of every drawing point.
    const DrawStyle& style =
        IsDisabled(point) ? disabled : (type == PathPoint::kArcEnd ? arc : feed);
    if (type == PathPoint::kArcEnd) {
      AppendArcStrip(out.Run(DrawPrimitive::kLineStrips, style), previous->position, middle,
                     point.position, arcs, arcVertices);
    } else {
      out.AddLine(style, previous->position, point.position);
    }
    // Also moves on after an arc that gave no strip: that arc leaves a gap, and the next move
    // starts from its end point.
    previous = &point;
  }
}

// --- Tool vectors --------------------------------------------------------------------------

double ToolVectorLength(const qorm::math::BoundsBox& bounds, int vectorMarkerSize) {
  // A smaller divisor gives a longer vector: bounds of 100 x 50 x 30 give 180 / 6 / 10 = 3 for
  // size 1, 1.5 for size 0 and 6 for size 2.
  static constexpr double kDivisors[] = {12.0, 6.0, 3.0};
  const double d =
      vectorMarkerSize >= 0 && vectorMarkerSize <= 2 ? kDivisors[vectorMarkerSize] : kDivisors[1];
  const Eigen::Vector3d size = bounds.max - bounds.min;
  return (size.x() + size.y() + size.z()) / d / 10.0;
}

Point3 ToolVectorEnd(const PathPoint& point, double length) {
  constexpr double kDegree = 3.14159265358979323846 / 180.0;
  // The rightmost factor acts first, and turning (0, 0, length) about Z leaves it unchanged, so
  // angles.z has no effect on the end point. Angles (0, 90, 0) point the vector along +X, (90, 0,
  // 0) along -Y.
  const Eigen::Quaterniond rotation =
      Eigen::AngleAxisd(point.angles.x() * kDegree, Eigen::Vector3d::UnitX()) *
      Eigen::AngleAxisd(point.angles.y() * kDegree, Eigen::Vector3d::UnitY()) *
      Eigen::AngleAxisd(point.angles.z() * kDegree, Eigen::Vector3d::UnitZ());
  return Point3(point.position + rotation * Eigen::Vector3d(0.0, 0.0, length));
}

void WalkToolVectors(const PathObject& path, const UserDefaultSettings& settings, DrawRuns& out) {
  // Computed once from the whole path's bounds, so its vectors share one length. The walk tests no
  // visibility and opens no name; both are up to the caller.
  const double length = ToolVectorLength(path.bounds, settings.GetVectorMarkerSize());
  const DrawStyle normal = Style(ColourFromSetting(settings.ColorVectorMarker), 1, 0xFFFF);
  const DrawStyle error = Style(ColourFromSetting(settings.ColorVectorMarkerErr), 1, 0xFFFF);
  const DrawStyle disabled = Style(kDisabledColour, 1, 0xFFFF);
  for (const PathPoint& point : path.points) {
    if (point.type == PathPoint::kStatement) continue;
    // Disabled takes precedence, so a disabled point with an error mark is drawn grey.
    const DrawStyle& style = IsDisabled(point) ? disabled : (point.errorMark != 0 ? error : normal);
    out.AddLine(style, point.position, ToolVectorEnd(point, length));
  }
}

// --- Shapes --------------------------------------------------------------------------------

Rgba ShapeColour(int index) {
  static constexpr Rgba kTable[15] = {
      {0, 0, 0, 255},     {0, 0, 255, 255},   {255, 0, 0, 255},    {255, 0, 255, 255},
      {0, 255, 0, 255},   {0, 255, 255, 255}, {255, 255, 0, 255},  {255, 255, 255, 255},
      {0, 0, 128, 255},   {128, 0, 0, 255},   {128, 0, 128, 255},  {0, 128, 0, 255},
      {0, 128, 128, 255}, {128, 128, 0, 255}, {128, 128, 128, 255}};
  return index >= 0 && index < 15 ? kTable[index] : kTable[7];
}

std::uint16_t ShapeStipplePattern(int lineType) {
  switch (lineType) {
    case 2:
      return 0xC3C3;
    case 3:
      return 0xAAAA;
    case 4:
      return 0x27FF;
    case 5:
      return 0x24FF;
    default:
      return 0xFFFF;
  }
}

ShapeWalkParameters ShapeWalkParameters::From(const UserDefaultSettings& user,
                                              const SystemSettings& system) {
  ShapeWalkParameters parameters;
  parameters.arrowLength = system.ShapeArrowLength;
  // The setting is in degrees: 15 becomes 0.2618, the default of the field.
  parameters.arrowHalfAngle = system.ShapeArrowAngle * 3.14159265358979323846 / 180.0;
  // Only the tolerance is taken from the settings; the vertex limit keeps ArcDivision's default.
  parameters.arcs.tolerance = user.GetTolerance2DArc();
  return parameters;
}

DrawStyle ShapeEntityStyle(const ShapeBase& entity) {
  return Style(ShapeColour(entity.colour), 3, ShapeStipplePattern(entity.lineType), 1.0f, 5.0f);
}

void WalkShapeEntity(const ShapeBase& entity, const DrawStyle& style,
                     const ShapeWalkParameters& parameters, DrawRuns& out) {
  // The kind alone decides the casts below, so a class that reports kShapeArc or kShapeText must
  // really be ShapeArc or ShapeText. An unlisted kind draws nothing.
  switch (entity.GetKind()) {
    case kShapePoint:
      out.AddPoint(style, entity.GetStartPoint());
      break;
    case kShapeLine: {
      const Point3 start = entity.GetStartPoint();
      const Point3 end = entity.GetEndPoint();
      out.AddLine(style, start, end);
      if (ArrowAtEnd(entity.arrow)) AddLineArrow(out, style, start, end, parameters);
      if (ArrowAtStart(entity.arrow)) AddLineArrow(out, style, end, start, parameters);
      break;
    }
    case kShapeArc: {
      const auto& arc = static_cast<const ShapeArc&>(entity);
      // Starts at 0 for each arc, so the vertex limit does not add up over the arcs of a shape.
      std::size_t vertices = 0;
      AppendArcStrip(out.Run(DrawPrimitive::kLineStrips, style), arc.GetStartPoint(),
                     arc.GetMidPoint(), arc.GetEndPoint(), parameters.arcs, vertices);
      if (ArrowAtEnd(entity.arrow)) AddArcArrow(out, style, arc, false, parameters);
      if (ArrowAtStart(entity.arrow)) AddArcArrow(out, style, arc, true, parameters);
      break;
    }
    case kShapeText: {
      const auto& text = static_cast<const ShapeText&>(entity);
      qorm::math::PolyArray lines;
      // A text without strokes adds no geometry, but the empty run of its name, if one was opened,
      // remains.
      if (LoadStrokeFont(text, lines) == 0) break;
      std::vector<float> strip;
      for (const qorm::math::Poly& poly : lines.polys) {
        strip.clear();
        // The strokes are flat: x and y come from the font polyline and z from the text's
        // position.
        for (const qorm::math::Vertex& v : poly.vertices)
          PushVertex(strip, Eigen::Vector3d(v.position.x, v.position.y, text.position.z()));
        out.AddStrip(style, strip.data(), strip.size() / 3);
      }
      break;
    }
    default:
      break;
  }
}

void WalkShapeObject(const ShapeObject& shape, const ShapeWalkParameters& parameters,
                     DrawRuns& out) {
  for (const ShapeValue& value : shape.entities) {
    const ShapeBase* entity = ShapeHolder::GetShapeType(value);
    // Skipped before OpenName, so an empty value leaves no run behind.
    if (entity == nullptr) continue;
    // Opening a name per entity keeps even equally styled entities in separate runs, so each can
    // carry its own pick id.
    out.OpenName(entity->pickId);
    WalkShapeEntity(*entity, ShapeEntityStyle(*entity), parameters, out);
  }
}

// --- Chains --------------------------------------------------------------------------------

void WalkChains(const qorm::math::Poly3Array& chains, const DrawStyle& style, double arrowSize,
                const ArcDivision& arcs, DrawRuns& out) {
  // Shared by every chain of this call, unlike the feed walk, where each path has its own count.
  std::size_t arcVertices = 0;
  for (const qorm::math::Poly3& chain : chains.polys) {
    // Reset for each chain, so no line joins the end of one to the start of the next.
    const qorm::math::Vertex3* previous = nullptr;
    for (const qorm::math::Vertex3& vertex : chain.vertices) {
      if (previous == nullptr) {
        previous = &vertex;
        continue;
      }
      if (vertex.kind == qorm::math::kArcVertex) {
        DrawRun& run = out.Run(DrawPrimitive::kLineStrips, style);
        const std::size_t count =
            AppendArcStrip(run, previous->position, vertex.via, vertex.position, arcs, arcVertices);
        if (count >= 2) {
          // The arrow follows the last chord, not the true tangent. With 10 vertices in the run
          // `last` is 9 and p starts at float 24: p[0..2] is vertex 8 and p[3..5] vertex 9.
          const std::size_t last = run.VertexCount() - 1;
          const float* p = &run.xyz[(last - 1) * 3];
          // Copied out before AddChainArrow, which may add a kLines run and so make `run` invalid.
          const Point3 from(p[0], p[1], p[2]);
          const Point3 tip(p[3], p[4], p[5]);
          AddChainArrow(out, style, from, tip, arrowSize);
        }
      } else {
        out.AddLine(style, previous->position, vertex.position);
        AddChainArrow(out, style, previous->position, vertex.position, arrowSize);
      }
      previous = &vertex;
    }
  }
}

// --- Models --------------------------------------------------------------------------------

void WalkModelOutlines(const ModelObject& model, DrawRuns& out) {
  const DrawStyle black = Style({0, 0, 0, 255}, 1, 0xFFFF, 1.5f);
  std::vector<float> firsts;
  std::vector<float> seconds;
  for (const OutlineLoop& loop : model.outlines) {
    // Cleared for each loop so that loops are not joined. The strips are not closed here: the last
    // point connects to the first only if the data repeats it, and a loop of one edge gives
    // one-vertex strips that AddStrip drops.
    firsts.clear();
    seconds.clear();
    for (const OutlineEdge& edge : loop) {
      PushVertex(firsts, edge.first);
      PushVertex(seconds, edge.second);
    }
    out.AddStrip(black, firsts.data(), firsts.size() / 3);
    out.AddStrip(black, seconds.data(), seconds.size() / 3);
  }
  for (const OutlineLoop& loop : model.cornerOutlines) {
    // These lines run across each pair, from first to second, where the strips above run along the
    // loop.
    for (const OutlineEdge& edge : loop) out.AddLine(black, edge.first, edge.second);
  }
}

// --- Marker --------------------------------------------------------------------------------

MarkerShape MarkerFor(int currentMarkerSize, double unit) {
  static constexpr double kConeFactors[] = {0.01, 0.015, 0.02, 0.06, 0.1};
  // The fallback keeps `size` within 0 to 6, and the branch below reads the five cone factors only
  // for 0 to 4.
  const int size = currentMarkerSize >= 0 && currentMarkerSize <= 6 ? currentMarkerSize : 2;
  MarkerShape marker;
  if (size <= 4) {
    marker.kind = MarkerShape::Kind::kCone;
    // Lengths scale with `unit`, a window height in model units, so size 2 is 2% of that height at
    // any zoom: a unit of 200 gives length 4 and radius 2.
    marker.length = kConeFactors[size] * unit;
    marker.radius = marker.length / 2.0;
  } else if (size == 5) {
    marker.kind = MarkerShape::Kind::kStick;
    // A unit of 200 gives a rod of length 20 and radius about 0.23; the arrow below has the same
    // length with a shaft radius of about 0.67.
    marker.length = 0.1 * unit;
    marker.radius = marker.length / 88.0;
  } else {
    marker.kind = MarkerShape::Kind::kArrow;
    // The arrow has 12 sides; cone and stick keep the default of 24.
    marker.sides = 12;
    marker.length = 0.1 * unit;
    marker.radius = marker.length / 30.0;
  }
  return marker;
}

}  // namespace lumivane
