#include "libQorm/mfc/controls/opengl_wnd.h"

#include <GL/gl.h>
#include <wx/dcclient.h>

namespace qorm::mfc {

namespace {

// RGBA, double-buffered, no alpha, accumulation, stencil or auxiliary buffers, 32 depth bits
// where the display offers them, else 24 (Mesa's usual maximum: asking for 32 only would leave
// every preview blank).
wxGLAttributes PreviewAttributes() {
  for (int depthBits : {32, 24}) {
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(depthBits).EndList();
    if (wxGLCanvas::IsDisplaySupported(attributes)) return attributes;
  }
  wxGLAttributes attributes;
  attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
  return attributes;
}

}  // namespace

// The preview's context on its own canvas.
class CxOpenGLWnd::CanvasContext : public opengl::RenderingContext {
 public:
  CanvasContext(wxGLCanvas* canvas, wxGLContext* context) : canvas_(canvas), context_(context) {}
  bool MakeCurrent() override {
    return canvas_->IsShownOnScreen() && context_->SetCurrent(*canvas_);
  }

 private:
  wxGLCanvas* canvas_;
  wxGLContext* context_;
};

CxOpenGLWnd::CxOpenGLWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxGLCanvas(parent, PreviewAttributes(), id, pos, size,
                 wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN | wxCLIP_SIBLINGS) {
  wxGLContextAttrs contextAttributes;
  contextAttributes.PlatformDefaults().CompatibilityProfile().EndList();
  gl_context_ = std::make_unique<wxGLContext>(this, nullptr, &contextAttributes);
  if (gl_context_->IsOK()) {
    canvas_context_ = std::make_unique<CanvasContext>(this, gl_context_.get());
    helper.context = canvas_context_.get();
  } else {
    gl_context_.reset();
  }
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // the frame covers every pixel
  Bind(wxEVT_SIZE, &CxOpenGLWnd::OnSize, this);
  Bind(wxEVT_PAINT, &CxOpenGLWnd::OnPaint, this);
}

CxOpenGLWnd::~CxOpenGLWnd() {
  // The list belongs to this context: another preview's context may be the current one.
  if (gl_ready_ && MakeCurrent()) ClearDisplayList();
  display_list = 0;
  // Deleting the context releases it first when it is the current one.
  helper.context = nullptr;
  canvas_context_.reset();
  gl_context_.reset();
}

bool CxOpenGLWnd::MakeCurrent() {
  if (!helper.MakeCurrent()) return false;
  if (!gl_ready_) {
    gl_ready_ = true;
    InitContext();
  }
  return true;
}

void CxOpenGLWnd::ViewFit(bool redraw) {
  const bool current = MakeCurrent();
  if (helper.Fit(bounds) && current) {
    SetupViewingFrustum();
    SetupViewingTransform();
  }
  if (redraw) {
    ++redraw_count_;
    Refresh(false);
    Update();
  }
}

void CxOpenGLWnd::SetViewMatrix(const Eigen::Matrix4d& matrix, bool animate) {
  for (const Eigen::Matrix4d& step : helper.ViewSteps(matrix, animate)) {
    helper.rotation = step;
    if (MakeCurrent()) SetupViewingTransform();
    ViewFit(true);
  }
}

void CxOpenGLWnd::ViewTop() {
  SetViewMatrix(opengl::PreviewCamera::FixedViewMatrix(opengl::PreviewView::kTop), true);
}

void CxOpenGLWnd::ViewFront(bool animate) {
  SetViewMatrix(opengl::PreviewCamera::FixedViewMatrix(opengl::PreviewView::kFront), animate);
}

void CxOpenGLWnd::ViewRSide() {
  SetViewMatrix(opengl::PreviewCamera::FixedViewMatrix(opengl::PreviewView::kRightSide), true);
}

void CxOpenGLWnd::ViewIsome() {
  SetViewMatrix(opengl::PreviewCamera::FixedViewMatrix(opengl::PreviewView::kIsometric), true);
}

void CxOpenGLWnd::ViewAngle(double angleX, double angleY, double angleZ,
                            const math::Point3& centre) {
  helper.rotation = opengl::PreviewCamera::AngleMatrix(angleX, angleY, angleZ, centre);
  if (MakeCurrent()) SetupViewingTransform();
  ViewFit(false);
}

void CxOpenGLWnd::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  helper.viewport = {size.x, size.y};
  if (MakeCurrent()) {
    SetupViewingFrustum();
    ViewFit(true);
  }
  event.Skip();
}

void CxOpenGLWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (!MakeCurrent()) return;
  const wxSize size = GetClientSize();
  helper.viewport = {size.x, size.y};
  // The camera's matrices are loaded on every frame: a fit made while the window was not yet
  // shown had no context to load them into.
  SetupViewingFrustum();
  SetupViewingTransform();
  DrawFrame(size.x, size.y);
  glFinish();
  SwapBuffers();
}

}  // namespace qorm::mfc
