/*
 * Turns points, arcs, ellipses, splines and texts in space into drawing records. Curves that a
 * circular arc record cannot hold become chains of lines: EllipseChain divides its sweep evenly,
 * while SplineChain evaluates a B-spline through Spline and halves its spans until the pieces are
 * flat enough. Every record goes through Add, which stamps it with the colour, line type and layer
 * found in the shared attributes, so a caller sets those before drawing. Add throws at the record
 * limit, and the records appended before that stay in the drawing.
 */
#include "Lumivane/scene/formats/dxf_geometry.h"

#include <Eigen/Geometry>
#include <algorithm>
#include <cmath>

#include "libQorm/math/arc.h"
#include "libQorm/math/plane_frame.h"
#include "libQorm/math/tolerance.h"

namespace torveklib::cadcam::dxf {
namespace {

using qorm::math::kTwoPi;

// Relative tolerance of the tests for a circular arc and for a plane parallel to XY.
constexpr double kShapeTolerance = 1e-9;

// Clamping the projection of p to the segment makes the distance beyond an end that to the end
// point. When a and b coincide, the distance to a is used instead of dividing by zero.
double DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const double len2 = ab.squaredNorm();
  if (len2 <= 0) return (p - a).norm();
  const double t = std::clamp((p - a).dot(ab) / len2, 0.0, 1.0);
  return (p - (a + t * ab)).norm();
}

// A point of a B-spline by de Boor's algorithm in homogeneous coordinates.
class Spline {
 public:
  // Keeps a reference to `knots`, which must outlive the object and hold control.size() + degree +
  // 1 values. Control points are stored multiplied by their weight; a weight that is not positive
  // counts as 1.
  Spline(int degree, const std::vector<double>& knots, const std::vector<Vec3>& control,
         const std::vector<double>& weights)
      : p_(degree), knots_(knots) {
    points_.reserve(control.size());
    const bool rational = weights.size() == control.size();
    for (std::size_t i = 0; i < control.size(); ++i) {
      const double w = rational && weights[i] > 0 ? weights[i] : 1.0;
      points_.emplace_back(control[i].x() * w, control[i].y() * w, control[i].z() * w, w);
    }
    work_.resize(static_cast<std::size_t>(p_) + 1);
  }

  double Begin() const { return knots_[p_]; }
  double End() const { return knots_[points_.size()]; }

  Vec3 At(double t) {
    const int n = static_cast<int>(points_.size());
    // Finds the knot span that holds t. The search stops at n - 1, so t = End() is evaluated in
    // the last span and not past the control points.
    int k = p_;
    while (k < n - 1 && t >= knots_[k + 1]) ++k;
    for (int j = 0; j <= p_; ++j) work_[j] = points_[j + k - p_];
    for (int r = 1; r <= p_; ++r) {
      // Runs downwards because work_[j - 1] must still hold the value of the previous round.
      for (int j = p_; j >= r; --j) {
        const double left = knots_[j + k - p_];
        const double right = knots_[j + 1 + k - r];
        const double span = right - left;
        // Repeated knots give an empty span; alpha 0 avoids 0/0 there.
        const double alpha = span > 0 ? (t - left) / span : 0.0;
        work_[j] = (1.0 - alpha) * work_[j - 1] + alpha * work_[j];
      }
    }
    const Eigen::Vector4d& h = work_[p_];
    return h.w() != 0 ? Vec3(h.x() / h.w(), h.y() / h.w(), h.z() / h.w()) : Vec3(h.x(), h.y(), h.z());
  }

 private:
  int p_;
  const std::vector<double>& knots_;
  std::vector<Eigen::Vector4d> points_;
  std::vector<Eigen::Vector4d> work_;
};

}  // namespace

Eigen::Matrix3d OcsAxes(const Vec3& extrusion) {
  const double len = extrusion.norm();
  if (!(len > 1e-12) || !std::isfinite(len)) return Eigen::Matrix3d::Identity();
  const Vec3 az = extrusion / len;
  if (az == Vec3(0, 0, 1)) return Eigen::Matrix3d::Identity();
  constexpr double kLimit = 1.0 / 64.0;
  // A direction close to the Z axis is crossed with Y, since its product with Z would nearly
  // vanish. For (0, 0, -1) this gives x = (-1, 0, 0) and y = (0, 1, 0), a mirrored X axis.
  Vec3 ax = std::abs(az.x()) < kLimit && std::abs(az.y()) < kLimit ? Vec3(0, 1, 0).cross(az)
                                                                    : Vec3(0, 0, 1).cross(az);
  ax.normalize();
  const Vec3 ay = az.cross(ax).normalized();
  Eigen::Matrix3d m;
  m.col(0) = ax;
  m.col(1) = ay;
  m.col(2) = az;
  return m;
}

