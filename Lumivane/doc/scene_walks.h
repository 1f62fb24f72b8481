// The walks that turn paths, shape entities, chains, tool vectors and model outlines into
// vertex arrays in runs of equal drawing state, and the marker table. No GL: the renderer
// hands each run to one vertex-array draw.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Lumivane/scene/model_object.h"
#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/shape_object.h"
#include "libQorm/math/point3.h"
#include "libQorm/math/poly3.h"

namespace lumivane {

struct UserDefaultSettings;
struct SystemSettings;

// How a run's vertices are joined: single points, pairs of segment ends (the stipple starts
// anew with every segment), or strips (the stipple runs on along a strip).
enum class DrawPrimitive { kPoints, kLines, kLineStrips };

// Red, green, blue, alpha.
using Rgba = std::array<std::uint8_t, 4>;

// A settings colour 0x00BBGGRR with the given alpha.
Rgba ColourFromSetting(int value, std::uint8_t alpha = 255);

// The state a run is drawn with. The stipple pattern only takes effect where the renderer
// has stippling on.
struct DrawStyle {
  Rgba colour{255, 255, 255, 255};
  int stippleFactor = 1;
  std::uint16_t stipplePattern = 0xFFFF;
  float lineWidth = 1.0f;
  float pointSize = 1.0f;
  bool operator==(const DrawStyle&) const = default;
};

// One draw: vertices (x, y, z floats) of one primitive in one style under one selection name
// (0: none). Strips are listed by their first vertex and vertex count.
struct DrawRun {
  DrawPrimitive primitive = DrawPrimitive::kLines;
  DrawStyle style;
  int name = 0;
  std::vector<float> xyz;
  std::vector<int> firsts;
  std::vector<int> counts;

  std::size_t VertexCount() const { return xyz.size() / 3; }
};

// The runs of one display list in drawing order. Geometry under one name gathers in one run
// per primitive and style, whatever the order it came in (the runs of a name draw the same
// pixels in any order but where two styles cross).
class DrawRuns {
 public:
  std::vector<DrawRun> runs;

  // Opens `name` (0: none): later geometry goes to runs under it. A name opened with no
  // geometry after it still gets an empty run, so its selection name is given out.
  void OpenName(int name);
  void AddPoint(const DrawStyle& style, const qorm::math::Point3& p);
  void AddLine(const DrawStyle& style, const qorm::math::Point3& a, const qorm::math::Point3& b);
  // A strip of the vertices xyz[from, end) of `xyz` (floats); nothing for fewer than 2.
  void AddStrip(const DrawStyle& style, const float* xyz, std::size_t vertices);
  // The run under the open name for `primitive` and `style`, made when missing.
  DrawRun& Run(DrawPrimitive primitive, const DrawStyle& style);
  std::size_t VertexCount() const;

