// The 3D view's camera without GL: an orthographic projection of a zoom scale in pixels per
// model unit, a look-at centre in the rotated scene, and a 4x4 matrix (column-major, as GL
// takes it) applied to model coordinates first. It builds the matrices glOrtho and gluLookAt
// would make, fits the scene to the window and steps between standard views.
#pragma once

#include <Eigen/Core>
#include <functional>
#include <optional>

#include "libQorm/math/bounds_box.h"
#include "libQorm/math/point3.h"

namespace lumivane {

enum class StandardView { kTop, kFront, kSide, kIsometric };

class ViewCamera {
 public:
  // The near clipping plane's distance from the eye.
  static constexpr double kNearPlane = 0.1;
  // The smallest extent the eye distance and the far plane are computed from: smaller scenes
  // would fall in front of the near plane.
  static constexpr double kMinClipExtent = 0.1;
  // Fits whose scale and centre all differ by less than this change nothing.
  static constexpr double kFitTolerance = 1e-6;

  // The scene box: the document's bounds, or the unit box centred on the origin.
  static qorm::math::BoundsBox SceneBox(const std::optional<qorm::math::BoundsBox>& bounds);
  // E: the largest side of the scene box.
  static double SceneExtent(const std::optional<qorm::math::BoundsBox>& bounds);
  // max(E, kMinClipExtent): the eye sits at twice this from the centre, the far plane at four
  // times. The picking projection uses the same far plane.
  static double ClipExtent(double extent);
  static double EyeDistance(double extent) { return 2.0 * ClipExtent(extent); }
  static double FarPlane(double extent) { return 4.0 * ClipExtent(extent); }

  // The target matrix of a standard view (it carries a translation column).
  static Eigen::Matrix4d StandardViewMatrix(StandardView view);

  // Zoom scale 1, centre at the origin, identity matrix.
  void Reset();

  double Scale() const { return scale_; }
  const qorm::math::Point3& Centre() const { return centre_; }
  const Eigen::Matrix4d& Rotation() const { return rotation_; }
  void SetScale(double scale) { scale_ = scale; }
  void SetCentre(const qorm::math::Point3& centre) { centre_ = centre; }
  void SetRotation(const Eigen::Matrix4d& rotation) { rotation_ = rotation; }

  // glOrtho(−w/2/s, w/2/s, −h/2/s, h/2/s, near, far) for a client of w × h pixels; a width or
  // height below 1 counts as 1 so the matrix stays finite.
  Eigen::Matrix4d Projection(int width, int height, double extent) const;
  // gluLookAt from the centre raised by the eye distance along Z onto the centre, up along Y,
  // times the rotation matrix.
  Eigen::Matrix4d ModelView(double extent) const;

  // The bounds of the scene box's eight corners transformed by the rotation matrix.
  qorm::math::BoundsBox ViewBounds(const std::optional<qorm::math::BoundsBox>& bounds) const;

  // Scale 0.9·min(w, h) / max(dx, dy) of the view bounds, centre their middle. A flat extent
  // (max(dx, dy) below 1e-6) counts as 1; a client of zero width or height changes nothing.
  // Returns true when the scale or the centre changed (by kFitTolerance or more).
  bool Fit(const std::optional<qorm::math::BoundsBox>& bounds, int width, int height);

  // Moves the rotation matrix to `target`. Animated: `steps` (at least 1) equal element-wise
  // steps, `afterStep` called after each; otherwise one jump and one call.
  void AnimateToMatrix(const Eigen::Matrix4d& target, bool animate, int steps,
                       const std::function<void()>& afterStep);

 private:
  double scale_ = 1.0;
  qorm::math::Point3 centre_{0.0, 0.0, 0.0};
  Eigen::Matrix4d rotation_ = Eigen::Matrix4d::Identity();
};

// Whether standard views and zooms animate: only when the summed facets of all models are at
// most `facetLimit`, the summed points of all paths at most `pointLimit`, and animation is
// enabled in the settings.
bool AnimationAllowed(long long facets, long long points, long long facetLimit,
                      long long pointLimit, bool enableAnimation);

}  // namespace lumivane