template <class T>
T& RecordSink::Add() {
  if (out_.size() >= limit_) throw TooManyRecords{};
  auto e = std::make_unique<T>();
  T& ref = *e;
  ref.colour = attributes.colour;
  ref.lineType = attributes.lineType;
  ref.arrow = 1;
  ref.layer = attributes.layer;
  out_.push_back(std::move(e));
  return ref;
}

void RecordSink::Point(const Vec3& p) {
  auto& e = Add<kvq_point3>();
  static_cast<qorm::math::Point3&>(e) = qorm::math::Point3(p.x(), p.y(), p.z());
  e.lineType = 1;
}

void RecordSink::Line(const Vec3& a, const Vec3& b) {
  auto& e = Add<kvq_line3>();
  e.start = qorm::math::Point3(a.x(), a.y(), a.z());
  e.end = qorm::math::Point3(b.x(), b.y(), b.z());
}

void RecordSink::Arc(const Vec3& c, const Vec3& u, const Vec3& v, double a0, double a1, bool full,
                     bool keep_direction) {
  const double ru = u.norm(), rv = v.norm();
  const double r = std::max(ru, rv);
  if (!(r > 0) || !std::isfinite(r)) return;
  // Both tests scale with the radius: at r = 100 the lengths may differ by 1e-7. The dot product
  // is a product of two lengths, hence r * r.
  if (std::abs(ru - rv) > kShapeTolerance * r || std::abs(u.dot(v)) > kShapeTolerance * r * r) {
    EllipseChain(c, u, v, full ? 0.0 : a0, full ? kTwoPi : a1);
    return;
  }
  const Vec3 n = u.cross(v).normalized();
  const Vec3 ps = c + std::cos(a0) * u + std::sin(a0) * v;
  const Vec3 pe = c + std::cos(a1) * u + std::sin(a1) * v;
  auto& e = Add<kvq_arc3>();
  e.centre = qorm::math::Point3(c.x(), c.y(), c.z());
  const bool flat = std::abs(n.x()) < kShapeTolerance && std::abs(n.y()) < kShapeTolerance;
  const bool reversed = n.z() < 0;
  Vec3 normal = flat ? Vec3(0, 0, 1) : (reversed ? Vec3(-n) : n);
  const qorm::math::PlaneFrame frame(normal);
  auto angle_of = [&](const Vec3& p) {
    const Vec3 q = flat ? Vec3(p - c) : frame.ToPlane(p - c);
    return std::atan2(q.y(), q.x());
  };
  double start = 0, end = kTwoPi;
  if (!full) {
    // A downward normal gets turned up, which reverses the sense of the angles, so the ends change
    // places. With u = (1, 0, 0), v = (0, -1, 0) and a from 0 to π/2, the curve runs from (1, 0)
    // to (0, -1); stored, it starts at -π/2 and ends at 0.
    start = angle_of(reversed ? pe : ps);
    end = angle_of(reversed ? ps : pe);
  }
  qorm::math::NormalizeArcAngles(start, end);
  // The swap above loses the direction of travel, and the negative radius records it. A full
  // circle keeps a positive radius.
  e.radius = reversed && !full && (keep_direction || !flat) ? -r : r;
  e.startAngle = start;
  e.endAngle = end;
  e.normal = normal;
}

void RecordSink::EllipseChain(const Vec3& c, const Vec3& u, const Vec3& v, double a0, double a1) {
  // The sagitta of a step h is at most h²/8 times the largest second derivative, which is
  // the largest singular value of [u v].
  const double uu = u.squaredNorm(), vv = v.squaredNorm(), uv = u.dot(v);
  const double half_trace = 0.5 * (uu + vv);
  const double sigma = std::sqrt(half_trace + std::sqrt(0.25 * (uu - vv) * (uu - vv) + uv * uv));
  const double sweep = a1 - a0;
  if (!std::isfinite(sweep) || !std::isfinite(sigma) || sweep <= 0) return;
  // With sigma = 100 a step may be sqrt(0.08 / 100) ≈ 0.0283, so a full turn takes 223 steps.
  double steps = sigma > 0 ? std::ceil(sweep / std::sqrt(8.0 * kChordTolerance / sigma)) : 1.0;
  // Clamped while still a double, so that a huge count does not overflow the int.
  const int n = static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(kMaxChainSegments)));
  std::vector<Vec3> points;
  points.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = i == n ? a1 : a0 + sweep * i / n;
    points.push_back(c + std::cos(a) * u + std::sin(a) * v);
  }
  Chain(points);
}

