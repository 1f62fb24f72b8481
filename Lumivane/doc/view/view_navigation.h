// Turning, moving and zooming the 3D view's camera with drags: the drag primitives, the
// trackball, the stepped and wheel zooms and the zoom to a rectangle. No GL: the view reads
// the depth under the pointer and unprojects it through NavigationHost; the matrices are
// built in Eigen as the GL matrix stack would build them.
#pragma once

#include <Eigen/Core>
#include <optional>

#include "Lumivane/doc/view/view_camera.h"
#include "libQorm/math/bounds_box.h"
#include "libQorm/math/point3.h"

namespace lumivane {

struct SystemSettings;

// The mouse modes of the view.
enum MouseMode : int {
  kMouseNone = 0,
  kMouseRotate = 1,
  kMousePan = 2,
  kMouseZoom = 3,
  kMouseAreaZoom = 4,
};

// What the navigation needs of the window and the last frame.
class NavigationHost {
 public:
  virtual ~NavigationHost() = default;
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // The window depth (0 near, 1 far) of the last frame at client pixel (x, y), y counted
  // from the top; 1 (background) for a pixel outside the client area.
  virtual float DepthAt(int x, int y) = 0;
  // The model point under client pixel (x, y) at window depth `depth`.
  virtual qorm::math::Point3 UnProject(int x, int y, float depth) = 0;
  // The document's overall bounds, nothing when it has none.
  virtual std::optional<qorm::math::BoundsBox> SceneBounds() const = 0;
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  // The cursor shape for the current mode (only when the pointer is inside the client area).
  virtual void RefreshCursor() = 0;
  // The camera's model-view changed (rotation or centre) or its projection (scale).
  virtual void ModelViewChanged() = 0;
  virtual void ProjectionChanged() = 0;
  // Asks for a frame; RedrawNow draws it before returning (an animation step).
  virtual void Redraw() = 0;
  virtual void RedrawNow() = 0;
};

class ViewNavigator {
 public:
  // The click position PanBy and RotateBy start their drags at.
  static constexpr int kStepOrigin = 500;
  // Scale change per pixel of a zoom drag: 2^(pixels × kZoomPerPixel).
  static constexpr double kZoomPerPixel = 0.003;

  ViewNavigator(ViewCamera& camera, NavigationHost& host, const SystemSettings& settings)
      : camera_(camera), host_(host), settings_(settings) {}

  int Mode() const { return mode_; }
  // Sets the mode without a drag (the area zoom) and refreshes the cursor; mode 0 is
  // EndMouseDrag's.
  void SetMode(int mode);
  const qorm::math::Point3& RotationCentre() const { return rotationCentre_; }
  const Eigen::Vector3d& TrackballVectorNow() const { return trackball_; }

  // Starts a drag in `mode` at client (x, y): captures the mouse; a rotation takes its centre
  // from the depth under (x, y) (the middle of the document's bounds, or the origin, on
  // background).
  void BeginMouseDrag(int mode, int x, int y);
  // Moves the drag to (x, y): rotates about the rotation centre, pans or zooms by the mode;
  // in any other mode only the last position moves.
  void ContinueMouseDrag(int x, int y);
  // Releases the capture (when a drag took it), mode 0.
  void EndMouseDrag();

  // The unit trackball vector of client (x, y).
  Eigen::Vector3d TrackballVector(int x, int y) const;

  // A whole pan or rotation drag of (dx, dy) pixels.
  void PanBy(int dx, int dy);
  void RotateBy(int dx, int dy);

  // Zooms in n steps (trunc(0.7 × AnimationThreshold) when animated, else 1) of
  // 2^(−0.003 × m) each, m = amount × 7 / n in integers, each step drawn at once; with
  // `cursor` inside the client area each step first pans toward it.
  void ZoomSteps(int amount, bool animate, std::optional<Eigen::Vector2i> cursor);

  // One wheel turn of `delta` (120 a notch) at client (x, y): pans toward the pointer, then
  // zooms in (forward) or out.
  void Wheel(int delta, int x, int y);

  // Fills the view with the band (client coordinates, left ≤ right, top ≤ bottom). A band of
  // zero width and zero height changes nothing and returns false.
  bool ZoomToRect(int left, int top, int right, int bottom);

 private:
  ViewCamera& camera_;
  NavigationHost& host_;
  const SystemSettings& settings_;
  int mode_ = kMouseNone;
  bool captured_ = false;
  Eigen::Vector2i last_{0, 0};
  Eigen::Vector2i dragStart_{0, 0};
  Eigen::Vector3d trackball_{0.0, 0.0, 1.0};
  qorm::math::Point3 rotationCentre_{0.0, 0.0, 0.0};
};

// T(pivot) · R(angle, axis) · T(−pivot) · m as glTranslated, glRotated (degrees, the axis
// normalised) and glMultMatrixd build it; a zero axis or angle leaves m unchanged.
Eigen::Matrix4d RotateAbout(const Eigen::Matrix4d& m, const Eigen::Vector3d& pivot, double angle,
                            const Eigen::Vector3d& axis);

}  // namespace lumivane
