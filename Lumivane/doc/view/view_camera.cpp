/*
 * Turns three stored values, scale, centre and rotation, into the projection and model-view
 * matrices, and changes them when the scene is fitted or turned. The scene box feeds both sides:
 * its largest side sets the clipping depth, and its rotated corners give the fit. The centre is
 * measured after rotation, so a centre fitted before a turn belongs to the old orientation until
 * Fit runs again. Projection and ModelView need the same extent, because the far plane and the eye
 * distance are matched through it.
 */
#include "Lumivane/doc/view/view_camera.h"

#include "libQorm/opengl/preview_camera.h"

#include <algorithm>
#include <cmath>

namespace lumivane {

using qorm::math::BoundsBox;
using qorm::math::Point3;

BoundsBox ViewCamera::SceneBox(const std::optional<BoundsBox>& bounds) {
  if (bounds) return *bounds;
  BoundsBox unit;
  unit.AddPoint(Eigen::Vector3d(-0.5, -0.5, -0.5));
  unit.AddPoint(Eigen::Vector3d(0.5, 0.5, 0.5));
  return unit;
}

// A box of 200 x 50 x 30 gives 200, hence an eye distance of 400 and a far plane at 800. Without
// bounds the unit box gives 1.
double ViewCamera::SceneExtent(const std::optional<BoundsBox>& bounds) {
  const BoundsBox box = SceneBox(bounds);
  return (box.max - box.min).maxCoeff();
}

double ViewCamera::ClipExtent(double extent) {
  // NaN or below the minimum both take the minimum.
  return extent >= kMinClipExtent ? extent : kMinClipExtent;
}

Eigen::Matrix4d ViewCamera::StandardViewMatrix(StandardView view) {
  // The viewer and the tool preview turn to the same four fixed views.
  switch (view) {
    case StandardView::kTop:
      return qorm::opengl::PreviewCamera::FixedViewMatrix(qorm::opengl::PreviewView::kTop);
    case StandardView::kFront:
      return qorm::opengl::PreviewCamera::FixedViewMatrix(qorm::opengl::PreviewView::kFront);
    case StandardView::kSide:
      return qorm::opengl::PreviewCamera::FixedViewMatrix(qorm::opengl::PreviewView::kRightSide);
    case StandardView::kIsometric:
      return qorm::opengl::PreviewCamera::FixedViewMatrix(qorm::opengl::PreviewView::kIsometric);
  }
  return Eigen::Matrix4d::Identity();
}

void ViewCamera::Reset() {
  scale_ = 1.0;
  centre_ = Point3(0.0, 0.0, 0.0);
  rotation_.setIdentity();
}

Eigen::Matrix4d ViewCamera::Projection(int width, int height, double extent) const {
  const double w = std::max(width, 1);
  const double h = std::max(height, 1);
  const double right = w / 2.0 / scale_;
  const double top = h / 2.0 / scale_;
  const double left = -right;
  const double bottom = -top;
  const double zNear = kNearPlane;
  const double zFar = FarPlane(extent);
  Eigen::Matrix4d m = Eigen::Matrix4d::Zero();
  // With a width of 800 and scale 2, right is 200 and this entry is 2 / 400 = 0.005.
  m(0, 0) = 2.0 / (right - left);
  m(1, 1) = 2.0 / (top - bottom);
  m(2, 2) = -2.0 / (zFar - zNear);
  m(0, 3) = -(right + left) / (right - left);
  m(1, 3) = -(top + bottom) / (top - bottom);
  m(2, 3) = -(zFar + zNear) / (zFar - zNear);
  m(3, 3) = 1.0;
  return m;
}

Eigen::Matrix4d ViewCamera::ModelView(double extent) const {
  // Looking down −Z with Y up, the look-at rotation is the identity and only the eye's
  // translation remains.
  Eigen::Matrix4d lookAt = Eigen::Matrix4d::Identity();
  lookAt(0, 3) = -centre_.x();
  lookAt(1, 3) = -centre_.y();
  // The centre lands at minus the eye distance, halfway to the far plane: extent 100 puts it at
  // -200 with the far plane at 400.
  lookAt(2, 3) = -(centre_.z() + EyeDistance(extent));
  return lookAt * rotation_;
}

BoundsBox ViewCamera::ViewBounds(const std::optional<BoundsBox>& bounds) const {
  const BoundsBox box = SceneBox(bounds);
  BoundsBox result;
  // Each bit of the counter picks max over min on one axis, so corner 5 is max x, min y, max z.
  for (int corner = 0; corner < 8; ++corner) {
    const Eigen::Vector4d p((corner & 1) ? box.max.x() : box.min.x(),
                            (corner & 2) ? box.max.y() : box.min.y(),
                            (corner & 4) ? box.max.z() : box.min.z(), 1.0);
    result.AddPoint((rotation_ * p).head<3>());
  }
  return result;
}

bool ViewCamera::Fit(const std::optional<BoundsBox>& bounds, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const BoundsBox view = ViewBounds(bounds);
  double extent = std::max(view.max.x() - view.min.x(), view.max.y() - view.min.y());
  // The negated test also catches NaN, which a plain "less than" would let through.
  if (!(extent >= 1e-6)) extent = 1.0;
  // A client of 800 x 600 and an extent of 100 give 0.9 * 600 / 100 = 5.4 pixels per unit.
  const double scale = 0.9 * std::min(width, height) / extent;
  const Point3 centre = (view.min + view.max) / 2.0;
  const bool changed = std::abs(scale - scale_) >= kFitTolerance ||
                       (centre - centre_).cwiseAbs().maxCoeff() >= kFitTolerance;
  if (!changed) return false;
  scale_ = scale;
  centre_ = centre;
  return true;
}

void ViewCamera::AnimateToMatrix(const Eigen::Matrix4d& target, bool animate, int steps,
                                 const std::function<void()>& afterStep) {
  if (!animate) {
    rotation_ = target;
    if (afterStep) afterStep();
    return;
  }
  const int n = std::max(steps, 1);
  // Computed once before the loop, because rotation_ changes inside it and a later difference
  // would shrink.
  const Eigen::Matrix4d step = (target - rotation_) / n;
  for (int i = 0; i < n; ++i) {
    rotation_ += step;
    if (afterStep) afterStep();
  }
}

bool AnimationAllowed(long long facets, long long points, long long facetLimit,
                      long long pointLimit, bool enableAnimation) {
  return facets <= facetLimit && points <= pointLimit && enableAnimation;
}

}  // namespace lumivane
