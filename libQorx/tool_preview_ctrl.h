// The exported tool preview: an OpenGL canvas showing one cutting tool as a shaded solid on a
// two-colour gradient, with an optional axis sign. It has no mouse or keyboard handling: the
// host turns the view through the operations below. Hosts run on X11 (GDK_BACKEND=x11).
#pragma once

#include <wx/glcanvas.h>

#include <cstdint>
#include <memory>

#include "libQorx/core/tool.h"
#include "libQorx/qorx_export.h"

namespace qorx {

class QORX_API QxToolPreviewCtrl : public wxGLCanvas {
 public:
  // Makes the window (RGBA, double buffer, 32 depth bits, 24 where 32 is not offered) with its
  // own compatibility context and registers its record. Without a context it draws nothing.
  QxToolPreviewCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
  // Takes the place of a host's placeholder window: same parent, id and rectangle (and place
  // in its sizer); the placeholder is hidden.
  explicit QxToolPreviewCtrl(wxWindow* placeholder);
  // Frees the display list and the rendering context, then removes the record.
  ~QxToolPreviewCtrl() override;

  // Whether the control has a rendering context.
  bool HasContext() const;

  // Rebuilds meshes and boxes from the record; no repaint, no fit.
  void SetTool(const Tool& tool);
  // Fits the parts in `partMask` (1 cutting part, 2 neck, 4 shank).
  void ViewFit(bool animate, std::uint32_t partMask = 255);
  void ViewTop(bool animate);
  void ViewFront(bool animate);
  void ViewRSide(bool animate);
  void ViewIsome(bool animate);
  void ViewIsome2(bool animate);
  // Turns the view by degrees about X, Y and Z around (ox, oy, oz), then fits.
  void ViewAngle(double ax, double ay, double az, double ox, double oy, double oz, bool animate);
  void ViewZoom(bool eachStep);
  void ViewUnZoom(bool eachStep);
  // Pans by fractions of the view's width and height.
  void ViewOffset(double dx, double dy, bool eachStep);
  // Repaints at once.
  void UpdateView();
  // Asks for a repaint.
  void UpdatePost();
  void EnableViewAxis(bool show);
  // 1: dashed axes through the whole view; any other value: the short triad with arrow heads.
  void SetAxisType(int type);
  // Colours as 0x00BBGGRR.
  void SetBGColor(std::uint32_t top, std::uint32_t bottom);

 private:
  class Impl;
  void Initialize();
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);

  std::unique_ptr<Impl> impl_;
};

}  // namespace qorx
