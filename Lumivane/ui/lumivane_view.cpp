/*
 * Sets up an OpenGL canvas, keeps its matrices in step with the camera and the window size, and
 * draws frames from a shared render state. Create picks the visual and the constructor makes the
 * context, but the GL set-up waits in EnsureCurrent until the window is on screen. A frame first
 * copies the cursor's pose and the selection into state_, then draws background, scene, active
 * command and zoom band in that order. The timer ticks the simulation cursor, which asks for
 * redraws through its host. Simulation commands are carried out here, and other ids go on to the
 * command table.
 */
#include "Lumivane/doc/status_sink.h"
#include "Lumivane/ui/lumivane_view.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

#include <cstdio>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/view/simulation_cursor.h"
#include "Lumivane/ui/lumivane_view_interaction.h"
#include "Lumivane/doc/viewer_profile.h"

namespace lumivane {

namespace {

// A settings colour 0x00BBGGRR as glColor3ub takes it.
void ColorFromSetting(int value) {
  // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
  glColor3ub(static_cast<GLubyte>(value & 0xFF), static_cast<GLubyte>((value >> 8) & 0xFF),
             static_cast<GLubyte>((value >> 16) & 0xFF));
}

wxGLAttributes CanvasAttributes(int depthBits) {
  wxGLAttributes attributes;
  attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(depthBits).EndList();
  return attributes;
}

}  // namespace

CLumivaneVw* CLumivaneVw::Create(wxWindow* parent, CLumivaneDoc* doc) {
  // On a display that offers 24 depth bits but not 32, the first pass continues and the second
  // builds the view with depthBits 24.
  for (int depthBits : {32, 24}) {
    const wxGLAttributes attributes = CanvasAttributes(depthBits);
    if (!wxGLCanvas::IsDisplaySupported(attributes)) continue;
    auto* view = new CLumivaneVw(parent, attributes, depthBits, doc);
    // A view without a usable context is given up at once, with no try at the other depth. Destroy
    // is used instead of delete, as the parent window already lists it as a child.
    if (view->context_ && view->context_->IsOK()) return view;
    std::fprintf(stderr, "Lumivane: no OpenGL compatibility context for the 3D view\n");
    view->Destroy();
    return nullptr;
  }
  std::fprintf(stderr,
               "Lumivane: the display offers no RGBA double-buffered OpenGL visual with a depth "
               "buffer of 24 or 32 bits\n");
  return nullptr;
}

// The view's side of the simulation: its timer, its redraws and its tool list.
class CLumivaneVw::SimulationTimerHost : public SimulationHost {
 public:
  // The host keeps a plain reference to the view, which owns it through simHost_.
  explicit SimulationTimerHost(CLumivaneVw& view) : view_(view) {}
  void StartTimer() override { view_.simTimer_.Start(10); }
  void StopTimer() override { view_.simTimer_.Stop(); }
  void Redraw() override { view_.Redraw(); }
  // Refresh alone leaves the painting to a later paint event; Update carries it out before this
  // returns.
  void RedrawNow() override {
    view_.Refresh(false);
    view_.Update();
  }
  void DeleteToolList() override { view_.lists_.DeleteToolList(); }
  void UpdateAnimationSwitch() override { view_.UpdateAnimationSwitch(); }

 private:
  CLumivaneVw& view_;
};

CLumivaneVw::CLumivaneVw(wxWindow* parent, const wxGLAttributes& attributes, int depthBits,
                         CLumivaneDoc* doc)
    : wxGLCanvas(parent, attributes, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN | wxCLIP_SIBLINGS),
      doc_(doc),
      depthBits_(depthBits),
      lists_([this](unsigned name) {
        // List names belong to a context, so the deleter makes it current itself. Once context_ is
        // reset, a call from lists_ has no effect.
        if (context_ && context_->SetCurrent(*this)) glDeleteLists(name, 1);
      }) {
  // Seven switches start from the stored user settings, and the destructor writes the same seven
  // back. showSimulationTool is not among them.
  const UserDefaultSettings& user = GetViewerProfile().user;
  ViewSwitches& switches = state_.switches;
  switches.showModels = user.ViewModel;
  switches.showPaths = user.ViewPath;
  switches.showRapid = user.ViewRapid;
  switches.showVectors = user.ViewVector;
  switches.modelsSolid = user.ViewSTLSolid;
  switches.showAxis = user.ViewAxis;
  switches.largeAxis = user.ViewLargeAxis;

  // Light 0 alone is switched on; the other three stay disabled by their defaults.
  lights_[0].enabled = 1;
  lights_[0].diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  lights_[0].specular = {0.2f, 0.2f, 0.2f, 0.2f};

  wxGLContextAttrs contextAttributes;
  // The drawing uses glBegin, the matrix stacks and display lists, which a core profile does not
  // have.
  contextAttributes.PlatformDefaults().CompatibilityProfile().EndList();
  context_ = std::make_unique<wxGLContext>(this, nullptr, &contextAttributes);

  SetBackgroundStyle(wxBG_STYLE_PAINT);  // no erasing: the frame covers every pixel
  Bind(wxEVT_PAINT, &CLumivaneVw::OnPaint, this);
  Bind(wxEVT_SIZE, &CLumivaneVw::OnSize, this);
  if (doc_) doc_->SetHintSink(this);

  // The cursor is given a reference to the host, so the host is made first and, by member order,
  // destroyed after the cursor.
  simHost_ = std::make_unique<SimulationTimerHost>(*this);
  cursor_ = std::make_unique<SimulationCursor>(doc_, *simHost_);
  simulation_ = cursor_.get();
  simTimer_.SetOwner(this);
  // The slider is read on every tick, so a change takes effect at once.
  Bind(wxEVT_TIMER,
       [this](wxTimerEvent&) { cursor_->Tick(simulationStep ? simulationStep() : 1); });
  SetUpInteraction();
  // The clipboard may have changed while the view was without focus, so the answer paste relies on
  // is renewed here.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    RefreshClipboardAnswer();
    e.Skip();
  });
}

