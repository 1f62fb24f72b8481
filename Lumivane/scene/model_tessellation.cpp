#include "Lumivane/scene/model_tessellation.h"

#include <cmath>
#include <numbers>

#include "libQorm/math/point_array.h"
#include "libQorm/math/poly.h"

namespace lumivane {

namespace {

using qorm::math::Point3;
using Vec = Eigen::Vector3d;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kHalfPi = 0.5 * std::numbers::pi;
constexpr double kEqual = 1e-6;

bool IsFinite(const qorm::math::Size3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Eigen::Vector3d& v) {
  return v.allFinite();
}

bool Positive(double v) {
  return std::isfinite(v) && v > 0.0;
}

// The angle step whose chord departs by at most t from an arc of radius r (half the radius
// when t exceeds it).
double StepAngle(double r, double t) {
  const double departure = t > r ? r * 0.5 : t;
  return 2.0 * std::acos((r - departure) / r);
}

// 0, step, 2·step, ... until an angle reaches `limit` or lies within 1e-6 of it; the last
// angle is then exactly `limit`.
std::vector<double> AngleSteps(double step, double limit) {
  std::vector<double> angles;
  for (std::size_t k = 0;; ++k) {
    const double a = static_cast<double>(k) * step;
    if (a >= limit - kEqual) {
      angles.push_back(limit);
      return angles;
    }
    angles.push_back(a);
  }
}

// About how many angles AngleSteps gives, for the facet cap before anything is built.
double AngleCount(double step, double limit) {
  return limit / step + 2.0;
}

// Points of an ellipse with the semi-axes (rx, ry) at the angles, in the plane z; the last
// point of a closed loop (angle 2π) repeats the first exactly.
std::vector<Vec> Ellipse(const std::vector<double>& angles, double rx, double ry, double z) {
  std::vector<Vec> points;
  points.reserve(angles.size());
  for (const double a : angles) points.emplace_back(rx * std::cos(a), ry * std::sin(a), z);
  if (angles.size() > 1 && angles.back() == kTwoPi) points.back() = points.front();
  return points;
}

// Collects facets, dropping those with two coinciding vertices (the poles of a sphere, the
// apex ring of a cone).
class MeshBuilder {
 public:
  explicit MeshBuilder(std::vector<MeshFacet>& out) : out_(out) {}
  void Add(const Vec& a, const Vec& b, const Vec& c) {
    if (qorm::math::IsEqualXYZ(a, b) || qorm::math::IsEqualXYZ(b, c) ||
        qorm::math::IsEqualXYZ(a, c)) {
      return;
    }
    MeshFacet& facet = out_.emplace_back();
    const Vec* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
      facet.vertex[i] = {static_cast<float>(v[i]->x()), static_cast<float>(v[i]->y()),
                         static_cast<float>(v[i]->z())};
    }
    facet.CalcNormal();
  }