 private:
  int name_ = 0;
  std::size_t nameStart_ = 0;  // the first run of the open name
};

// --- Paths ---------------------------------------------------------------------------------

// Grey of disabled points, and the stipples of rapid and disabled moves.
inline constexpr Rgba kDisabledColour{64, 64, 64, 255};
inline constexpr std::uint16_t kDashedPattern = 0xF0F0;

// Arc division for drawing: the chord tolerance, and the drawing vertices a path's arcs may
// add in full detail before each further arc gives only its middle and end points.
struct ArcDivision {
  double tolerance = 0.01;
  std::size_t pathVertexLimit = 50000000;
};

// The rapid moves of one path under `name`: statements skipped; the first remaining point
// only becomes previous; each later rapid point adds a line from the previous one in
// ColorRapidPath dashed (1, 0xF0F0), grey when disabled. A hidden path (`visible` false)
// gets its name but no geometry.
void WalkRapidMoves(const PathObject& path, bool visible, int name,
                    const UserDefaultSettings& settings, DrawRuns& out);

// The feed moves of one path under `name`, statements skipped: the first point becomes
// previous, a rapid point becomes previous without drawing, an arc middle point is
// remembered ((0, 0, 0) until the path has one); every other point draws from the
// previous one: an arc end the arc through the remembered middle point as a strip, any
// other type a line. The style is that of the pair (type, disabled): ColorArcPath for arc
// ends, else the path's own colour or ColorPath, solid; disabled points grey and dashed.
void WalkFeedMoves(const PathObject& path, bool visible, int name,
                   const UserDefaultSettings& settings, const ArcDivision& arcs, DrawRuns& out);

// --- Tool vectors --------------------------------------------------------------------------

// The length of a path's tool vectors: (dx + dy + dz) / d / 10 of its bounds, d = 12, 6, 3
// for VectorMarkerSize 0, 1, 2 (other values as 1).
double ToolVectorLength(const qorm::math::BoundsBox& bounds, int vectorMarkerSize);
// The end of a point's tool vector: position + Rx(i)·Ry(j)·Rz(k)·(0, 0, length).
qorm::math::Point3 ToolVectorEnd(const PathPoint& point, double length);
// The tool vectors of one visible path as lines: ColorVectorMarkerErr for points with an
// error mark, else ColorVectorMarker, grey for disabled points; statements have none.
void WalkToolVectors(const PathObject& path, const UserDefaultSettings& settings, DrawRuns& out);

// --- Shapes --------------------------------------------------------------------------------

// The entity colour table (index 0-14); any other index gives white (7).
Rgba ShapeColour(int index);
// The stipple pattern of a line type (factor 3): 2 0xC3C3, 3 0xAAAA, 4 0x27FF, 5 0x24FF,
// other values solid.
std::uint16_t ShapeStipplePattern(int lineType);

// Arrow heads and arcs of shape entities.
struct ShapeWalkParameters {
  double arrowLength = 2.5;        // ShapeArrowLength
  double arrowHalfAngle = 0.2618;  // ShapeArrowAngle in radians
  ArcDivision arcs;
  static ShapeWalkParameters From(const UserDefaultSettings& user, const SystemSettings& system);
};

// One entity in `style` under the open name: a point; a line with arrow heads by its arrow
// mode (2 end, 3 start, 4 both) as strips wing-tip-wing at the tip's z; an arc divided into
// a strip with its arrow heads; a text's stroke-font polylines as strips at its z.
void WalkShapeEntity(const ShapeBase& entity, const DrawStyle& style,
                     const ShapeWalkParameters& parameters, DrawRuns& out);
// The entity's own style in the shape list: its colour, its line type's stipple (factor 3),
// line width 1, point size 5.
DrawStyle ShapeEntityStyle(const ShapeBase& entity);
// Every entity of a layer under its pick id, in its own style.
void WalkShapeObject(const ShapeObject& shape, const ShapeWalkParameters& parameters,
                     DrawRuns& out);

// --- Chains --------------------------------------------------------------------------------

// The chain polylines in `style`: each arc vertex the arc from the previous vertex through
// its via point as a strip, each line vertex a line; then at the vertex an arrow head, a fan
// of lines to CirclePoints3D of the last chord with `arrowSize` and 15°. An arc divided into
// fewer than 2 points draws neither strip nor arrow.
void WalkChains(const qorm::math::Poly3Array& chains, const DrawStyle& style, double arrowSize,
                const ArcDivision& arcs, DrawRuns& out);

// --- Models --------------------------------------------------------------------------------

// A model's outline data in black at line width 1.5: for each outline loop a strip through
// the first points of its pairs and one through the second points; for each corner loop a
// line per pair.
void WalkModelOutlines(const ModelObject& model, DrawRuns& out);

// --- The current-point marker --------------------------------------------------------------

// The marker of CurrentMarkerSize (other values as 2) for `unit` = h / s model units per
// window height: a cone (tip on the point, radius `radius` at `length` along +Z), a stick (a
// rod of radius `radius` and `length`), or an arrow (shaft radius `radius`, 0.85 length; head
// 2.5 radius by 0.15 length, its tip on the point).
struct MarkerShape {
  enum class Kind { kCone, kStick, kArrow };
  Kind kind = Kind::kCone;
  int sides = 24;
  double length = 0.0;
  double radius = 0.0;
};
MarkerShape MarkerFor(int currentMarkerSize, double unit);

}  // namespace lumivane