CLumivaneVw::~CLumivaneVw() {
  // Stopped first, so that no tick reaches the cursor during the teardown.
  simTimer_.Stop();
  // The sheet's pages reach the active command through the view.
  if (interaction_) interaction_->CloseSheet();
  // From here on the document has no sink, so its hints cannot reach a half-destroyed view.
  if (doc_) doc_->SetHintSink(nullptr);
  UserDefaultSettings& user = GetViewerProfile().user;
  const ViewSwitches& switches = state_.switches;
  user.ViewModel = switches.showModels;
  user.ViewPath = switches.showPaths;
  user.ViewRapid = switches.showRapid;
  user.ViewVector = switches.showVectors;
  user.ViewSTLSolid = switches.modelsSolid;
  user.ViewAxis = switches.showAxis;
  user.ViewLargeAxis = switches.largeAxis;
  // The lists go before the context.
  if (glReady_) {
    // The deleter behind lists_ makes the context current for itself; the renderer's geometry
    // lists need it done here.
    lists_.DeleteAllLists();
    if (context_->SetCurrent(*this)) renderer_.FreeModelGeometryLists();
  }
  context_.reset();
}

bool CLumivaneVw::EnsureCurrent() {
  // The window is tested before SetCurrent, because a context needs a window that is really there
  // to draw on.
  if (!context_ || !IsShownOnScreen() || !context_->SetCurrent(*this)) return false;
  if (!glReady_) {
    // This block runs once, at the first success. Until then OnSize and ResetCamera store their
    // values without touching GL, and the calls below apply what they stored.
    glReady_ = true;
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so something drawn later on the same surface replaces what is there.
    glDepthFunc(GL_LEQUAL);
    glMatrixMode(GL_MODELVIEW);
    // glLightfv transforms a light's position by the current model view. With the identity loaded
    // the lights are fixed to the eye and do not turn with the model.
    glLoadIdentity();
    SetupLights();
    glViewport(0, 0, width_, height_);
    UpdateProjection();
    UpdateModelView();
  }
  return true;
}

void CLumivaneVw::SetupLights() {
  for (int n = 0; n < 4; ++n) {
    const ViewLight& light = lights_[n];
    const GLenum id = GL_LIGHT0 + n;
    if (!light.enabled) {
      glDisable(id);
      continue;
    }
    glEnable(id);
    // The fourth component is 0 by default, which makes this a direction: the light shines from
    // the viewer along -z.
    glLightfv(id, GL_POSITION, light.position.data());
    glLightfv(id, GL_AMBIENT, light.ambient.data());
    glLightfv(id, GL_DIFFUSE, light.diffuse.data());
    glLightfv(id, GL_SPECULAR, light.specular.data());
    glLightfv(id, GL_SPOT_DIRECTION, light.spotDirection.data());
    glLightf(id, GL_SPOT_EXPONENT, light.spotExponent);
    glLightf(id, GL_SPOT_CUTOFF, light.spotCutoff);
    glLightf(id, GL_CONSTANT_ATTENUATION, light.constantAttenuation);
    glLightf(id, GL_LINEAR_ATTENUATION, light.linearAttenuation);
    glLightf(id, GL_QUADRATIC_ATTENUATION, light.quadraticAttenuation);
  }
}

