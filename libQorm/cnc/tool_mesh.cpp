// The facet meshes of cutting tools: revolved bodies, wire guides and turning inserts.
#include <cmath>
#include <list>
#include <vector>

#include "libQorm/cnc/revolve.h"
#include "libQorm/cnc/stl_object.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/math/triangle.h"

namespace qorm::cnc {

namespace {

using math::Point;
using math::Point3;
using math::Poly;

// Revolved bodies of fixed or given spans use this chord tolerance.
constexpr double kBodyChordTolerance = 0.01;

void RevolveBody(util::STLObject& out, std::vector<ProfileSpan> spans, const std::wstring& name,
                 double lift) {
  FillSpanGaps(spans);
  out.name = name;
  RevolveSpans(out, spans, 0.0, kBodyChordTolerance);
  if (lift != 0) out.Move(math::Size3(0, 0, lift));
}

bool IsFinite(const Point3& p) {
  return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
}

// The outline of a turning insert in its own plane, counter-clockwise and divided into
// chords, placed for its orientation group `g`; empty when the shape gives none.
Poly InsertOutline(const Tool& tool, double& thickness) {
  const int g = tool.GetTypeGroup();
  const int shape = tool.FLUTE - 100 * g;
  const double e = tool.FLUTELENGTH;
  const double r = tool.DIA;  // the corner radius
  const Point origin(0, 0);
  const double degrees = math::kPi / 180.0;
  thickness = 4.76;

  Poly outline;
  Point centre;
  if (shape == 4) {  // round
    thickness = 3.5;
    centre = Point(r, r);
    outline.AddPoint(Point(r, 0));
    outline.AddArc(r, Point(r, 0), centre);
  } else if (shape == 2) {  // square
    thickness = 3.5;
    for (const Point& p : {Point(0, 0), Point(e, 0), Point(e, 2.5 * e), Point(0, 2.5 * e)}) {
      outline.AddPoint(p);
    }
    outline.Close();
    centre = Point(e / 2, 1.25 * e);
    if (r >= math::kTolerance) {
      outline.FilletCorner(r, Point(0, 0));
      outline.FilletCorner(r, Point(e, 0));
    }
  } else {  // triangle, rhombus
    const Point p2 = math::RotatePoint(origin, -tool.TAPERANGLE * degrees, Point(0, e));
    const Point p1 = math::RotatePoint(origin, -tool.FLUTEANGLE * degrees, p2);
    centre = Point((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    std::vector<Point> corners{origin, p1};
    if (shape == 3) corners.push_back(math::MirrorPoint(math::Line(p1, p2), origin));
    corners.push_back(p2);
    for (const Point& p : corners) outline.AddPoint(p);
    outline.Close();
    if (r >= math::kTolerance) {
      for (const Point& p : corners) outline.FilletCorner(r, p);
    }
  }

  const double v = Point::Angle(origin, centre);
  const math::Line x_axis(Point(0, 0), Point(1, 0));
  const math::Line y_axis(Point(0, 0), Point(0, 1));
  const bool square = shape == 2;
  const bool round = shape == 4;
  switch (g) {
    case 1:
      outline.Mirror(x_axis);
      outline.Mirror(y_axis);
      break;
    case 2:
      outline.Mirror(x_axis);
      break;
    case 4:
      outline.Mirror(y_axis);
      break;
    case 5:
    case 6:
    case 7:
    case 8: {
      // Square: centred on the cutting edge and turned; round: moved beside the origin;
      // others: the corner's bisector turned to the group's direction.
      static constexpr double kSquareTurn[] = {math::kPi, -math::kPi / 2, 0, math::kPi / 2};
      static constexpr double kRoundX[] = {0, 1, 0, -1};
      static constexpr double kRoundY[] = {-1, 0, 1, 0};
      static constexpr double kOtherTurn[] = {-math::kPi / 2, 0, math::kPi / 2, math::kPi};
      const int i = g - 5;
      if (square) {
        outline.Move(-e / 2, 0);
        if (kSquareTurn[i] != 0) outline.Rotate(origin, kSquareTurn[i]);
      } else if (round) {
        outline.Move(-r, -r);
        outline.Move(kRoundX[i] * r, kRoundY[i] * r);
      } else {
        outline.Rotate(origin, kOtherTurn[i] - v);
      }
      break;
    }
    case 9:
      if (round) {
        outline.Move(-centre.x, -centre.y);
      } else {
        outline.Move(centre.x, centre.y);
      }
      break;
    default:
      break;
  }

  outline.DivideArcs(0.01);
  if (outline.GetOrientation() != 1) outline.Reverse();
  outline.DivideArcs(0.01);

  // The caps and the side walls must share their corners exactly: positions that repeat
  // their predecessor go (the triangulation leaves them out too), and the closing position,
  // which the division recomputes from the last arc, becomes the first one again.
  Poly corners;
  for (const math::Vertex& vertex : outline.vertices) {
    if (corners.vertices.empty() || !corners.vertices.back().position.IsEqual(vertex.position)) {
      corners.AddPoint(vertex.position);
    }
  }
  if (corners.vertices.size() > 1 && corners.IsClosed()) {
    corners.vertices.back().position = corners.vertices.front().position;
  }
  corners.divided = outline.divided;
  corners.chordTolerance = outline.chordTolerance;
  return corners;
}

// The insert extruded downward from z 0 by its thickness, then stood up about the X axis.
void MakeInsertMesh(const Tool& tool, util::STLObject& out) {
  double thickness = 0;
  const Poly outline = InsertOutline(tool, thickness);
  std::list<math::Triangle> triangles;
  if (outline.Triangulate(math::PolyArray(), triangles) == 0) return;
  const auto at = [](const Point& p, double z) { return Point3(p.x, p.y, z); };
  for (const math::Triangle& t : triangles) {
    out.facets.emplace_back(at(t.a, 0), at(t.b, 0), at(t.c, 0));
    out.facets.emplace_back(at(t.a, -thickness), at(t.c, -thickness), at(t.b, -thickness));
  }
  for (auto previous = outline.vertices.begin(), it = std::next(previous);
       it != outline.vertices.end(); previous = it++) {
    const Point& a = previous->position;
    const Point& b = it->position;
    out.facets.emplace_back(at(a, 0), at(a, -thickness), at(b, -thickness));
    out.facets.emplace_back(at(b, -thickness), at(b, 0), at(a, 0));
  }
  out.Rotate(Point3(0, 0, 0), math::Size3(math::kPi / 2, 0, 0));
}

}  // namespace

void Tool::MakeMesh(util::STLObject& out, int part) const {
  out.facets.clear();
  switch (TYPE) {
    case 401:
      if (part == 0) {
        RevolveBody(out, {{DIA, DIA, LENGTH}}, ID, LENGTH);
      } else if (part == 4) {
        RevolveBody(out, {{30, 30, 5}, {30, 10, 10}, {10, 10, 2.5}}, ID, 17.5);
      } else if (part == 5) {
        RevolveBody(out, {{10, 10, 2.5}, {10, 30, 10}, {30, 30, 5}}, ID, 0);
      }
      break;
    case 501:
      if (part == 0) RevolveBody(out, {{DIA, DIA, PARAM1}}, ID, 0);
      break;
    case 999:
      if (part == 0) RevolveBody(out, {{5, 0, 5}}, ID, 5);
      break;
    case 301:
      if (part == 0) MakeInsertMesh(*this, out);
      break;
    default: {
      Poly outline;
      MakeProfile(outline, DIA / 10 * 0.005, part);
      if (!outline.vertices.empty()) RevolveOutline(outline, ID, DIA / 10 * 0.01, out);
      break;
    }
  }
  // Dimensions beyond what a body can have never reach the mesh as coordinates that are not
  // finite.
  for (const util::STLFacet& facet : out.facets) {
    if (!IsFinite(facet.p0) || !IsFinite(facet.p1) || !IsFinite(facet.p2)) {
      out.facets.clear();
      return;
    }
  }
}

}  // namespace qorm::cnc
