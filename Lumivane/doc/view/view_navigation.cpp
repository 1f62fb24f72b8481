/*
 * Moves the camera through one primitive sequence: BeginMouseDrag, ContinueMouseDrag,
 * EndMouseDrag. Live pointer drags call the three across separate events, while the key, wheel and
 * stepped zooms replay them in one go with made-up positions, so all share the same pan, turn and
 * zoom arithmetic. Each continuation works on the difference from the previous position and
 * reports to the host whether the model-view or the projection changed. The mode must be set by a
 * begin before a continuation has any effect on the camera.
 */
#include "Lumivane/doc/view/view_navigation.h"

#include <Eigen/Geometry>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Lumivane/doc/viewer_profile.h"

namespace lumivane {

using qorm::math::Point3;

Eigen::Matrix4d RotateAbout(const Eigen::Matrix4d& m, const Eigen::Vector3d& pivot, double angle,
                            const Eigen::Vector3d& axis) {
  const double length = axis.norm();
  // Written as a negated comparison so that a NaN length also returns m; dividing by a zero length
  // would spoil the matrix.
  if (!(length > 0.0) || angle == 0.0 || !std::isfinite(angle)) return m;
  Eigen::Affine3d t = Eigen::Affine3d::Identity();
  t.translate(pivot);
  t.rotate(Eigen::AngleAxisd(angle * std::numbers::pi / 180.0, axis / length));
  t.translate(-pivot);
  // Multiplying from the left applies the turn after m, so pivot and axis are in the space m maps
  // into, not in model coordinates.
  return t.matrix() * m;
}

// Neither takes nor releases the capture, so a running drag has to be ended first, as
// StartAreaZoom does.
void ViewNavigator::SetMode(int mode) {
  mode_ = mode;
  host_.RefreshCursor();
}

void ViewNavigator::BeginMouseDrag(int mode, int x, int y) {
  mode_ = mode;
  // A drag begun inside another (the right button during a left drag) keeps the one capture.
  if (!captured_) {
    host_.CaptureMouse();
    captured_ = true;
  }
  // Only a rotation uses (and shows) the centre; the depth read costs a frame, so pans and
  // zooms (each step of an animated zoom begins two) leave it as it is.
  if (mode == kMouseRotate) {
    const float depth = host_.DepthAt(x, y);
    // A depth of about 1 is background, with no surface point to turn about.
    if (std::abs(depth - 1.0f) < 0.001f) {
      const auto bounds = host_.SceneBounds();
      rotationCentre_ =
          bounds ? Point3((bounds->min + bounds->max) / 2.0) : Point3(0.0, 0.0, 0.0);
    } else {
      rotationCentre_ = host_.UnProject(x, y, depth);
    }
    trackball_ = TrackballVector(x, y);
  }
  last_ = {x, y};
  dragStart_ = {x, y};
}

void ViewNavigator::ContinueMouseDrag(int x, int y) {
  switch (mode_) {
    case kMouseRotate: {
      // The centre is kept in model coordinates and mapped through the current rotation on each
      // move, so the same model point stays fixed while the matrix changes.
      const Eigen::Vector4d pivot = camera_.Rotation() * rotationCentre_.homogeneous();
      const Eigen::Vector3d v = TrackballVector(x, y);
      const Eigen::Vector3d axis = trackball_.cross(v);
      // The chord between the two unit vectors is scaled to degrees: a chord of 0.1 turns by 18. A
      // pointer that has not moved gives 0, which RotateAbout ignores.
      const double angle = (v - trackball_).norm() * 180.0;
      trackball_ = v;
      camera_.SetRotation(RotateAbout(camera_.Rotation(), pivot.head<3>(), angle, axis));
      host_.ModelViewChanged();
      break;
    }
    case kMousePan: {
      const double s = camera_.Scale();
      Point3 centre = camera_.Centre();
      // Dividing by the scale turns pixels into model units: at scale 2, dragging 30 pixels right
      // lowers centre x by 15. The y sign is opposite because client y grows downward.
      centre.x() -= (x - last_.x()) / s;
      centre.y() += (y - last_.y()) / s;
      camera_.SetCentre(centre);
      host_.ModelViewChanged();
      break;
    }
    case kMouseZoom:
      // The factor is exponential, so a drag split into many moves gives the same total as one
      // move. Going up 100 pixels multiplies the scale by 2^0.3, about 1.23.
      camera_.SetScale(camera_.Scale() * std::exp2((last_.y() - y) * kZoomPerPixel));
      host_.ProjectionChanged();
      break;
    default:
      last_ = {x, y};
      return;
  }
  host_.Redraw();
  last_ = {x, y};
}

void ViewNavigator::EndMouseDrag() {
  if (captured_) {
    host_.ReleaseMouse();
    captured_ = false;
  }
  mode_ = kMouseNone;
  host_.RefreshCursor();
}

Eigen::Vector3d ViewNavigator::TrackballVector(int x, int y) const {
  const double w = std::max(host_.ClientWidth(), 1);
  const double h = std::max(host_.ClientHeight(), 1);
  // Both coordinates run from −0.5 to 0.5 across the client area, with b positive upward. The
  // middle gives (0, 0, 1); the middle of the right edge gives about (0.58, 0, 0.82). The cap on d
  // keeps c from going negative when a captured pointer is far outside.
  const double a = (2.0 * x - w) / w * 0.5;
  const double b = (h - 2.0 * y) / h * 0.5;
  const double d = std::sqrt(a * a + b * b);
  const double c = std::cos(std::min(d, 1.0) * std::numbers::pi / 2.0);
  return Eigen::Vector3d(a, b, c).normalized();
}

void ViewNavigator::PanBy(int dx, int dy) {
  BeginMouseDrag(kMousePan, kStepOrigin, kStepOrigin);
  ContinueMouseDrag(kStepOrigin + dx, kStepOrigin + dy);
  EndMouseDrag();
}

// Unlike a pan, the start position matters here: the depth under it picks the rotation centre, and
// it sets the first trackball vector.
void ViewNavigator::RotateBy(int dx, int dy) {
  BeginMouseDrag(kMouseRotate, kStepOrigin, kStepOrigin);
  ContinueMouseDrag(kStepOrigin + dx, kStepOrigin + dy);
  EndMouseDrag();
}

void ViewNavigator::ZoomSteps(int amount, bool animate, std::optional<Eigen::Vector2i> cursor) {
  // The clamped threshold keeps n at 3 or more, so the step never divides by 0.
  const int n = animate ? static_cast<int>(settings_.GetAnimationThreshold() * 0.7) : 1;
  const double k = settings_.GetWheelDeltaZ() * 5.0 / n;
  const int w = host_.ClientWidth();
  const int h = host_.ClientHeight();
  const int mx = w / 2;
  const int my = h / 2;
  const bool pan = cursor && cursor->x() >= 0 && cursor->y() >= 0 && cursor->x() < w &&
                   cursor->y() < h;
  int px = mx;
  int py = my;
  if (pan) {
    const int cx = cursor->x();
    const int cy = cursor->y();
    const int ox = static_cast<int>(std::abs(cx - mx) * k);
    const int oy = static_cast<int>(std::abs(cy - my) * k);
    // The drag runs away from the cursor's side, which brings the scene under the cursor toward
    // the middle.
    px = cx > mx ? mx - ox : mx + ox;
    py = cy < my ? my + oy : my - oy;
  }
  // Integer division drops the remainder: amount 5 over 10 steps gives 3 each, 30 pixels in total
  // rather than 35.
  const int m = amount * 7 / n;
  for (int i = 0; i < n; ++i) {
    if (pan) {
      BeginMouseDrag(kMousePan, mx, my);
      ContinueMouseDrag(px, py);
      EndMouseDrag();
    }
    BeginMouseDrag(kMouseZoom, 0, 0);
    ContinueMouseDrag(m, m);
    EndMouseDrag();
    host_.RedrawNow();
  }
}

void ViewNavigator::Wheel(int delta, int x, int y) {
  if (delta == 0) return;
  const int mx = host_.ClientWidth() / 2;
  const int my = host_.ClientHeight() / 2;
  const double z = settings_.GetWheelDeltaZ();
  // The divisor takes the sign of delta, so the pan goes toward the pointer for both wheel
  // directions: an offset of 20 stays 20 for 120 and for −120, and is 10 for 60.
  const int divisor = delta < 0 ? -120 : 120;
  const int dx = static_cast<int>(std::abs(x - mx) * z) * delta / divisor;
  const int dy = static_cast<int>(std::abs(y - my) * z) * delta / divisor;
  BeginMouseDrag(kMousePan, mx, my);
  ContinueMouseDrag(x > mx ? mx - dx : mx + dx, y < my ? my + dy : my - dy);
  EndMouseDrag();
  // The clamped WheelDeltaX keeps the divisor between 1 and 9.
  const int g = delta / (10 - settings_.GetWheelDeltaX());
  // Only the y difference g matters to the zoom. With WheelDeltaX at 5, a notch of 120 gives 24
  // pixels and a factor of 2^0.072, about 1.05.
  BeginMouseDrag(kMouseZoom, x, y);
  ContinueMouseDrag(x - g, y - g);
  EndMouseDrag();
}

bool ViewNavigator::ZoomToRect(int left, int top, int right, int bottom) {
  const int bw = right - left;
  const int bh = bottom - top;
  if (bw == 0 && bh == 0) return false;
  const int w = host_.ClientWidth();
  const int h = host_.ClientHeight();
  // The longer side decides, and it cannot be zero after the test above. A 200 × 100 band in an
  // 800 × 600 client area gives 800 / 200 = 4.
  const double ratio = bh >= bw ? static_cast<double>(h) / bh : static_cast<double>(w) / bw;
  const double scale = camera_.Scale() * ratio;
  // Has to come before the new scale is set, because the pan converts its pixels with the camera's
  // current scale.
  PanBy(w / 2 - (left + right) / 2, h / 2 - (top + bottom) / 2);
  camera_.SetScale(scale);
  host_.ProjectionChanged();
  host_.ModelViewChanged();
  host_.RedrawNow();
  return true;
}

}  // namespace lumivane
