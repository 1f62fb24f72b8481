// The viewer's 3D view: an OpenGL canvas with its context, lights, camera and display-list
// names, the receiver of the document's update hints and the writer of the coordinate
// read-out.
#pragma once

#include <wx/glcanvas.h>
#include <wx/timer.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Lumivane/doc/view/simulation_cursor.h"
#include "Lumivane/doc/view/view_camera.h"
#include "Lumivane/doc/view/view_hints.h"
#include "Lumivane/render/scene_renderer.h"

namespace lumivane {

class CCommandSheet;
struct CommandUi;
class CLumivaneDoc;
class ObjectPane;
class ViewInput;
class ViewNavigator;
class ViewSelection;

// One fixed light, with the GL defaults of the lights after the first.
struct ViewLight {
  int enabled = 0;
  std::array<float, 4> position{0.0f, 0.0f, 1.0f, 0.0f};
  std::array<float, 4> ambient{0.0f, 0.0f, 0.0f, 1.0f};
  std::array<float, 4> diffuse{0.0f, 0.0f, 0.0f, 1.0f};
  std::array<float, 4> specular{0.0f, 0.0f, 0.0f, 1.0f};
  std::array<float, 3> spotDirection{0.0f, 0.0f, -1.0f};
  float spotExponent = 0.0f;
  float spotCutoff = 180.0f;
  float constantAttenuation = 1.0f;
  float linearAttenuation = 0.0f;
  float quadraticAttenuation = 0.0f;
};

class CLumivaneVw : public wxGLCanvas, public HintSink, public HintView {
 public:
  // The view on `parent` for `doc`, or null with the reason on stderr when the display offers
  // no RGBA, double-buffered visual with a depth buffer or no context can be made. 32 depth
  // bits are asked for, 24 taken when 32 are not offered.
  static CLumivaneVw* Create(wxWindow* parent, CLumivaneDoc* doc);
  ~CLumivaneVw() override;

  // The receivers of the hints for the simulation and the selection (null until they exist).
  void SetSimulation(HintSimulation* simulation) { simulation_ = simulation; }
  void SetSelection(HintSelection* selection) { selection_ = selection; }

  // Camera reset, fit, and the simulation pose at its reset values.
  void OnInitialUpdate();

  // HintSink: ignored without a document.
  void OnHint(const VW_HINT& hint) override;

  // HintView.
  ViewLists& Lists() override { return lists_; }
  void ResetCamera() override;
  void ClearSelectionSets() override;
  void MakeCurrent() override;
  void Redraw() override;
  void FitView() override;
  void IsometricView() override { ShowStandardView(StandardView::kIsometric); }

  // The standard-view commands: a fit first when animating, then the move to the view.
  void ShowStandardView(StandardView view);
  // Recomputes the animation switch from the document's facet and point sums.
  void UpdateAnimationSwitch();

  void UpdateProjection();
  void UpdateModelView();
  // The gradient behind the scene: ColorBack1b at the top, ColorBack2b at the bottom.
  void DrawBackground();
  // One frame as the paint handler draws it, without the swap.
  void DrawFrame();
  // The read-out in status field 1 of the frame (only when its text changed).
  void ShowStatusCoordinates();

  CLumivaneDoc* GetDocument() const { return doc_; }
  const ViewCamera& Camera() const { return camera_; }
  ViewCamera& Camera() { return camera_; }
  const std::array<ViewLight, 4>& Lights() const { return lights_; }
  bool AnimationSwitch() const { return animation_; }
  void SetAnimationSwitch(bool on) { animation_ = on; }
  int DepthBits() const { return depthBits_; }
  // What the renderers read of the view: switches, selection, navigation and simulation.
  // Scale and client size are taken from the camera and the window at each frame.
  SceneViewState& RenderState() { return state_; }
  const SceneRenderer& Renderer() const { return renderer_; }
  SceneRenderer& Renderer() { return renderer_; }
  // Makes the context current; false while the window cannot take it (not yet shown).
  bool EnsureCurrent();