void RecordSink::SplineChain(int degree, std::vector<double> knots, const std::vector<Vec3>& control,
                             const std::vector<double>& weights) {
  const int count = static_cast<int>(control.size());
  if (degree < 1 || count < 2) return;
  // Three control points with degree 3 are drawn with degree 2. The seven knots that matched
  // degree 3 then no longer fit the six needed and are replaced below.
  degree = std::min(degree, count - 1);
  const std::size_t knot_count = static_cast<std::size_t>(count + degree + 1);
  bool knots_fit = knots.size() == knot_count;
  for (std::size_t i = 1; knots_fit && i < knots.size(); ++i) {
    if (!(knots[i] >= knots[i - 1]) || !std::isfinite(knots[i])) knots_fit = false;
  }
  if (knots_fit && !(knots[count] > knots[degree])) knots_fit = false;
  if (!knots_fit) {
    knots.assign(knot_count, 0.0);
    for (std::size_t i = 0; i < knot_count; ++i) {
      const int k = static_cast<int>(i) - degree;
      // Degree 3 with five points gives 0, 0, 0, 0, 1, 2, 2, 2, 2.
      knots[i] = std::clamp(k, 0, count - degree);
    }
  }
  Spline spline(degree, knots, control, weights);

  // Adaptive halving within each knot span until the curve's middle lies within the
  // tolerance of the chord; a uniform division when that would pass the segment limit.
  std::vector<Vec3> points{spline.At(spline.Begin())};
  bool too_many = false;
  auto refine = [&](auto&& self, double t0, const Vec3& p0, double t1, const Vec3& p1,
                    int depth) -> void {
    if (too_many) return;
    const double tm = 0.5 * (t0 + t1);
    const Vec3 pm = spline.At(tm);
    if (depth < 24 && DistanceToSegment(pm, p0, p1) > kChordTolerance) {
      // The left half goes first to keep the points in curve order. p0 may refer to an element of
      // `points`, so it must not be read after the first push_back, which can move the elements;
      // the right half starts from pm for that reason too.
      self(self, t0, p0, tm, pm, depth + 1);
      self(self, tm, pm, t1, p1, depth + 1);
      return;
    }
    points.push_back(p1);
    if (points.size() > static_cast<std::size_t>(kMaxChainSegments)) too_many = true;
  };
  for (int k = degree; k < count && !too_many; ++k) {
    const double s0 = knots[k], s1 = knots[k + 1];
    // Repeated knots enclose no piece of the curve.
    if (!(s1 > s0)) continue;
    constexpr int kPieces = 4;  // so that a span's bend between samples is not missed
    for (int i = 0; i < kPieces && !too_many; ++i) {
      const double t0 = s0 + (s1 - s0) * i / kPieces;
      const double t1 = i + 1 == kPieces ? s1 : s0 + (s1 - s0) * (i + 1) / kPieces;
      refine(refine, t0, points.back(), t1, spline.At(t1), 0);
    }
  }
  if (too_many) {
    // Drops the partial result and samples the whole domain again, since the refined points may
    // cover just its beginning.
    points.clear();
    const double b = spline.Begin(), e = spline.End();
    for (int i = 0; i <= kMaxChainSegments; ++i) {
      points.push_back(spline.At(i == kMaxChainSegments ? e : b + (e - b) * i / kMaxChainSegments));
    }
  }
  Chain(points);
}

void RecordSink::PolylineChain(const std::vector<Vec3>& points) { Chain(points); }

void RecordSink::Chain(const std::vector<Vec3>& points) {
  for (std::size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i]);
}

void RecordSink::Text(const Vec3& position, double height, double width, double angle,
                      double slant, std::wstring text) {
  auto& e = Add<kvq_text3>();
  static_cast<qorm::math::Point3&>(e) = qorm::math::Point3(position.x(), position.y(), position.z());
  e.height = height;
  e.width = width;
  e.spacing = 0;
  e.angle = angle;
  e.slant = slant;
  e.text = std::move(text);
  // Replaces the line type taken from the attributes; colour and layer stay.
  e.lineType = 1;
}

}  // namespace torveklib::cadcam::dxf
