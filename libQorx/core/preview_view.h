// The view operations of the tool preview on its record: viewing matrices, the projected
// bounds, the (animated) fit, the standard views, rotation, zoom and pan. The window layer
// supplies the GL side through ViewHost, so the operations run and are counted headless.
#pragma once

#include <Eigen/Core>
#include <cstdint>

#include "libQorm/math/bounds_box.h"
#include "libQorm/math/tuples.h"
#include "libQorm/opengl/preview_camera.h"
#include "libQorx/core/gl_context.h"

namespace qorx {

// What a view operation needs of its window. Every member may do nothing (no context).
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  // Makes the window's own rendering context current.
  virtual void MakeCurrent() {}
  // The client size in pixels.
  virtual qorm::XY<int> ClientSize() = 0;
  // Sets the viewport to (0, 0, width, height).
  virtual void SetViewport(int /*width*/, int /*height*/) {}
  virtual void LoadProjection(const Eigen::Matrix4d& /*projection*/) {}
  virtual void LoadModelView(const Eigen::Matrix4d& /*modelView*/) {}
  // Invalidates the whole window and repaints it at once.
  virtual void Repaint() = 0;
};

// Part mask bits: the cutting part, the neck, the shank.
inline constexpr std::uint32_t kAllParts = 255;

class ViewOperations {
 public:
  ViewOperations(glContext& record, ViewHost& host) : record_(record), host_(host) {}

  // The scene size: the largest extent of the overall box, 100 when it is not valid or
  // collapses to a point.
  double Extent() const;
  void SetupViewingTransform();
  void SetupViewingFrustum();
  // The corners of the part boxes selected by `partMask` (bit 0 the cutting part, 1 the neck,
  // 2 the shank) turned by the view matrix; the overall box as it is when it is not valid.
  qorm::math::BoundsBox GetBoundsBoxProjection(std::uint32_t partMask) const;

  // Fits scale and centre to the selected parts, in 30 repaints when `animate` and the view
  // does not fit already. Without a client width or height nothing changes.
  void ViewFit(bool animate, std::uint32_t partMask);
  // Turns to a standard view and fits all parts; animated, it fits first and then blends
  // the view matrix element by element in 30 steps, fitting after each.
  void ViewStandard(qorm::opengl::PreviewView view, bool animate);
  // Turns the view by angles in degrees about X, Y and Z around (ox, oy, oz) in view space,
  // after the current view, then fits.
  void ViewAngle(double ax, double ay, double az, double ox, double oy, double oz, bool animate);
  // 30 steps of 1.01 (zoom) or 0.99 (unzoom); each repainted when `eachStep`, else once.
  void ViewZoom(bool eachStep);
  void ViewUnZoom(bool eachStep);
  // Moves the centre by dx view widths and dy view heights in 15 steps.
  void ViewOffset(double dx, double dy, bool eachStep);

 private:
  void Refresh();
  void Scale(double factor, bool eachStep);

  glContext& record_;
  ViewHost& host_;
};

}  // namespace qorx