 private:
  std::vector<MeshFacet>& out_;
};

OutlineEdge Edge(const Vec& first, const Vec& second) {
  return {Point3(first), Point3(second)};
}

// A loop of edges whose two ends are the same point.
OutlineLoop PointLoop(const std::vector<Vec>& points) {
  OutlineLoop loop;
  for (const Vec& p : points) loop.push_back(Edge(p, p));
  return loop;
}

// A loop of edges from the points of `firsts` to the matching points of `seconds`.
OutlineLoop PairLoop(const std::vector<Vec>& firsts, const std::vector<Vec>& seconds) {
  OutlineLoop loop;
  for (std::size_t i = 0; i < firsts.size(); ++i) loop.push_back(Edge(firsts[i], seconds[i]));
  return loop;
}

// The fan of facets from `centre` over a closed loop of points: (centre, p, q) for
// consecutive points, or (centre, q, p) when `reversed`.
void Fan(MeshBuilder& mesh, const Vec& centre, const std::vector<Vec>& loop, bool reversed) {
  for (std::size_t i = 0; i + 1 < loop.size(); ++i) {
    if (reversed) {
      mesh.Add(centre, loop[i + 1], loop[i]);
    } else {
      mesh.Add(centre, loop[i], loop[i + 1]);
    }
  }
}

// The triangles of a convex closed loop (last point = first) as a fan from its first point:
// (p0, p, q), or (p0, q, p) when `reversed`. A rectangle gives two triangles.
void ConvexCap(MeshBuilder& mesh, const std::vector<Vec>& loop, bool reversed) {
  if (loop.size() < 4) return;
  std::vector<Vec> rest(loop.begin() + 1, loop.end() - 1);
  Fan(mesh, loop.front(), rest, reversed);
}

// Side walls between two matching loops: (bottom p, bottom q, top q), (top q, top p, bottom p).
void Walls(MeshBuilder& mesh, const std::vector<Vec>& bottom, const std::vector<Vec>& top) {
  for (std::size_t i = 0; i + 1 < bottom.size(); ++i) {
    if (qorm::math::IsEqualXYZ(bottom[i], bottom[i + 1])) continue;
    mesh.Add(bottom[i], bottom[i + 1], top[i + 1]);
    mesh.Add(top[i + 1], top[i], bottom[i]);
  }
}

// The closed solid between two matching convex loops: both caps and the side walls.
void Prism(std::vector<MeshFacet>& facets, const std::vector<Vec>& bottom,
           const std::vector<Vec>& top) {
  MeshBuilder mesh(facets);
  facets.reserve(bottom.size() * 4);
  // The loops are convex, so a fan from the first point triangulates each cap.
  ConvexCap(mesh, bottom, true);
  ConvexCap(mesh, top, false);
  Walls(mesh, bottom, top);
}

std::vector<Vec> Lifted(const std::vector<Vec>& loop, double z) {
  std::vector<Vec> out = loop;
  for (Vec& p : out) p.z() = z;
  return out;
}

// The x, y positions of a polygon as points at z = 0, consecutive repeats dropped.
std::vector<Vec> PolyPoints(const qorm::math::Poly& poly) {
  std::vector<Vec> points;
  for (const qorm::math::Vertex& v : poly.vertices) {
    const Vec p(v.position.x, v.position.y, 0.0);
    if (points.empty() || !qorm::math::IsEqualXYZ(points.back(), p)) points.push_back(p);
  }
  return points;
}

bool BuildBox(ModelObject& m, double t) {
  const auto& b = m.box;
  const double sx = b.Size.x;
  const double sy = b.Size.y;
  const double hx = sx / 2;
  const double hy = sy / 2;
  if (!Positive(sx) || !Positive(sy) || !std::isfinite(b.Height)) return false;
  qorm::math::Poly poly;
  using qorm::math::Point;
  double arcPoints = 0;  // about how many chord points the arcs give
  if (b.Type == 0 && std::abs(b.Radius) < kEqual) {
    poly.AddPoint(Point(-hx, -hy));
    poly.AddPoint(Point(hx, -hy));
    poly.AddPoint(Point(hx, hy));
    poly.AddPoint(Point(-hx, hy));
    poly.AddPoint(Point(-hx, -hy));
  } else if (b.Type == 0) {
    const double r = b.Radius;
    if (!Positive(r) || r > std::min(hx, hy) + kEqual) return false;
    arcPoints = 4 * AngleCount(StepAngle(r, t), kHalfPi);
    if (arcPoints * 4 > static_cast<double>(kMaxParametricFacets)) return false;
    poly.AddPoint(Point(-hx + r, -hy));
    poly.AddPoint(Point(hx - r, -hy));
    poly.AddArc(r, Point(hx, -hy + r), Point(hx - r, -hy + r));
    poly.AddPoint(Point(hx, hy - r));
    poly.AddArc(r, Point(hx - r, hy), Point(hx - r, hy - r));
    poly.AddPoint(Point(-hx + r, hy));
    poly.AddArc(r, Point(-hx, hy - r), Point(-hx + r, hy - r));
    poly.AddPoint(Point(-hx, -hy + r));
    poly.AddArc(r, Point(-hx + r, -hy), Point(-hx + r, -hy + r));
  } else if (b.Type == 1) {
    const double r = hy;
    if (sx < sy - kEqual) return false;
    arcPoints = AngleCount(StepAngle(r, t), kTwoPi);
    if (arcPoints * 4 > static_cast<double>(kMaxParametricFacets)) return false;
    poly.AddPoint(Point(-hx + r, -r));
    poly.AddPoint(Point(hx - r, -r));
    poly.AddArc(r, Point(hx - r, r), Point(hx - r, 0));
    poly.AddPoint(Point(-hx + r, r));
    poly.AddArc(r, Point(-hx + r, -r), Point(-hx + r, 0));
  } else {
    return false;
  }
  const double z0 = 0.0;
  const double z1 = b.Height;

  const std::vector<Vec> cornerPoints = PolyPoints(poly);
  m.cornerOutlines.push_back(PairLoop(cornerPoints, Lifted(cornerPoints, z1)));

  // Caps and walls share one division of the outline, so their edges meet exactly.
  poly.DivideArcs(t);
  const std::vector<Vec> chord = PolyPoints(poly);
  const std::vector<Vec> bottom = Lifted(chord, z0);
  const std::vector<Vec> top = Lifted(chord, z1);
  m.outlines.push_back(PairLoop(bottom, top));

  Prism(m.facets, bottom, top);
  return true;
}

bool BuildCylinder(ModelObject& m, double t) {
  const auto& c = m.cylinder;
  const double bx = c.Size_bottom.x;
  const double by = c.Size_bottom.y;
  const double ux = c.Size_upper.x;
  const double uy = c.Size_upper.y;
  if (!Positive(bx) || !Positive(by) || !(ux >= 0.0) || !(uy >= 0.0) ||
      !std::isfinite(ux + uy + c.Height)) {
    return false;
  }
  const double s = StepAngle(bx / 2, t);
  if (AngleCount(s, kTwoPi) * 4 > static_cast<double>(kMaxParametricFacets)) return false;
  const double zFirst = c.Height >= 0 ? 0.0 : c.Height;
  const double zSecond = c.Height >= 0 ? c.Height : 0.0;
  const std::vector<double> angles = AngleSteps(s, kTwoPi);
  const std::vector<Vec> bottom = Ellipse(angles, bx / 2, by / 2, zFirst);
  const std::vector<Vec> upper = Ellipse(angles, ux / 2, uy / 2, zSecond);
  m.outlines.push_back(PairLoop(upper, bottom));

  Prism(m.facets, bottom, upper);
  return true;
}

bool BuildSphere(ModelObject& m, double t) {
  const auto& sp = m.sphere;
  const double r = sp.PCD / 2;
  if (!Positive(r) || sp.Type < 0 || sp.Type > 2) return false;
  const double n = std::floor(kTwoPi / StepAngle(r, t));
  if (!(n * n <= static_cast<double>(kMaxParametricFacets))) return false;
  const double d = kTwoPi / std::max(n, 3.0);
  const std::vector<double> longitudes = AngleSteps(d, kTwoPi);
  const std::vector<double> latitudes = AngleSteps(d, kHalfPi);

  // Ring k of a half: the latitude ±latitudes[k]; the pole ring is one point repeated.
  const auto ring = [&](std::size_t k, double sign) {
    const double phi = latitudes[k];
    const double radius = k + 1 == latitudes.size() ? 0.0 : r * std::cos(phi);
    const double z = k + 1 == latitudes.size() ? sign * r : sign * r * std::sin(phi);
    return Ellipse(longitudes, radius, radius, z);
  };
  MeshBuilder mesh(m.facets);
  m.facets.reserve(static_cast<std::size_t>(n * n) + longitudes.size() * 2);
  const std::vector<Vec> equator = ring(0, 1.0);
  for (int half = 0; half < 2; ++half) {
    const bool upper = half == 0;
    if ((upper && sp.Type == 2) || (!upper && sp.Type == 1)) continue;
    std::vector<Vec> lower = equator;
    for (std::size_t k = 0; k + 1 < latitudes.size(); ++k) {
      const std::vector<Vec> next = ring(k + 1, upper ? 1.0 : -1.0);
      // In the lower half the rings take each other's places, so the faces point outward.
      const std::vector<Vec>& a = upper ? lower : next;
      const std::vector<Vec>& b = upper ? next : lower;
      for (std::size_t j = 0; j + 1 < longitudes.size(); ++j) {
        mesh.Add(a[j], a[j + 1], b[j + 1]);
        mesh.Add(b[j + 1], b[j], a[j]);
      }
      lower = next;
    }
  }
  if (sp.Type != 0) {
    Fan(mesh, Vec(0, 0, 0), equator, sp.Type == 1);
    m.outlines.push_back(PointLoop(equator));
  }
  return true;
}

bool BuildTriangle(ModelObject& m, double t) {
  const auto& tr = m.triangle;
  const double sx = tr.Size.x;
  const double sy = tr.Size.y;
  if (!Positive(sx) || !Positive(sy) || !std::isfinite(tr.Height)) return false;
  std::vector<Vec> base;
  if (tr.Type == 0) {
    const double s = StepAngle(sx / 2, t);
    if (AngleCount(s, kTwoPi) * 2 > static_cast<double>(kMaxParametricFacets)) return false;
    base = Ellipse(AngleSteps(s, kTwoPi), sx / 2, sy / 2, 0.0);
  } else if (tr.Type == 1) {
    base = {Vec(-sx / 2, -sy / 2, 0), Vec(sx / 2, -sy / 2, 0), Vec(sx / 2, sy / 2, 0),
            Vec(-sx / 2, sy / 2, 0), Vec(-sx / 2, -sy / 2, 0)};
  } else {
    return false;
  }
  const Vec apex(0, 0, tr.Height);
  MeshBuilder mesh(m.facets);
  m.facets.reserve(base.size() * 2);
  for (std::size_t i = 0; i + 1 < base.size(); ++i) mesh.Add(apex, base[i], base[i + 1]);
  if (tr.Type == 1) {
    OutlineLoop corners;
    for (const Vec& p : base) corners.push_back(Edge(apex, p));
    m.cornerOutlines.push_back(std::move(corners));
  }
  Fan(mesh, Vec(0, 0, 0), base, true);
  m.outlines.push_back(PointLoop(base));
  return true;
}

// A solid built with a negative height has every face turned inward: its signed volume is
// negative. Reversing each facet's vertex order turns them out again.
void TurnFacesOutward(std::vector<MeshFacet>& facets) {
  double volume = 0;
  for (const MeshFacet& f : facets) {
    const Vec a(f.vertex[0][0], f.vertex[0][1], f.vertex[0][2]);
    const Vec b(f.vertex[1][0], f.vertex[1][1], f.vertex[1][2]);
    const Vec c(f.vertex[2][0], f.vertex[2][1], f.vertex[2][2]);
    volume += a.dot(b.cross(c));
  }
  if (volume >= 0) return;
  for (MeshFacet& f : facets) {
    std::swap(f.vertex[1], f.vertex[2]);
    f.CalcNormal();
  }
}

void Place(ModelObject& m, const qorm::math::Size3& point, int base) {
  if (m.type != kModelSphere) {
    // A copy: Rotate adds the angles to the model's own, which must not change the turn.
    const qorm::math::Size3 angle = *m.AngleParameter();
    m.Rotate(m.bounds.GetCenter(), angle);
    m.Move(qorm::math::Size3(0, 0, -m.bounds.min.z()));
  }
  m.Move(point);
  const double w = m.bounds.max.x() - m.bounds.min.x();
  const double d = m.bounds.max.y() - m.bounds.min.y();
  // The offset of each anchor in halves of W and D (anchor 0 and unknown values: none).
  static constexpr int kAnchor[9][2] = {{0, 0},  {1, -1}, {0, -1}, {-1, -1}, {-1, 0},
                                        {-1, 1}, {0, 1},  {1, 1},  {1, 0}};
  if (base >= 1 && base <= 8) {
    m.Move(qorm::math::Size3(kAnchor[base][0] * w / 2, kAnchor[base][1] * d / 2, 0));
  }
}

}  // namespace