void CLumivaneVw::OnSize(wxSizeEvent& event) {
  event.Skip();
  const wxSize size = GetClientSize();
  // The size is kept even before GL is ready, since the first EnsureCurrent takes its viewport and
  // projection from it.
  width_ = size.x;
  height_ = size.y;
  if (glReady_ && context_->SetCurrent(*this)) {
    glViewport(0, 0, width_, height_);
    UpdateProjection();
    UpdateModelView();
  }
}

void CLumivaneVw::UpdateProjection() {
  // A window of no width or height has no projection (glOrtho would refuse it).
  if (width_ <= 0 || height_ <= 0) return;
  const double extent = ViewCamera::SceneExtent(doc_ ? doc_->GetBoundsBox() : std::nullopt);
  const double s = camera_.Scale();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The scale is pixels per world unit, with the camera centre in the middle of the window: 800
  // pixels at scale 2 span x from -200 to 200.
  glOrtho(-width_ / 2.0 / s, width_ / 2.0 / s, -height_ / 2.0 / s, height_ / 2.0 / s,
          ViewCamera::kNearPlane, ViewCamera::FarPlane(extent));
}

void CLumivaneVw::UpdateModelView() {
  const double extent = ViewCamera::SceneExtent(doc_ ? doc_->GetBoundsBox() : std::nullopt);
  const qorm::math::Point3& c = camera_.Centre();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The eye stands off from the centre along +z with y up. The rotation is multiplied in last, so
  // it acts on the model first, and the centre is a point in rotated coordinates.
  gluLookAt(c.x(), c.y(), c.z() + ViewCamera::EyeDistance(extent), c.x(), c.y(), c.z(), 0.0, 1.0,
            0.0);
  glMultMatrixd(camera_.Rotation().data());
}

void CLumivaneVw::ResetCamera() {
  state_.mouseMode = 0;
  camera_.Reset();
  // Without GL the camera alone is reset; EnsureCurrent loads both matrices from it later.
  if (!glReady_ || !context_->SetCurrent(*this)) return;
  UpdateProjection();
  UpdateModelView();
}

void CLumivaneVw::FitView() {
  if (!camera_.Fit(doc_ ? doc_->GetBoundsBox() : std::nullopt, width_, height_)) return;
  if (EnsureCurrent()) {
    UpdateProjection();
    UpdateModelView();
  }
  Refresh(false);
  Update();
}

void CLumivaneVw::ShowStandardView(StandardView view) {
  if (animation_) FitView();
  camera_.AnimateToMatrix(ViewCamera::StandardViewMatrix(view), animation_,
                          GetViewerProfile().system.GetAnimationThreshold(), [this] {
                            // FitView returns early when the fit fails, so the new rotation is
                            // loaded here first.
                            if (EnsureCurrent()) UpdateModelView();
                            FitView();
                          });
}

void CLumivaneVw::UpdateAnimationSwitch() {
  long long facets = 0;
  long long points = 0;
  if (doc_) {
    for (const auto& model : doc_->GetModels())
      facets += static_cast<long long>(model.object->facets.size());
    for (const auto& path : doc_->GetPaths())
      points += static_cast<long long>(path.object->points.size());
  }
  const ViewerProfile& profile = GetViewerProfile();
  animation_ =
      AnimationAllowed(facets, points, profile.system.DisableAnimThreshold1,
                       profile.system.DisableAnimThreshold2, profile.user.EnableAnimation != 0);
}

void CLumivaneVw::OnInitialUpdate() {
  // The command is ended before the sets are cleared, so anything it leaves in them goes too.
  if (selection_) selection_->EndCommandState();
  ClearSelectionSets();
  if (simulation_) {
    simulation_->ResetSimulation();
  } else {
    // The pose a simulation reset shows when no path is visible.
    state_.simPosition = {0.0, 0.0, 1000.0};
    state_.simOrientation = {0.0, 0.0, 0.0};
    state_.simFeed = 0.0;
  }
  if (EnsureCurrent()) UpdateModelView();
  FitView();
}

void CLumivaneVw::OnHint(const VW_HINT& hint) {
  if (doc_ == nullptr) return;
  DispatchHint(hint, *this, simulation_, selection_);
}

void CLumivaneVw::ClearSelectionSets() {
  // The interaction's own selection is reset along with the render state. SyncInteractionState
  // copies it over state_ at the next frame and would otherwise bring the old ids back.
  if (interaction_) interaction_->selection.ResetSelection(false);
  state_.selected.clear();
  state_.highlighted.clear();
  state_.highlightedEntities.clear();
  state_.chainEntities.clear();
}

void CLumivaneVw::MakeCurrent() {
  EnsureCurrent();
}