  // The path simulation the view runs on its 10 ms timer; each tick moves by the step this
  // gives (the ribbon's speed slider), 1 when it is not set.
  SimulationCursor& Simulation() { return *cursor_; }
  std::function<int()> simulationStep;
  // The simulation commands of the ribbon (32845 reset, 32872 back, 32849 start/stop, 32873
  // next, 32889 last): false for any other id.
  bool OnViewCommand(int id);
  // Whether such a command is enabled; nothing for any other id.
  std::optional<bool> IsViewCommandEnabled(int id) const;
  // Whether a command of the view that carries a check state is checked; nothing for the
  // others.
  std::optional<bool> IsViewCommandChecked(int id) const;

  // Navigation, input and selection (lumivane_view_interaction.cpp).
  ViewNavigator& Navigator();
  ViewInput& Input();
  ViewSelection& Selection();
  // The object pane the selection commands act on and whose items clicks select (may be
  // null).
  void SetObjectPane(ObjectPane* pane) { objectPane_ = pane; }
  // Selects an object's item in the object pane after a click picked it (may be unset).
  std::function<void(const std::wstring& uuID)> selectPaneItem;
  // The plug-in host behind 33032 and 201 to 300: whether Python started (unset: no), and
  // what runs such a command.
  std::function<bool()> pluginHostAvailable;
  std::function<void(int id)> runPlugin;
  // What 33013 runs: the hand-over to the simulator host (unset: nothing).
  std::function<void()> sendToSimulator;
  // The view's accelerator table on `frame`: each key runs its command while it is enabled.
  void InstallAccelerators(wxWindow& frame);
  // Context menu 119 at client position `at`.
  void ShowContextMenu119(const wxPoint& at);
  // The active command's property sheet while it is shown, else null.
  CCommandSheet* CommandSheet() const;
  // Asks the clipboard again whether it holds ids of this scene (paste's rule reads the
  // answer; a GTK clipboard read waits for its owner, so it is not asked at every update).
  void RefreshClipboardAnswer();

 private:
  CLumivaneVw(wxWindow* parent, const wxGLAttributes& attributes, int depthBits, CLumivaneDoc* doc);
  void SetupLights();
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  // The pose of the simulation cursor into what the renderers and the read-out read.
  void SyncSimulationPose();
  // Creates the navigation, input and selection and binds the mouse and key events.
  void SetUpInteraction();
  // The selection, the navigation state and the command's chains into what the renderers
  // read, entity pick numbers resolved through the document.
  void SyncInteractionState();
  // Runs `draw` with a projection of one unit per pixel, y up, and an identity model view.
  void DrawInPixels(const std::function<void()>& draw) const;
  // The area-zoom band over the frame.
  void DrawBand();
  // The commands of the table (camera, switches, settings, selection): false for other ids.
  bool RunTableCommand(int id);
  std::optional<bool> TableCommandEnabled(int id) const;
  std::optional<CommandUi> TableCommandUi(int id) const;

  bool animation_ = true;

  CLumivaneDoc* doc_ = nullptr;
  std::unique_ptr<wxGLContext> context_;
  bool glReady_ = false;
  int depthBits_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::array<ViewLight, 4> lights_;
  ViewCamera camera_;
  ViewLists lists_;
  // Display switches (the seven from the settings go back to them when the view closes),
  // selection, navigation state and the simulation pose the read-out shows.
  SceneViewState state_;
  SceneRenderer renderer_{lists_};
  std::wstring shownCoordinates_;
  class SimulationTimerHost;
  std::unique_ptr<SimulationTimerHost> simHost_;
  std::unique_ptr<SimulationCursor> cursor_;
  std::optional<SimulationPose> syncedPose_;  // the pose last copied into state_
  wxTimer simTimer_;
  HintSimulation* simulation_ = nullptr;
  HintSelection* selection_ = nullptr;
  ObjectPane* objectPane_ = nullptr;
  bool clipboardHasIds_ = false;
  class Interaction;
  std::unique_ptr<Interaction> interaction_;
};

}  // namespace lumivane
