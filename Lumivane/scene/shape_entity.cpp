/*
 * Holds the shape operations that take more than a forward to the geometry classes: rotation, the
 * end points of arcs, and the box and scaling of texts. Rotations arrive in degrees and pass
 * through ToRadians before the geometry code sees them.
 */
#include "Lumivane/scene/shape_entity.h"

#include <cmath>

#include "libQorm/math/tolerance.h"

namespace lumivane {
namespace {

constexpr double kDegToRad = qorm::math::kPi / 180.0;

Size3 ToRadians(double ax, double ay, double az) {
  return Size3(ax * kDegToRad, ay * kDegToRad, az * kDegToRad);
}

}  // namespace

void ShapePoint::Rotate(const Point3& centre, double ax, double ay, double az) {
  // The base must be named: this class's own Rotate hides it, and an unqualified call with two
  // arguments would not compile.
  Point3::Rotate(centre, ToRadians(ax, ay, az));
}

void ShapeLine::Rotate(const Point3& centre, double ax, double ay, double az) {
  Line3::Rotate(centre, ToRadians(ax, ay, az));
}

Point3 ShapeArc::GetStartPoint() const {
  // A negative radius fails this test as well, so it swaps the two ends just as a near-zero one
  // does. GetEndPoint uses the same test, which keeps the two ends opposite.
  return GetPointAt(radius >= qorm::math::kTolerance ? startAngle : endAngle);
}

Point3 ShapeArc::GetMidPoint() const {
  return GetPointAt((startAngle + endAngle) / 2);
}

Point3 ShapeArc::GetEndPoint() const {
  return GetPointAt(radius >= qorm::math::kTolerance ? endAngle : startAngle);
}

void ShapeArc::Rotate(const Point3& centre, double ax, double ay, double az) {
  Arc3::Rotate(centre, ToRadians(ax, ay, az));
}

BoundsBox ShapeText::GetBoundsBox() const {
  const double n = static_cast<double>(text.size());
  // Far edge of the last cell, measured from the centre of the first. Three characters of width 2
  // with spacing 1 give 2 + 6 - 1 = 7, so the text runs from -1 to 7: three cells and two gaps.
  const double length = (n - 1) * spacing + n * width - width / 2;
  const double theta = angle * kDegToRad;
  const double c = std::cos(theta), s = std::sin(theta);
  const double corners[4][2] = {{-width / 2, height / 2},
                                {-width / 2, -height / 2},
                                {length, -height / 2},
                                {length, height / 2}};
  BoundsBox box;
  for (const auto& corner : corners) {
    // Turns the corner about the position, then adds it to the box. At 90 degrees the corner (7,
    // 1) lands at (-1, 7) from the position.
    box.AddPoint(Eigen::Vector3d(position.x() + c * corner[0] - s * corner[1],
                                 position.y() + s * corner[0] + c * corner[1], position.z()));
  }
  return box;
}

void ShapeText::Rotate(const Point3& centre, double ax, double ay, double az) {
  position.Rotate(centre, ToRadians(ax, ay, az));
  // The sum is not reduced to one turn: 350 plus 20 is stored as 370, which has the same sine and
  // cosine as 10.
  angle += az;
}

void ShapeText::Scale(const Point3& centre, const Size3& factors) {
  position.Scale(centre, factors);
  // Factors 2 and 4 give 3, so a width of 2 becomes 6; the Z factor affects only the position.
  const double mean = (factors.x + factors.y) / 2;
  height *= mean;
  width *= mean;
  spacing *= mean;
}

}  // namespace lumivane