void CLumivaneVw::Redraw() {
  Refresh(false);
}

void CLumivaneVw::DrawInPixels(const std::function<void()>& draw) const {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, width_, 0.0, height_, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  draw();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  // The model view is left as the current matrix, whatever the mode was on entry.
  glMatrixMode(GL_MODELVIEW);
}

void CLumivaneVw::DrawBackground() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const UserDefaultSettings& user = GetViewerProfile().user;
  // The three groups cover what changes below: the lighting and texture switches, the current
  // colour and the shade model.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glShadeModel(GL_SMOOTH);
  DrawInPixels([&] {
    glBegin(GL_QUADS);
    ColorFromSetting(user.ColorBack2b);
    // With near -1 and far 1, z = -0.999 lands at depth 0.9995, just in front of the cleared 1.0
    // and behind scene parts of smaller depth.
    glVertex3d(0.0, 0.0, -0.999);
    glVertex3d(width_, 0.0, -0.999);
    ColorFromSetting(user.ColorBack1b);
    glVertex3d(width_, height_, -0.999);
    glVertex3d(0.0, height_, -0.999);
    glEnd();
  });
  glPopAttrib();
}

void CLumivaneVw::SyncSimulationPose() {
  // When SetSimulation has put another receiver in place, the cursor's pose no longer feeds the
  // render state.
  if (simulation_ != cursor_.get()) return;
  // Copied when the cursor moved, so a pose written into the render state directly stays
  // until the simulation changes it.
  const SimulationPose& pose = cursor_->Pose();
  const auto same = [](const SimulationPose& a, const SimulationPose& b) {
    return a.toolNumber == b.toolNumber && a.position.x() == b.position.x() &&
           a.position.y() == b.position.y() && a.position.z() == b.position.z() && a.i == b.i &&
           a.j == b.j && a.k == b.k && a.feed == b.feed;
  };
  if (syncedPose_ && same(*syncedPose_, pose)) return;
  syncedPose_ = pose;
  state_.toolNumber = pose.toolNumber;
  state_.simPosition = pose.position;
  state_.simOrientation = {pose.i, pose.j, pose.k};
  state_.simFeed = pose.feed;
}

bool CLumivaneVw::OnViewCommand(int id) {
  switch (id) {
    case 32845:
      cursor_->Reset();
      break;
    case 32872:
      cursor_->PreviousPoint();
      break;
    case 32849:
      cursor_->StartStop();
      break;
    case 32873:
      cursor_->NextPoint();
      break;
    case 32889:
      cursor_->LastPoint();
      break;
    default:
      // Table commands redraw for themselves where they need it, so this returns past the common
      // Redraw below.
      return RunTableCommand(id);
  }
  Redraw();
  return true;
}

std::optional<bool> CLumivaneVw::IsViewCommandEnabled(int id) const {
  switch (id) {
    case 32845:
      return true;
    case 32849:
    case 32872:
    case 32873:
      return cursor_->CanStep();
    case 32889:
      return cursor_->CanGoLast();
    default:
      return TableCommandEnabled(id);
  }
}

void CLumivaneVw::DrawFrame() {
  SyncSimulationPose();
  DrawBackground();
  if (doc_ == nullptr) return;
  // Done right before the scene is drawn, so the renderer reads this frame's selection, scale and
  // size.
  SyncInteractionState();
  renderer_.DrawScene(*doc_, state_);
  if (interaction_) {
    if (ViewCommand* command = interaction_->selection.ActiveCommand()) command->Draw();
  }
  DrawBand();
}

void CLumivaneVw::OnPaint(wxPaintEvent&) {
  // A paint handler has to create a wxPaintDC even when it draws nothing; on some platforms the
  // window otherwise stays marked for painting.
  wxPaintDC dc(this);
  // Status texts of the paint (the model list's, the coordinates) show after it.
  const StatusPaintScope painting;
  if (!EnsureCurrent()) return;
  DrawFrame();
  SwapBuffers();
  glFinish();
  ShowStatusCoordinates();
}

void CLumivaneVw::ShowStatusCoordinates() {
  // This can also be called outside a paint, so the pose is synced again before it is read.
  SyncSimulationPose();
  auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
  wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
  // Field 1 is the second field, hence the test for at least two.
  if (bar == nullptr || bar->GetFieldsCount() < 2) return;
  std::wstring text =
      StatusCoordinatesText(state_.simPosition, state_.simOrientation[0], state_.simOrientation[1],
                            state_.simOrientation[2], state_.simFeed);
  if (text == shownCoordinates_) return;
  shownCoordinates_ = std::move(text);
  bar->SetStatusText(shownCoordinates_, 1);
}

}  // namespace lumivane