bool BuildParametricModelFacets(ModelObject& model, const ViewerSettings& settings) {
  model.ClearMesh();
  const double t = settings.ModelingToleranceArc;
  qorm::math::Size3* pointParameter = model.PointParameter();
  if (pointParameter == nullptr || !Positive(t)) return false;
  const qorm::math::Size3 point = *pointParameter;
  qorm::math::Size3* angleParameter = model.AngleParameter();
  const qorm::math::Size3 angle = angleParameter ? *angleParameter : qorm::math::Size3();
  // A placement or angle that is NaN or infinite (or overflowed in the file) places nothing.
  if (!IsFinite(point) || !IsFinite(angle)) return false;

  bool built = false;
  int base = 0;
  switch (model.type) {
    case kModelBox:
      built = BuildBox(model, t);
      base = model.box.Base;
      break;
    case kModelCylinder:
      built = BuildCylinder(model, t);
      base = model.cylinder.Base;
      break;
    case kModelSphere:
      built = BuildSphere(model, t);
      base = model.sphere.Base;
      break;
    case kModelTriangle:
      built = BuildTriangle(model, t);
      base = model.triangle.Base;
      break;
    default:
      break;
  }
  if (!built || model.facets.empty() || model.facets.size() > kMaxParametricFacets) {
    model.ClearMesh();
    return false;
  }
  TurnFacesOutward(model.facets);
  model.CalcBoundsBox();
  model.BuildVertexArrays();
  Place(model, point, base);
  *pointParameter = point;
  if (angleParameter) *angleParameter = angle;
  // Finite values far apart can still sum past the largest double.
  if (!IsFinite(model.bounds.min) || !IsFinite(model.bounds.max)) {
    model.ClearMesh();
    return false;
  }
  return true;
}

}  // namespace lumivane
