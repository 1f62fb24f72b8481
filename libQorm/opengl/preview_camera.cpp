/*
 * Computes the orthographic preview camera with plain matrix arithmetic and no GL calls. A model
 * point is first turned by the view matrix, then moved relative to the eye by ModelView and scaled
 * by Projection; both must be given the same extent. The fit works on turned bounds, so its zoom
 * and centre belong to the view matrix in use and have to be computed again when that changes.
 */
#include "libQorm/opengl/preview_camera.h"

#include <Eigen/Geometry>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qorm::opengl {

using math::BoundsBox;
using math::Point3;

double PreviewCamera::Extent(const BoundsBox& bounds) {
  if (!bounds.IsValid()) return kDefaultExtent;
  const double extent = (bounds.max - bounds.min).maxCoeff();
  return extent >= kMinSize ? extent : kDefaultExtent;
}

Eigen::Matrix4d PreviewCamera::Projection(double extent) const {
  // Half the window in model units: 800 pixels at zoom 2 show 400 units, so right is 200. The zoom
  // must not be 0.
  const double right = std::max(viewport.x, 1) / 2.0 / zoom;
  const double top = std::max(viewport.y, 1) / 2.0 / zoom;
  // The eye sits 1.5 extents in front of the centre, so this range shows view z from 6 extents
  // behind the centre to 9 in front, including geometry behind the eye.
  const double zNear = -7.5 * extent;
  const double zFar = 7.5 * extent;
  Eigen::Matrix4d m = Eigen::Matrix4d::Zero();
  m(0, 0) = 1.0 / right;
  m(1, 1) = 1.0 / top;
  m(2, 2) = -2.0 / (zFar - zNear);
  m(2, 3) = -(zFar + zNear) / (zFar - zNear);
  m(3, 3) = 1.0;
  return m;
}

Eigen::Matrix4d PreviewCamera::ModelView(double extent) const {
  // Looking down −Z with Y up, gluLookAt's rotation is the identity: only the move of the eye
  // to the origin remains.
  Eigen::Matrix4d lookAt = Eigen::Matrix4d::Identity();
  lookAt(0, 3) = -centre.x();
  lookAt(1, 3) = -centre.y();
  lookAt(2, 3) = -(centre.z() + 1.5 * extent);
  return lookAt * rotation;
}

BoundsBox PreviewCamera::TurnedBounds(const BoundsBox& bounds) const {
  return bounds.IsValid() ? TurnedCorners(bounds) : bounds;
}

BoundsBox PreviewCamera::TurnedCorners(const BoundsBox& bounds) const {
  BoundsBox turned;
  for (int corner = 0; corner < 8; ++corner) {
    // The three low bits of the counter pick max or min per axis: corner 5 is max x, min y, max z.
    const Eigen::Vector4d p((corner & 1) ? bounds.max.x() : bounds.min.x(),
                            (corner & 2) ? bounds.max.y() : bounds.min.y(),
                            (corner & 4) ? bounds.max.z() : bounds.min.z(), 1.0);
    turned.AddPoint((rotation * p).head<3>());
  }
  return turned;
}

bool PreviewCamera::FitTarget(const BoundsBox& turned, double& fitZoom, Point3& fitCentre) const {
  if (!turned.IsValid() || viewport.x <= 0 || viewport.y <= 0) return false;
  const double sizeX = turned.max.x() - turned.min.x();
  const double sizeY = turned.max.y() - turned.min.y();
  // A flat model seen edge-on (or a point) has no size on an axis: that axis sets no limit,
  // else the zoom would be infinite and the projection unusable.
  double limit = -1.0;
  // A viewport of 800 × 600 and a turned size of 100 × 50 give 8 and 12; the smaller wins and the
  // zoom becomes 7.36.
  if (sizeX >= kMinSize) limit = viewport.x / sizeX;
  if (sizeY >= kMinSize) {
    const double byHeight = viewport.y / sizeY;
    limit = limit < 0.0 ? byHeight : std::min(limit, byHeight);
  }
  fitZoom = limit > 0.0 ? kFitShare * limit : zoom;
  fitCentre = turned.GetCenter();
  return true;
}

