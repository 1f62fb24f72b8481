// Geometry of DXF entities: coordinate systems, block transforms, and the drawing records
// that arcs, curves and texts become.
#pragma once

#include <Eigen/Core>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/vzq.h"

namespace torveklib::cadcam::dxf {

using Vec3 = Eigen::Vector3d;

// Chains of segments stay within this distance of the curve they stand for.
inline constexpr double kChordTolerance = 0.01;
// A chain has at most this many segments; beyond, it is coarser than kChordTolerance.
inline constexpr int kMaxChainSegments = 100000;

// An affine map of space: p -> m·p + t.
struct Affine {
  Eigen::Matrix3d m = Eigen::Matrix3d::Identity();
  Vec3 t = Vec3::Zero();

  Vec3 Point(const Vec3& p) const { return m * p + t; }
  Vec3 Vector(const Vec3& v) const { return m * v; }
  // This map followed by `outer`.
  Affine Then(const Affine& outer) const { return {outer.m * m, outer.m * t + outer.t}; }
};

// The object coordinate system of an extrusion direction (the arbitrary axis algorithm):
// the columns are its x, y and z axes. A zero or non-finite direction counts as +Z.
Eigen::Matrix3d OcsAxes(const Vec3& extrusion);

// The drawing attributes a record gets. `layer` is an index the caller maps to a layer
// number once all layers are known.
struct RecordAttributes {
  int colour = 7;
  int lineType = 1;
  int layer = 0;
};

// Thrown by RecordSink when a conversion would give more records than its limit.
struct TooManyRecords {};

// Appends drawing records to a drawing, all in space (POINT3, LINE3, ARC3, STRING3). Adding
// a record beyond `limit` records throws TooManyRecords.
class RecordSink {
 public:
  RecordSink(kvq& out, std::size_t limit) : out_(out), limit_(out.size() + limit) {}

  RecordAttributes attributes;

  void Point(const Vec3& p);
  void Line(const Vec3& a, const Vec3& b);
  // The curve C + cos(a)·u + sin(a)·v for a from a0 to a1 (a1 > a0), or the whole curve
  // when `full`. When u and v are perpendicular and of one length it is a circular arc:
  // in a plane parallel to XY it gets the normal (0, 0, 1), travelling counter-clockwise
  // seen from +Z unless `keep_direction` and it runs clockwise, in which case its radius is
  // negative; in any other plane its angles are measured in that plane's frame (normal
  // turned to z >= 0) and a negative radius marks the clockwise direction. Otherwise it is
  // an elliptic arc and becomes a chain of lines.
  void Arc(const Vec3& c, const Vec3& u, const Vec3& v, double a0, double a1, bool full,
           bool keep_direction);
  // The elliptic curve of Arc as a chain of lines within kChordTolerance.
  void EllipseChain(const Vec3& c, const Vec3& u, const Vec3& v, double a0, double a1);
  // A B-spline (rational when `weights` has one weight per control point) as a chain of
  // lines within kChordTolerance. `knots` that do not fit are replaced by a clamped uniform
  // vector. Nothing is drawn for fewer than two control points or a degree below 1.
  void SplineChain(int degree, std::vector<double> knots, const std::vector<Vec3>& control,
                   const std::vector<double>& weights);
  // One line per pair of neighbouring points.
  void PolylineChain(const std::vector<Vec3>& points);
  // A text record; angles in radians.
  void Text(const Vec3& position, double height, double width, double angle, double slant,
            std::wstring text);

  std::size_t size() const { return out_.size(); }

 private:
  template <class T>
  T& Add();
  void Chain(const std::vector<Vec3>& points);

  kvq& out_;
  std::size_t limit_;
};

}  // namespace torveklib::cadcam::dxf
