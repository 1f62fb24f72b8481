// The outline of a milling or drilling tool in the (radius, height) half-plane.
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "libQorm/cnc/tool.h"
#include "libQorm/math/intersect.h"
#include "libQorm/math/poly.h"
#include "libQorm/math/tolerance.h"

namespace qorm::cnc {

namespace {

using math::Point;
using math::Poly;

double Radians(double degrees) {
  return degrees * math::kPi / 180.0;
}

// Values within this of 0 count as "not given" for the outline's optional features.
constexpr double kUnset = 0.001;

bool IsSet(double value) {
  return std::abs(value) >= kUnset;
}

// The four outlines that are built together: whole tool, cutting part, neck and shank.
struct Outlines {
  Poly whole;
  Poly flute;
  Poly neck;
  Poly shank;
  bool buildable = true;

  // tan of an angle in degrees; an angle at 90 degrees (or an odd multiple) has none, and the
  // outline cannot be built.
  double Tan(double degrees) {
    const double radians = Radians(degrees);
    if (std::abs(std::cos(radians)) < 1e-12) buildable = false;
    return std::tan(radians);
  }

  static void Add(std::initializer_list<Poly*> targets, const Point& p) {
    for (Poly* target : targets) target->AddPoint(p);
  }
  static void AddArc(std::initializer_list<Poly*> targets, const Point& end, const Point& centre,
                     double radius) {
    for (Poly* target : targets) target->AddArc(radius, end, centre);
  }
};

bool IsFinite(const Poly& poly) {
  for (const math::Vertex& v : poly.vertices) {
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return false;
    if (v.IsArc() &&
        !(std::isfinite(v.centre.x) && std::isfinite(v.centre.y) && std::isfinite(v.radius))) {
      return false;
    }
  }
  return true;
}

}  // namespace

void Tool::MakeProfile(math::Poly& out, double arcTolerance, int part) const {
  out.Init();
  const int category = GetCategory();
  if (category != 100 && category != 200) return;

  Outlines o;
  Poly* const w = &o.whole;
  Poly* const f = &o.flute;
  Poly* const n = &o.neck;
  Poly* const s = &o.shank;
  const double r = DIA / 2;
  Point p(0, 0);

  // The tip and the cutting part.
  Outlines::Add({w, f}, p);
  bool flute_top_done = false;
  switch (TYPE) {
    case 101:
    case 104:
    case 107:
    case 110:
    case 203:
    case 204:
    case 205:
    case 206:
    case 208:
      p = Point(r, 0);
      Outlines::Add({w, f}, p);
      break;
    case 102:
    case 108:
    case 111:
      p = Point(r, r);
      Outlines::AddArc({w, f}, p, Point(0, r), r);
      if (TYPE == 108) {
        // The ball closes above the equator: asin has no value once FLUTELENGTH leaves 0…2R.
        const double sine = (FLUTELENGTH - r) / r;
        if (!(std::abs(sine) <= 1)) return;
        const double theta = std::asin(sine);
        p = Point(r * std::cos(theta), r + r * std::sin(theta));
        Outlines::AddArc({w, f}, p, Point(0, r), r);
        flute_top_done = true;
      }
      break;
    case 103:
    case 112:
      p = Point(r - CRAD, 0);
      Outlines::Add({w, f}, p);
      if (IsSet(CRAD)) {
        p = Point(r, CRAD);
        Outlines::AddArc({w, f}, p, Point(r - CRAD, CRAD), CRAD);
      }
      break;
    case 105:
    case 201:
      p = Point(r, r * std::tan(Radians(45)));
      Outlines::Add({w, f}, p);
      break;
    case 106:
      p = Point(r, 0);
      Outlines::Add({w, f}, p);
      if (IsSet(CRAD)) {
        p = Point(r + CRAD, CRAD);
        Outlines::AddArc({w, f}, p, Point(r + CRAD, 0), -CRAD);
      }
      break;
    default:
      p = Point(r, r * std::tan(0.4014257279586958));  // 23 degrees
      Outlines::Add({w, f}, p);
      break;
  }

  bool neck_and_shank = true;
  if (!flute_top_done) {
    p.x += TYPE == 104 ? (DIA2 - DIA) / 2 : o.Tan(TAPERANGLE) * FLUTELENGTH;
    p.y = FLUTELENGTH;
    Outlines::Add({w, f}, p);
    if (TYPE == 208 && IsSet(DIA2)) {
      // A counterbore: the pilot steps out to the cutting diameter DIA2 up to SHOLDERLENGTH.
      Outlines::Add({w, f}, Point(DIA2 / 2, p.y));
      p = Point(DIA2 / 2, SHOLDERLENGTH);
      Outlines::Add({w, f}, p);
      Outlines::Add({f}, Point(0, p.y));
      neck_and_shank = false;
    }
  }
  if (neck_and_shank) {
    Outlines::Add({f}, Point(0, p.y));
    if (IsSet(SHOLDERLENGTH)) {
      Outlines::Add({n}, Point(0, p.y));
      Outlines::Add({n}, p);
      if (IsSet(NECKDIA)) {
        p.x = NECKDIA / 2;
        Outlines::Add({w, n}, p);
      }
      if (IsSet(NECKANGLE)) {
        p = Point(NECKDIA / 2, p.y + NECKLENGTH);
        Outlines::Add({w, n}, p);
      }
      const Point q = p;
      const double d = SHOLDERLENGTH - FLUTELENGTH;
      p = Point(p.x + o.Tan(NECKTAPERANGLE) * d, p.y + d);
      Outlines::Add({w, n}, p);
      const double cone_direction = Radians(90 - NECKANGLE);
      if (IsSet(NECKRAD)) {
        // The fillet's centre lies NECKRAD to the right of the neck line's upper end.
        const Point centre = math::Line(q, p).GetOffsetLine(-NECKRAD).end;
        Point end = p;
        if (!IsSet(NECKANGLE)) {
          const math::Line shank_side(Point(SHANKDIA / 2, centre.y), Point(SHANKDIA / 2, LENGTH));
          math::PointPair hits;
          if (math::IntersectLineArc(shank_side, math::Arc(centre, NECKRAD, 0, math::kTwoPi),
                                     hits) > 0) {
            end = hits[0];
          }
        } else {
          math::LineABC cone(centre, cone_direction);
          cone.c -= NECKRAD;
          end = cone.Project(centre);
        }
        p = end;
        Outlines::AddArc({w, n}, p, centre, -NECKRAD);
      }
      if (IsSet(NECKANGLE)) {
        const math::LineABC cone(w->vertices.back().position, cone_direction);
        const math::LineABC shank_side(Point(SHANKDIA / 2, 0), Point(SHANKDIA / 2, 1));
        math::IntersectLineABC(cone, shank_side, p);
        Outlines::Add({w, n}, p);
      }
      Outlines::Add({n}, Point(0, p.y));
    }
  }

  // The shank up to LENGTH.
  Outlines::Add({s}, Point(0, p.y));
  Outlines::Add({s}, p);
  const double m = o.Tan(SHANKTAPERANGLE) * (LENGTH - p.y);
  if (!math::IsNear(w->vertices.back().position.x, SHANKDIA / 2)) {
    p.x = SHANKDIA / 2;
    Outlines::Add({w, s}, p);
  }
  p = Point(p.x + m, LENGTH);
  Outlines::Add({w, s}, p);
  Outlines::Add({s, w}, Point(0, LENGTH));
  if (!o.buildable) return;

  for (Poly* outline : {w, f, n, s}) {
    if (outline->vertices.empty()) continue;
    outline->Simplify(0.001);
    if (outline->vertices.size() < 2) outline->Init();
  }
  const Poly* chosen = part == 1 ? f : part == 2 ? n : part == 3 ? s : w;
  if (!IsFinite(*chosen)) return;
  out = *chosen;
  out.DivideArcs(arcTolerance);
}

}  // namespace qorm::cnc