bool PreviewCamera::Fit(const BoundsBox& bounds) {
  return FitTarget(TurnedBounds(bounds), zoom, centre);
}

std::vector<Eigen::Matrix4d> PreviewCamera::ViewSteps(const Eigen::Matrix4d& target,
                                                      bool animate) const {
  if (!animate) return {target};
  std::vector<Eigen::Matrix4d> steps;
  steps.reserve(kAnimationSteps);
  const Eigen::Matrix4d step = (target - rotation) / kAnimationSteps;
  Eigen::Matrix4d current = rotation;
  // Adds 29 of the 30 steps; the target itself goes in last, so rounding in the sums cannot leave
  // the view slightly off.
  for (int i = 1; i < kAnimationSteps; ++i) {
    current += step;
    steps.push_back(current);
  }
  steps.push_back(target);
  return steps;
}

Eigen::Matrix4d PreviewCamera::FixedViewMatrix(PreviewView view) {
  Eigen::Matrix4d m;
  switch (view) {
    case PreviewView::kTop:
      m.setIdentity();
      break;
    case PreviewView::kFront:
      // Each row gives one view coordinate: here view y follows model z, so (0, 0, 10) lands at
      // (1, -36.213203, 46.213203).
      m << 1, 0, 0, 1,          //
          0, 0, 1, -46.213203,  //
          0, -1, 0, 46.213203,  //
          0, 0, 0, 1;
      break;
    case PreviewView::kRightSide:
      m << 0, 1, 0, -21.213203,  //
          0, 0, 1, -46.213203,   //
          1, 0, 0, 67.426407,    //
          0, 0, 0, 1;
      break;
    case PreviewView::kIsometric:
      m << 0.866025, 0.5, 0, -2.842031,          //
          -0.25, 0.433013, 0.866025, -45.32511,  //
          0.433013, -0.75, 0.5, 32.292187,       //
          0, 0, 0, 1;
      break;
    case PreviewView::kIsometric2:
      m << 0.415679, 0.620867, 0.664632, -27.765726,  //
          0.541486, -0.756073, 0.367625, -26.635107,  //
          0.730757, 0.207074, -0.650473, 75.434937,   //
          0, 0, 0, 1;
      break;
  }
  return m;
}

Eigen::Matrix4d PreviewCamera::AngleMatrix(double angleX, double angleY, double angleZ,
                                           const Point3& centre) {
  const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180.0; };
  Eigen::Affine3d t = Eigen::Affine3d::Identity();
  // Each call multiplies on the right, so a point meets them in reverse: centre to the origin,
  // turns about Y, X and Z, then back.
  t.translate(Eigen::Vector3d(centre));
  t.rotate(Eigen::AngleAxisd(radians(angleZ), Eigen::Vector3d::UnitZ()));
  t.rotate(Eigen::AngleAxisd(radians(angleX), Eigen::Vector3d::UnitX()));
  t.rotate(Eigen::AngleAxisd(radians(angleY), Eigen::Vector3d::UnitY()));
  t.translate(-Eigen::Vector3d(centre));
  return t.matrix();
}

double PreviewCamera::AxisShare(int index) {
  static constexpr std::array<double, 6> kShares = {0.0, 0.05, 0.15, 0.25, 0.35, 0.45};
  return index >= 0 && index < static_cast<int>(kShares.size()) ? kShares[index] : 0.0;
}

double PreviewCamera::AxisHalfLength(int index) const {
  // A height of 600 at zoom 2 and index 3 gives 600 × 0.25 / 2 = 75 units, which is 150 pixels on
  // screen.
  return viewport.y * AxisShare(index) / zoom;
}

}  // namespace qorm::opengl
