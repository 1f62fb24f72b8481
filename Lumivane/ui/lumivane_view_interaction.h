// The 3D view's side of navigation, input, selection and picking: the hosts the UI-free
// parts call, over the view's window, context, renderer and document. Private to the view's
// own sources.
#pragma once

#include <optional>

#include <GL/gl.h>
#include <wx/weakref.h>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/status_sink.h"
#include "Lumivane/doc/view/view_input.h"
#include "Lumivane/doc/view/view_navigation.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/render/scene_picking.h"
#include "Lumivane/ui/command_sheet.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/ui/view_command_host.h"
#include "libQorm/opengl/draw_helpers.h"
#include "libQorm/string/resource_string.h"

namespace lumivane {

// Routes the callbacks of navigation, input, selection and picking to one view, and owns the three
// UI-free objects that make them. Mouse and command input reaches `selection` through the
// InputHost methods, while `nav` and `selection` call back for depth, redraws, display lists and
// the command sheet. Picks go the same way: `selection` asks this object, which hands the view's
// renderer, document, state and camera to the free picking functions. Nearly all state stays in
// the view, so the view must outlive this object.
class CLumivaneVw::Interaction : public NavigationHost,
                                 public InputHost,
                                 public SelectionHost,
                                 public ScenePicker {
 public:
  // Members initialise in declaration order, so `nav` must stay declared before `input` and
  // `selection`, which take it. All three receive `*this` while it is still being built; a
  // callback from their constructors could reach members that do not exist yet.
  explicit Interaction(CLumivaneVw& view)
      : view_(view),
        nav(view.camera_, *this, GetViewerProfile().system),
        input(nav, *this, GetViewerProfile().system),
        selection(*this, *this, &nav, nullptr),
        commandHost(view) {}

  // NavigationHost.
  int ClientWidth() const override { return view_.width_; }
  int ClientHeight() const override { return view_.height_; }
  // Returns 1.0, the far end of the default depth range, for a point outside the client area or
  // when the context cannot be made current.
  float DepthAt(int x, int y) override {
    if (x < 0 || y < 0 || x >= view_.width_ || y >= view_.height_) return 1.0f;
    if (!view_.EnsureCurrent()) return 1.0f;
    // The back buffer is undefined after a swap: the frame is drawn again, unswapped.
    view_.DrawFrame();
    float depth = 1.0f;
    // OpenGL counts rows from the bottom, window coordinates from the top: in a view 600 high, y =
    // 0 reads row 599.
    glReadPixels(x, view_.height_ - 1 - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
  }
  qorm::math::Point3 UnProject(int x, int y, float depth) override {
    return qorm::opengl::UnProject(x, y, depth);
  }
  std::optional<qorm::math::BoundsBox> SceneBounds() const override {
    return view_.doc_ ? view_.doc_->GetBoundsBox() : std::nullopt;
  }
  // wxWidgets asserts when a window captures the mouse twice or releases a capture it lacks, hence
  // the test here and in ReleaseMouse.
  void CaptureMouse() override {
    if (!view_.HasCapture()) view_.CaptureMouse();
  }
  void ReleaseMouse() override {
    if (view_.HasCapture()) view_.ReleaseMouse();
  }
  void RefreshCursor() override {
    view_.SetCursor(nav.Mode() == kMouseAreaZoom ? wxCursor(wxCURSOR_CROSS) : wxNullCursor);
  }
  void ModelViewChanged() override {
    if (view_.EnsureCurrent()) view_.UpdateModelView();
  }
  void ProjectionChanged() override {
    if (view_.EnsureCurrent()) view_.UpdateProjection();
  }
  void Redraw() override { view_.Refresh(false); }
  // Update paints the invalidated area before returning, whereas Redraw leaves it to a later paint
  // event.
  void RedrawNow() override {
    view_.Refresh(false);
    view_.Update();
  }

  // InputHost.
  int PickMode() const override { return selection.GetPickState().mode; }
  bool SimulationRunning() const override { return view_.cursor_->IsRunning(); }
  void Click(int x, int y) override { selection.Click(x, y); }
  void ToggleClick(int x, int y) override { selection.ToggleClick(x, y); }
  void Hover(int x, int y) override {
    // Picks run in software on Mesa: only the newest position is picked, at idle.
    hoverAt = wxPoint(x, y);
  }
  void ContextMenu(int x, int y) override { view_.ShowContextMenu119(wxPoint(x, y)); }
  void EscapePick() override { selection.EscapePick(); }
  void RunCommand(int id) override { view_.OnViewCommand(id); }
  void FitView() override { view_.FitView(); }
  void PushStatusText(unsigned stringId) override {
    if (StatusSink* sink = GetStatusSink())
      sink->PushStatusText(qorm::string::LoadResourceString(stringId));
  }
  void PopStatusText() override {
    if (StatusSink* sink = GetStatusSink()) sink->PopStatusText();
  }

  // SelectionHost.
  void DeleteModelList() override { view_.lists_.DeleteModelList(); }
  void DeleteChainList() override { view_.lists_.DeleteChainList(); }
  void SelectPaneItem(const std::wstring& uuID) override {
    if (view_.selectPaneItem) view_.selectPaneItem(uuID);
  }
  void ShowSheet(std::vector<CommandPage*> pages, const std::wstring& title,
                 bool keepFocus) override {
    CloseSheet();
    auto* sheet = new CCommandSheet(title, wxGetTopLevelParent(&view_), &view_);
    // Each raw page pointer passes into a unique_ptr here, so the caller must not delete the pages
    // afterwards.
    for (CommandPage* page : pages) sheet->AddCommandPage(std::unique_ptr<CommandPage>(page));
    sheet->Show();
    sheet_ = sheet;
    if (!keepFocus) view_.SetFocus();
  }
  void CloseSheet() override {
    CCommandSheet* sheet = sheet_.get();
    // Release only drops the reference and leaves the window alive. Clearing it first makes a
    // nested CloseSheet call find null and do nothing.
    sheet_.Release();
    if (sheet != nullptr) sheet->CloseSheet();
  }

  // ScenePicker.
  std::optional<std::wstring> PickObject(int x, int y) override {
    if (!view_.EnsureCurrent()) return std::nullopt;
    // The pick reads `state_`, so it is synchronised first.
    view_.SyncInteractionState();
    return lumivane::PickObject(view_.renderer_, view_.doc_, view_.state_, view_.camera_, x, y);
  }
  std::optional<int> PickShapeEntity(int x, int y, int kindMask) override {
    if (!view_.EnsureCurrent()) return std::nullopt;
    view_.SyncInteractionState();
    return lumivane::PickShapeEntity(view_.renderer_, view_.doc_, view_.state_, view_.camera_, x,
                                     y, kindMask);
  }

  CLumivaneVw& view_;
  ViewNavigator nav;
  ViewInput input;
  ViewSelection selection;
  // The modelling commands' way to the view.
  ViewCommandHost commandHost;
  std::optional<wxPoint> hoverAt;
  // The command sheet while it is shown; forgotten when its window goes with the frame.
  wxWeakRef<CCommandSheet> sheet_;
};

}  // namespace lumivane
