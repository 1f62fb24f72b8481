/*
 * Moves the preview's camera and shows the result. Each operation makes the host's context
 * current, changes the view kept in the shared record, loads the matrices computed from it into
 * the host and repaints. ViewFit is the common end of the standard views and the rotation, while
 * zoom and pan step the view directly and leave it unfitted.
 */
#include "libQorx/core/preview_view.h"

#include <cmath>

#include "libQorm/math/tolerance.h"

namespace qorx {

namespace {

using qorm::math::BoundsBox;
using qorm::math::Point3;
using qorm::opengl::PreviewCamera;

// Thirty steps multiply the zoom by about 1.35 (1.01^30) or 0.74 (0.99^30), so zooming in and back
// out ends slightly below the start.
constexpr int kZoomSteps = 30;
constexpr int kOffsetSteps = 15;

}  // namespace

double ViewOperations::Extent() const {
  return PreviewCamera::Extent(record_.bounds);
}

void ViewOperations::SetupViewingTransform() {
  host_.LoadModelView(record_.view.ModelView(Extent()));
}

void ViewOperations::SetupViewingFrustum() {
  host_.LoadProjection(record_.view.Projection(Extent()));
}

BoundsBox ViewOperations::GetBoundsBoxProjection(std::uint32_t partMask) const {
  if (!record_.bounds.IsValid()) return record_.bounds;
  // The part boxes' corners go in as points: a mask without parts leaves the empty box,
  // whose turned corners make a huge box and shrink the tool out of sight.
  BoundsBox parts;
  // Only the three part boxes are tested, so the higher bits of kAllParts have no effect.
  for (std::size_t i = 0; i < record_.part_bounds.size(); ++i) {
    if ((partMask & (1u << i)) == 0) continue;
    parts.AddPoint(record_.part_bounds[i].min).AddPoint(record_.part_bounds[i].max);
  }
  return record_.view.TurnedCorners(parts);
}

void ViewOperations::Refresh() {
  SetupViewingFrustum();
  SetupViewingTransform();
  host_.Repaint();
}

void ViewOperations::ViewFit(bool animate, std::uint32_t partMask) {
  host_.MakeCurrent();
  const qorm::XY<int> size = host_.ClientSize();
  host_.SetViewport(size.x, size.y);
  // Stored before FitTarget is asked, and read again by ViewOffset to turn view widths into model
  // units.
  record_.view.viewport = size;

  const BoundsBox projected = GetBoundsBoxProjection(partMask);
  BoundsBox box;
  box.AddPoint(projected.min).AddPoint(projected.max);
  double zoom = 0.0;
  Point3 centre;
  if (!record_.view.FitTarget(box, zoom, centre)) return;

  PreviewCamera& view = record_.view;
  const bool fits = qorm::math::IsNear(view.zoom, zoom) &&
                    qorm::math::IsNear(view.centre.x(), centre.x()) &&
                    qorm::math::IsNear(view.centre.y(), centre.y()) &&
                    qorm::math::IsNear(view.centre.z(), centre.z());
  // A view that already fits is redrawn once instead of running through a series of identical
  // frames.
  if (!animate || fits) {
    view.zoom = zoom;
    view.centre = centre;
    Refresh();
    return;
  }
  const double zoomStep = (zoom - view.zoom) / PreviewCamera::kAnimationSteps;
  // The explicit vector type evaluates the step now. With auto, Eigen would keep an expression
  // that refers to view.centre, and the step would shrink as the loop moves the centre.
  const Eigen::Vector3d centreStep = (centre - view.centre) / PreviewCamera::kAnimationSteps;
  for (int i = 0; i < PreviewCamera::kAnimationSteps; ++i) {
    view.zoom += zoomStep;
    view.centre += centreStep;
    Refresh();
  }
}

void ViewOperations::ViewStandard(qorm::opengl::PreviewView target, bool animate) {
  host_.MakeCurrent();
  const Eigen::Matrix4d matrix = PreviewCamera::FixedViewMatrix(target);
  if (animate) ViewFit(true, kAllParts);
  for (const Eigen::Matrix4d& step : record_.view.ViewSteps(matrix, animate)) {
    record_.view.rotation = step;
    SetupViewingTransform();
    // Not animated, or each turning step would run a whole fit animation of its own. ViewFit also
    // does the repaint, so without a fit target the step is not painted.
    ViewFit(false, kAllParts);
  }
}

void ViewOperations::ViewAngle(double ax, double ay, double az, double ox, double oy, double oz,
                               bool animate) {
  host_.MakeCurrent();
  if (animate) ViewFit(true, kAllParts);
  record_.view.rotation =
      PreviewCamera::AngleMatrix(ax, ay, az, Point3(ox, oy, oz)) * record_.view.rotation;
  SetupViewingTransform();
  ViewFit(animate, kAllParts);
}

void ViewOperations::Scale(double factor, bool eachStep) {
  host_.MakeCurrent();
  for (int i = 0; i < kZoomSteps; ++i) {
    record_.view.zoom *= factor;
    SetupViewingFrustum();
    SetupViewingTransform();
    if (eachStep) host_.Repaint();
  }
  if (!eachStep) host_.Repaint();
}

void ViewOperations::ViewZoom(bool eachStep) {
  Scale(1.01, eachStep);
}

void ViewOperations::ViewUnZoom(bool eachStep) {
  Scale(0.99, eachStep);
}

void ViewOperations::ViewOffset(double dx, double dy, bool eachStep) {
  host_.MakeCurrent();
  const PreviewCamera& view = record_.view;
  // Zoom is pixels per model unit: 800 pixels at zoom 4 show 200 units, so dx = 0.5 moves the
  // centre 100 units, about 6.67 per step.
  const double stepX = view.viewport.x / view.zoom * dx / kOffsetSteps;
  const double stepY = view.viewport.y / view.zoom * dy / kOffsetSteps;
  for (int i = 0; i < kOffsetSteps; ++i) {
    record_.view.centre.x() += stepX;
    record_.view.centre.y() += stepY;
    SetupViewingFrustum();
    SetupViewingTransform();
    if (eachStep) host_.Repaint();
  }
  // Without per-step painting the loop only accumulates the move, and this shows its end state.
  if (!eachStep) host_.Repaint();
}

}  // namespace qorx
