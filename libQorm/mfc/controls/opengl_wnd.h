// The 3D preview of the tool library: a GL canvas with its own context that draws the preview
// scene (gradient, axes, lit meshes) through a fixed, fitted orthographic camera.
#pragma once

#include <wx/glcanvas.h>

#include <Eigen/Core>
#include <memory>

#include "libQorm/math/point3.h"
#include "libQorm/opengl/preview_scene.h"

namespace qorm::mfc {

// The preview has no mouse or keyboard handling: its owner changes the view through the
// operations below and writes the scene's members (axis flag, axis size index, culling flag,
// background colours) directly. Every view operation makes the preview's own context current
// first; AddMesh, ClearMeshes and ClearDisplayList expect the owner to have done so
// (MakeCurrent). Without a usable GL visual or context the window stays a plain child window
// that draws nothing.
class CxOpenGLWnd : public wxGLCanvas, public opengl::PreviewScene {
 public:
  CxOpenGLWnd(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  // Deletes the display list in the preview's own context, releases it and deletes it.
  ~CxOpenGLWnd() override;

  // Whether a rendering context was made.
  bool HasContext() const { return helper.context != nullptr; }
  // The context, null without one.
  wxGLContext* GetGLContext() const { return gl_context_.get(); }

  // Makes the preview's context current on its window; false without a context or while the
  // window is not shown. The first success sets the context's depth test and light.
  bool MakeCurrent();

  // Fits centre and zoom to the turned model bounds (nothing for no meshes or a window of no
  // size) and, with `redraw`, repaints at once.
  void ViewFit(bool redraw);
  // Takes `matrix` (row-major as written, stored column-major) at once, or in 30 element-wise
  // steps, each fitted and repainted.
  void SetViewMatrix(const Eigen::Matrix4d& matrix, bool animate);
  void ViewTop();
  void ViewFront(bool animate);
  void ViewRSide();
  void ViewIsome();
  // The rotation about `centre` (degrees, T · Rz · Rx · Ry · T⁻¹), fitted without a repaint.
  void ViewAngle(double angleX, double angleY, double angleZ, const math::Point3& centre);

  // Repaints asked for by fits with redraw since the window was made.
  int GetRedrawCount() const { return redraw_count_; }

 private:
  class CanvasContext;
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);

  std::unique_ptr<wxGLContext> gl_context_;
  std::unique_ptr<CanvasContext> canvas_context_;
  bool gl_ready_ = false;
  int redraw_count_ = 0;
};

}  // namespace qorm::mfc
