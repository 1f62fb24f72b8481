/*
 * Draws one tool record in an OpenGL context of its own. Impl holds the context, the record and
 * the display settings, and is also the host through which ViewOperations loads matrices and asks
 * for repaints. Paint and size events first make the context current, which sets up the light
 * once. Paint then copies the record into the scene, draws, and keeps the resulting display list
 * for later frames. SetTool drops that list, so the next paint compiles the new meshes. Axis and
 * colour setters only store values for the next paint.
 */
#include "libQorx/tool_preview_ctrl.h"

#include <GL/gl.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <algorithm>
#include <numbers>

#include "libQorm/math/arc.h"
#include "libQorm/math/point_array.h"
#include "libQorm/math/poly.h"
#include "libQorm/opengl/preview_scene.h"
#include "libQorx/core/gl_context.h"
#include "libQorx/core/preview_view.h"

namespace qorx {

namespace {

using qorm::opengl::PreviewView;

// RGBA, double-buffered, 32 depth bits where the display offers them, else 24.
wxGLAttributes PreviewAttributes() {
  for (int depthBits : {32, 24}) {
    // A fresh list for each depth, because the setters append to it and EndList closes it.
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().MinRGBA(8, 8, 8, 0).Depth(depthBits);
    attributes.EndList();
    if (wxGLCanvas::IsDisplaySupported(attributes)) return attributes;
  }
  // Reached when neither depth is supported: the request for 8 bits per colour is dropped, and
  // whether a context can be had shows later, in Initialize.
  wxGLAttributes attributes;
  attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
  return attributes;
}

void Colour(GLubyte r, GLubyte g, GLubyte b) {
  glColor3ub(r, g, b);
}

// Adds one vertex pair, so it belongs between glBegin(GL_LINES) and glEnd.
void Line(double x0, double y0, double z0, double x1, double y1, double z1) {
  glVertex3d(x0, y0, z0);
  glVertex3d(x1, y1, z1);
}

// Three lines through the origin, dashed, `e` long each way.
void DrawDashedAxes(double e) {
  glLineWidth(1.0f);
  glEnable(GL_LINE_STIPPLE);
  // The pattern is read from its lowest bit and each bit lasts 2 pixels: 20 drawn, 4 blank, 4
  // drawn, 4 blank, then again from the start.
  glLineStipple(2, 0x33FF);
  glBegin(GL_LINES);
  Colour(128, 0, 0);
  Line(-e, 0, 0, e, 0, 0);
  Colour(0, 128, 0);
  Line(0, -e, 0, 0, e, 0);
  Colour(0, 0, 128);
  Line(0, 0, -e, 0, 0, e);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

// Lines of length `length` from the origin along X, Y and Z with cone heads. The cone's
// circle of radius length / 20 is divided at chord tolerance 6, so small heads have few sides.
void DrawTriad(double length) {
  glLineWidth(2.0f);
  glBegin(GL_LINES);
  Colour(255, 0, 0);
  Line(0, 0, 0, length, 0, 0);
  Colour(0, 255, 0);
  Line(0, 0, 0, 0, length, 0);
  Colour(0, 0, 255);
  Line(0, 0, 0, 0, 0, length);
  glEnd();

  qorm::math::PointArray circle;
  qorm::math::ArcToPoints(
      qorm::math::Arc(qorm::math::Point(0, 0), length / 20.0, 0.0, 2.0 * std::numbers::pi), circle,
      6.0);
  // Zero means that no list could be made. The three lines are already drawn by then, so only the
  // heads are left out.
  const GLuint cone = glGenLists(1);
  if (cone == 0) return;
  glNewList(cone, GL_COMPILE);
  glBegin(GL_TRIANGLES);
  const auto& points = circle.points;
  // Each pair of neighbouring points gives a side triangle up to the tip and a base triangle wound
  // the opposite way. The last point is not joined to the first, so the cone closes only because
  // the arc's points end where they began. Writing i + 1 on the left keeps the unsigned test right
  // for an empty circle.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const qorm::math::Point& p = points[i];
    const qorm::math::Point& q = points[i + 1];
    glVertex3d(0, 0, length / 5.0);
    glVertex3d(p.x, p.y, 0);
    glVertex3d(q.x, q.y, 0);
    glVertex3d(0, 0, 0);
    glVertex3d(q.x, q.y, 0);
    glVertex3d(p.x, p.y, 0);
  }
  glEnd();
  glEndList();
  // The cone is built pointing along +Z, so this head only has to be moved to the end of its line.
  glPushMatrix();
  glTranslated(0, 0, length);
  Colour(0, 0, 255);
  glCallList(cone);
  glPopMatrix();
  glPushMatrix();
  glTranslated(length, 0, 0);
  // Turns +Z to +X. The rotation is issued after the translation and therefore acts on the cone
  // first, about its own base.
  glRotated(90, 0, 1, 0);
  Colour(255, 0, 0);
  glCallList(cone);
  glPopMatrix();
  glPushMatrix();
  glTranslated(0, length, 0);
  // Minus 90 degrees about X turns +Z to +Y; plus 90 would point the head back at the origin.
  glRotated(-90, 1, 0, 0);
  Colour(0, 255, 0);
  glCallList(cone);
  glPopMatrix();
  glDeleteLists(cone, 1);
}

}  // namespace

// The control's record, context and settings, and the GL side of its view operations.
class QxToolPreviewCtrl::Impl : public ViewHost {
 public:
  // The record stays registered exactly as long as this object lives, and every method here
  // reaches it through the raw pointer.
  explicit Impl(QxToolPreviewCtrl& canvas) : canvas_(canvas), record(Registry::Append()) {}
  ~Impl() override { Registry::Remove(record); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // The control's own context current on its window; the first time, the depth test and
  // light 0 from the record. Everything GL below runs only after this succeeded.
  bool MakeCurrentNow() {
    // The result is also kept in current_, which the matrix and viewport callbacks below test
    // before they touch GL.
    current_ = context != nullptr && canvas_.IsShownOnScreen() && context->SetCurrent(canvas_);
    if (current_ && !gl_ready_) {
      gl_ready_ = true;
      const auto& l = record->light;
      qorm::opengl::LightRecord& light = scene_.light;
      // Indices 0 to 23 of the flat record are read in order: four values each for position,
      // ambient, diffuse and specular, three for the spot direction at 16 to 18, then five single
      // values from 19.
      std::copy_n(l.begin(), 4, light.position.begin());
      std::copy_n(l.begin() + 4, 4, light.ambient.begin());
      std::copy_n(l.begin() + 8, 4, light.diffuse.begin());
      std::copy_n(l.begin() + 12, 4, light.specular.begin());
      std::copy_n(l.begin() + 16, 3, light.spot_direction.begin());
      light.spot_exponent = l[19];
      light.spot_cutoff = l[20];
      light.constant_attenuation = l[21];
      light.linear_attenuation = l[22];
      light.quadratic_attenuation = l[23];
      scene_.InitContext();
    }
    return current_;
  }

  // The id is zeroed even when the context cannot be made current, so the next Paint compiles a
  // new list either way.
  void ClearDisplayList() {
    if (record->display_list != 0 && MakeCurrentNow()) glDeleteLists(record->display_list, 1);
    record->display_list = 0;
  }

  // Expects the context to be current already; OnPaint sees to that.
  void Paint(int width, int height) {
    record->view.viewport = {width, height};
    // Assigns only the camera base of the helper and leaves the rest of its state alone.
    static_cast<qorm::opengl::PreviewCamera&>(scene_.helper) = record->view;
    scene_.bounds = record->bounds;
    scene_.background_top = top;
    scene_.background_bottom = bottom;
    scene_.axis_on = 0;
    scene_.culling = 1;
    scene_.display_list = record->display_list;
    // The list is compiled from a copy of the meshes, dropped once compiled.
    if (scene_.display_list == 0) scene_.meshes = record->meshes;
    scene_.DrawFrame(width, height);
    // Kept in the record so that the next frame reuses the list and ClearDisplayList can free it.
    record->display_list = scene_.display_list;
    scene_.meshes.clear();
    if (axis_shown) DrawAxis(width, height);
    glFinish();
  }

  void DrawAxis(int width, int height) const {
    // Saves colour, line width, stipple and enable flags, so that the axes do not change how the
    // next frame is drawn. The matrix mode is not among them: modelview stays selected afterwards.
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
    glMatrixMode(GL_MODELVIEW);
    // With lighting on, the plain glColor values would not be shown as given, and the cones carry
    // no normals.
    glDisable(GL_LIGHTING);
    const qorm::opengl::PreviewCamera& view = record->view;
    if (axis_type == 1) {
      // Ten times the longest side of the box, so a box of 50 x 10 x 10 gives axes from -500 to
      // 500. Without valid bounds the larger window side, divided by the zoom, takes its place.
      const double e = record->bounds.IsValid()
                           ? 10.0 * (record->bounds.max - record->bounds.min).maxCoeff()
                           : 10.0 * std::max(width, height) / view.zoom;
      DrawDashedAxes(e);
    } else {
      // Dividing by the zoom keeps the triad's size on screen steady: height 600 at zoom 10 gives
      // a length of 10.2 units.
      DrawTriad(height * 0.17 / view.zoom);
    }
    glPopAttrib();
  }

  void DestroyContext() {
    // Must come before the context is deleted, since freeing the list needs that context current.
    // With no context it merely zeroes the id.
    ClearDisplayList();
    if (context != nullptr) {
      // Deleting a context releases it first when it is the current one.
      context.reset();
      record->rendering_context = 0;
    }
    current_ = false;
  }

  // ViewHost.
  void MakeCurrent() override { MakeCurrentNow(); }
  qorm::XY<int> ClientSize() override {
    const wxSize size = canvas_.GetClientSize();
    return {size.x, size.y};
  }
  // This and the two matrix loaders rely on an earlier MakeCurrent and do nothing if it failed, so
  // view operations may call them without a context.
  void SetViewport(int width, int height) override {
    if (current_) glViewport(0, 0, width, height);
  }
  void LoadProjection(const Eigen::Matrix4d& projection) override {
    if (!current_) return;
    glMatrixMode(GL_PROJECTION);
    // Eigen stores a Matrix4d by columns unless told otherwise, which is the order glLoadMatrixd
    // reads, so nothing is transposed.
    glLoadMatrixd(projection.data());
    glMatrixMode(GL_MODELVIEW);
  }
  void LoadModelView(const Eigen::Matrix4d& modelView) override {
    if (!current_) return;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(modelView.data());
  }
  void Repaint() override {
    canvas_.Refresh(false);
    // Refresh only marks the window; Update asks for the paint now instead of at the next turn of
    // the event loop.
    canvas_.Update();
  }

  ViewOperations View() { return ViewOperations(*record, *this); }

  QxToolPreviewCtrl& canvas_;
  glContext* record;
  std::unique_ptr<wxGLContext> context;
  int axis_type = 0;
  bool axis_shown = true;
  std::uint32_t top = 0x200000;     // RGB(0, 0, 32)
  std::uint32_t bottom = 0xA00000;  // RGB(0, 0, 160)

 private:
  qorm::opengl::PreviewScene scene_;
  bool gl_ready_ = false;
  bool current_ = false;
};

namespace {

constexpr long kCanvasStyle = wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN | wxCLIP_SIBLINGS;

wxWindow* ParentOf(wxWindow* placeholder) {
  return placeholder != nullptr ? placeholder->GetParent() : nullptr;
}

}  // namespace

QxToolPreviewCtrl::QxToolPreviewCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size)
    : wxGLCanvas(parent, PreviewAttributes(), id, pos, size, kCanvasStyle),
      impl_(std::make_unique<Impl>(*this)) {
  Initialize();
}

QxToolPreviewCtrl::QxToolPreviewCtrl(wxWindow* placeholder)
    : wxGLCanvas(ParentOf(placeholder), PreviewAttributes(), placeholder->GetId(),
                 placeholder->GetPosition(), placeholder->GetSize(), kCanvasStyle),
      impl_(std::make_unique<Impl>(*this)) {
  Initialize();
  // The sizer slot passes to this control, while the placeholder remains a hidden child of the
  // parent and is not destroyed.
  if (wxSizer* sizer = placeholder->GetContainingSizer()) sizer->Replace(placeholder, this);
  placeholder->Hide();
}

QxToolPreviewCtrl::~QxToolPreviewCtrl() {
  // Runs in the destructor body because the window and the record, both needed to free the list,
  // still exist here; impl_ and the canvas base go afterwards.
  impl_->DestroyContext();
}

void QxToolPreviewCtrl::Initialize() {
  wxGLContextAttrs attributes;
  // The drawing uses glBegin, the matrix stack and display lists, which a core profile does not
  // offer.
  attributes.PlatformDefaults().CompatibilityProfile().EndList();
  impl_->context = std::make_unique<wxGLContext>(this, nullptr, &attributes);
  if (impl_->context->IsOK()) {
    impl_->record->rendering_context = reinterpret_cast<std::uintptr_t>(impl_->context.get());
  } else {
    impl_->context.reset();  // no context: nothing is drawn, nothing reported
  }
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // every frame covers every pixel
  Bind(wxEVT_SIZE, &QxToolPreviewCtrl::OnSize, this);
  Bind(wxEVT_PAINT, &QxToolPreviewCtrl::OnPaint, this);
}

bool QxToolPreviewCtrl::HasContext() const {
  return impl_->context != nullptr;
}

void QxToolPreviewCtrl::SetTool(const Tool& tool) {
  impl_->ClearDisplayList();
  // Qualified because the plain name would find this member instead of the free function.
  qorx::SetTool(*impl_->record, tool);
}

void QxToolPreviewCtrl::ViewFit(bool animate, std::uint32_t partMask) {
  impl_->View().ViewFit(animate, partMask);
}

void QxToolPreviewCtrl::ViewTop(bool animate) {
  impl_->View().ViewStandard(PreviewView::kTop, animate);
}

void QxToolPreviewCtrl::ViewFront(bool animate) {
  impl_->View().ViewStandard(PreviewView::kFront, animate);
}

void QxToolPreviewCtrl::ViewRSide(bool animate) {
  impl_->View().ViewStandard(PreviewView::kRightSide, animate);
}

void QxToolPreviewCtrl::ViewIsome(bool animate) {
  impl_->View().ViewStandard(PreviewView::kIsometric, animate);
}

void QxToolPreviewCtrl::ViewIsome2(bool animate) {
  impl_->View().ViewStandard(PreviewView::kIsometric2, animate);
}

void QxToolPreviewCtrl::ViewAngle(double ax, double ay, double az, double ox, double oy, double oz,
                                  bool animate) {
  impl_->View().ViewAngle(ax, ay, az, ox, oy, oz, animate);
}

void QxToolPreviewCtrl::ViewZoom(bool eachStep) {
  impl_->View().ViewZoom(eachStep);
}

void QxToolPreviewCtrl::ViewUnZoom(bool eachStep) {
  impl_->View().ViewUnZoom(eachStep);
}

void QxToolPreviewCtrl::ViewOffset(double dx, double dy, bool eachStep) {
  impl_->View().ViewOffset(dx, dy, eachStep);
}

void QxToolPreviewCtrl::UpdateView() {
  impl_->Repaint();
}

void QxToolPreviewCtrl::UpdatePost() {
  Refresh(false);
}

void QxToolPreviewCtrl::EnableViewAxis(bool show) {
  impl_->axis_shown = show;
}

void QxToolPreviewCtrl::SetAxisType(int type) {
  impl_->axis_type = type;
}

void QxToolPreviewCtrl::SetBGColor(std::uint32_t top, std::uint32_t bottom) {
  impl_->top = top;
  impl_->bottom = bottom;
}

void QxToolPreviewCtrl::OnSize(wxSizeEvent& event) {
  event.Skip();
  const wxSize size = GetClientSize();
  // Stored before the context check, so the record knows the window size even while nothing can be
  // drawn.
  impl_->record->view.viewport = {size.x, size.y};
  if (impl_->context == nullptr || !impl_->MakeCurrentNow()) return;
  glViewport(0, 0, size.x, size.y);
  ViewOperations view = impl_->View();
  view.SetupViewingFrustum();
  // Each resize that gets this far fits all parts again, so an earlier zoom or pan does not
  // outlast it.
  view.ViewFit(false, kAllParts);
}

void QxToolPreviewCtrl::OnPaint(wxPaintEvent& /*event*/) {
  // A paint handler has to create this object even when it draws nothing, or the window's damaged
  // area is not marked as handled.
  wxPaintDC dc(this);
  if (!impl_->MakeCurrentNow()) return;
  const wxSize size = GetClientSize();
  impl_->Paint(size.x, size.y);
  // Drawing went to the back buffer; the frame becomes visible only here.
  SwapBuffers();
}

}  // namespace qorx
