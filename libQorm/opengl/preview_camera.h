// The camera of the tool previews without GL: viewport, zoom, view centre and view matrix, the
// matrices glOrtho and gluLookAt would make from them, the 92 % fit, the fixed views, the
// rotation about a centre and the steps of an animated change of view.
#pragma once

#include <Eigen/Core>
#include <vector>

#include "libQorm/math/bounds_box.h"
#include "libQorm/math/point3.h"
#include "libQorm/math/tuples.h"

namespace qorm::opengl {

// The fixed views of the preview: model X right and Y up (top), X right and Z up (front),
// Y right and Z up (right side), the isometric view from front right above, and the second
// isometric view from +X, a little +Y and below.
enum class PreviewView { kTop, kFront, kRightSide, kIsometric, kIsometric2 };

class PreviewCamera {
 public:
  // Repaints of an animated change of view.
  static constexpr int kAnimationSteps = 30;
  // The share of the window's width or height the fitted model fills.
  static constexpr double kFitShare = 0.92;
  // The scene extent without a usable model box.
  static constexpr double kDefaultExtent = 100.0;
  // Sizes below this do not limit the zoom, and a smaller extent counts as none.
  static constexpr double kMinSize = 1e-6;

  // Client size in pixels, (0, 0) until the window reports one.
  XY<int> viewport{0, 0};
  // Pixels per model unit.
  double zoom = 1.0;
  // The point in view coordinates shown in the middle of the window.
  math::Point3 centre{0.0, 0.0, 0.0};
  // The view matrix (column-major, as GL takes it): a model point p is shown at M · (p, 1).
  Eigen::Matrix4d rotation = Eigen::Matrix4d::Identity();

  // The largest size of `bounds`; kDefaultExtent when the box is not valid or below kMinSize
  // (a single point), so the depth range never collapses.
  static double Extent(const math::BoundsBox& bounds);

  // glOrtho(−w/2/zoom, w/2/zoom, −h/2/zoom, h/2/zoom, −7.5 a, 7.5 a) for extent a; a width or
  // height below 1 counts as 1 so the matrix stays finite.
  Eigen::Matrix4d Projection(double extent) const;
  // gluLookAt from centre + (0, 0, 1.5 a) onto the centre, Y up, times the view matrix.
  Eigen::Matrix4d ModelView(double extent) const;

  // The bounds of the box's eight corners turned by the view matrix; a box that is not valid
  // comes back as it is.
  math::BoundsBox TurnedBounds(const math::BoundsBox& bounds) const;

  // The bounds of the box's eight corners turned by the view matrix, whatever the box (the
  // corners of the empty box give a huge valid box).
  math::BoundsBox TurnedCorners(const math::BoundsBox& bounds) const;

  // The zoom and centre that fit already turned bounds (see Fit); false, with the outputs
  // untouched, when the bounds are not valid or the viewport has no width or height. When
  // neither axis limits the zoom, `fitZoom` is the current zoom.
  bool FitTarget(const math::BoundsBox& turned, double& fitZoom, math::Point3& fitCentre) const;

  // Fits to the turned bounds: the centre becomes their middle, the zoom 0.92 times the smaller
  // of width / size x and height / size y. An axis whose turned size is below kMinSize does not
  // limit the zoom (both below: the zoom stays). Bounds that are not valid or a viewport of
  // width or height 0 change nothing. Returns true when zoom or centre were set.
  bool Fit(const math::BoundsBox& bounds);

  // The view matrices an owner applies in turn to reach `target`: the target alone without
  // animation; with it kAnimationSteps element-wise steps from the current matrix (the blends
  // in between are not rotations), the last one exactly the target.
  std::vector<Eigen::Matrix4d> ViewSteps(const Eigen::Matrix4d& target, bool animate) const;

  // The matrix of a fixed view.
  static Eigen::Matrix4d FixedViewMatrix(PreviewView view);

  // T(centre) · Rz(angleZ) · Rx(angleX) · Ry(angleY) · T(−centre), angles in degrees turning
  // counter-clockwise about their axes as glRotated does.
  static Eigen::Matrix4d AngleMatrix(double angleX, double angleY, double angleZ,
                                     const math::Point3& centre);

  // The share of the window height one half-axis takes for axis size index 0 to 5 (0, 0.05,
  // 0.15, 0.25, 0.35, 0.45); 0 for any other index.
  static double AxisShare(int index);
  // The half length in model units of the axes for `index`: height × share / zoom.
  double AxisHalfLength(int index) const;
};

}  // namespace qorm::opengl
