// The 3D view's mouse, wheel and key events, its picking and selection, the area-zoom band
// and the commands of the view's table, over the UI-free navigation, input and selection.
#include <GL/gl.h>
#include <wx/accel.h>
#include <wx/menu.h>

#include <set>

#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/pane/object_pane.h"
#include "Lumivane/doc/status_sink.h"
#include "Lumivane/doc/view/view_command_table.h"
#include "Lumivane/doc/view/view_input.h"
#include "Lumivane/doc/view/view_navigation.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/render/scene_picking.h"
#include "Lumivane/ui/command_menu.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/ui/lumivane_view_interaction.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/opengl/draw_helpers.h"
#include "libQorm/string/resource_string.h"

namespace lumivane {

// These three accessors dereference interaction_ without a test, so they need SetUpInteraction to
// have run, which the constructor sees to. CommandSheet below answers null instead.
ViewNavigator& CLumivaneVw::Navigator() { return interaction_->nav; }
ViewInput& CLumivaneVw::Input() { return interaction_->input; }
ViewSelection& CLumivaneVw::Selection() { return interaction_->selection; }
CCommandSheet* CLumivaneVw::CommandSheet() const {
  return interaction_ ? interaction_->sheet_.get() : nullptr;
}

namespace {

// Mouse and key events both derive from wxKeyboardState, so one helper serves all the handlers.
// The order is control, shift, alt.
Modifiers ModifiersOf(const wxKeyboardState& state) {
  return Modifiers{state.ControlDown(), state.ShiftDown(), state.AltDown()};
}

// A key without a case becomes kOther and still goes to KeyDown, which decides whether it is
// consumed.
ViewKey KeyOf(int code) {
  switch (code) {
    case WXK_ESCAPE: return ViewKey::kEscape;
    case WXK_DELETE: return ViewKey::kDelete;
    case WXK_HOME: return ViewKey::kHome;
    case WXK_PAGEUP: return ViewKey::kPageUp;
    case WXK_PAGEDOWN: return ViewKey::kPageDown;
    case WXK_LEFT: return ViewKey::kLeft;
    case WXK_RIGHT: return ViewKey::kRight;
    case WXK_UP: return ViewKey::kUp;
    case WXK_DOWN: return ViewKey::kDown;
    default: return ViewKey::kOther;
  }
}

}  // namespace

// Creates the interaction and routes the window's events to it. The handlers capture a reference
// to its input object, so interaction_ must not be replaced while they are bound. It also makes
// the selection the receiver of the document's selection hints.
void CLumivaneVw::SetUpInteraction() {
  interaction_ = std::make_unique<Interaction>(*this);
  selection_ = &interaction_->selection;
  ViewInput& input = interaction_->input;
  Bind(wxEVT_LEFT_DOWN, [this, &input](wxMouseEvent& e) {
    // The click takes the keyboard focus, so that the view's keys work afterwards; gaining it also
    // renews the clipboard answer.
    SetFocus();
    input.LeftDown(ModifiersOf(e), e.GetX(), e.GetY());
    e.Skip();
  });
  Bind(wxEVT_LEFT_UP, [&input](wxMouseEvent& e) {
    input.LeftUp(ModifiersOf(e), e.GetX(), e.GetY());
    e.Skip();
  });
  Bind(wxEVT_RIGHT_DOWN, [&input](wxMouseEvent& e) { input.RightDown(e.GetX(), e.GetY()); });
  // The menu opens at the right button-up; GTK's context-menu event at the press is left out,
  // the Menu key (no position) still opens it.
  Bind(wxEVT_RIGHT_UP, [&input](wxMouseEvent& e) { input.RightUp(e.GetX(), e.GetY()); });
  // A context-menu event from the keyboard carries wxDefaultPosition, so the menu is placed at the
  // mouse pointer, converted to client coordinates.
  Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
    if (e.GetPosition() == wxDefaultPosition) ShowContextMenu119(ScreenToClient(wxGetMousePosition()));
  });
  Bind(wxEVT_MIDDLE_DOWN, [&input](wxMouseEvent& e) { input.MiddleDown(e.GetX(), e.GetY()); });
  Bind(wxEVT_MIDDLE_UP, [&input](wxMouseEvent& e) {
    input.MiddleUp();
    e.Skip();
  });
  Bind(wxEVT_MOTION, [&input](wxMouseEvent& e) {
    input.Move(ModifiersOf(e), e.GetX(), e.GetY());
    e.Skip();
  });
  Bind(wxEVT_MOUSEWHEEL, [&input](wxMouseEvent& e) {
    // Sideways wheel movement is dropped; otherwise a horizontal scroll would reach the input as
    // if it were a vertical one.
    if (e.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
    input.Wheel(e.GetWheelRotation(), e.GetX(), e.GetY());
  });
  // wxWidgets expects a window that captures the mouse to handle losing it. The input drops its
  // state, and the repaint removes whatever that state had on screen.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this, &input](wxMouseCaptureLostEvent&) {
    input.CaptureLost();
    Refresh(false);
  });
  // The view's keys run before the accelerators; only a consumed key stops there.
  Bind(wxEVT_CHAR_HOOK, [&input](wxKeyEvent& e) {
    if (!input.KeyDown(KeyOf(e.GetKeyCode()), ModifiersOf(e))) e.Skip();
  });
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    e.Skip();
    // hoverAt holds a single position, so several moves before the next idle event cost one Hover
    // call, made with the last of them.
    if (!interaction_->hoverAt) return;
    const wxPoint at = *interaction_->hoverAt;
    // Cleared before the call, so a position stored while Hover runs is kept for the next idle
    // event.
    interaction_->hoverAt.reset();
    interaction_->selection.Hover(at.x, at.y);
  });
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    // An id the view does not know is skipped, which lets the event travel on to the parent
    // windows.
    if (!OnViewCommand(e.GetId())) e.Skip();
  });
}

// Gives the frame the key table and binds a handler for the commands in it. The handlers keep
// `this`, so the view has to live as long as the frame can send these events. SetAcceleratorTable
// replaces a table the frame had before.
void CLumivaneVw::InstallAccelerators(wxWindow& frame) {
  std::vector<wxAcceleratorEntry> entries;
  std::set<int> ids;
  for (const ViewAccelerator& a : ViewAccelerators()) {
    // The flags add up: a key with ctrl and shift gets wxACCEL_CTRL | wxACCEL_SHIFT.
    const int flags = (a.ctrl ? wxACCEL_CTRL : 0) | (a.shift ? wxACCEL_SHIFT : 0) |
                      (a.alt ? wxACCEL_ALT : 0);
    entries.emplace_back(flags == 0 ? wxACCEL_NORMAL : flags, a.key, a.command);
    // Several keys may share a command, so the ids are gathered in a set and bound once apiece.
    ids.insert(a.command);
  }
  frame.SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
  for (const int id : ids) {
    frame.Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& e) {
          // A key has no menu item whose update would disable it: the rule is asked here.
          if (IsViewCommandEnabled(e.GetId()).value_or(true)) {
            OnViewCommand(e.GetId());
          }
        },
        id);
  }
}

// Builds the menu anew at every call, so its items show the rules' answers of that moment.
// PopupMenu returns after the menu is closed, so the local wxMenu lives long enough.
void CLumivaneVw::ShowContextMenu119(const wxPoint& at) {
  wxMenu menu;
  int next = kMenuFirstId;
  for (const int id : ContextMenu119()) {
    const ViewCommandRow* row = FindViewCommand(id);
    // An id without a table row has no caption to show and is left out.
    if (row == nullptr) continue;
    wxMenuItem* item = AppendCommandItem(menu, next, id, row->caption,
                                         [this](int command) { OnViewCommand(command); });
    // Without an answer the item keeps the state AppendCommandItem gave it.
    if (const auto enabled = IsViewCommandEnabled(id)) item->Enable(*enabled);
  }
  PopupMenu(&menu, at);
}

// Brings the render state up to date before the scene is drawn. The sets are replaced as a whole,
// so changes made to them in state_ last until the next frame at most, and the interaction's
// selection is the one to change.
void CLumivaneVw::SyncInteractionState() {
  if (!interaction_) return;
  const ViewSelection& sel = interaction_->selection;
  // This comes before the copies, so whatever the check changes in the selection is already in the
  // sets taken over below.
  if (doc_) interaction_->selection.CheckShapeGeneration(doc_->ShapeGeneration());
  state_.selected = sel.Selected();
  state_.highlighted = sel.Highlighted();
  const auto resolve = [this](const std::vector<int>& picks) {
    std::vector<const ShapeBase*> entities;
    for (const int pick : picks) {
      // A pick number that no longer leads to a shape is dropped, so the renderer gets no null
      // pointers. Without a document the result is empty.
      if (const ShapeBase* e = doc_ ? doc_->LookupPickId(pick).second : nullptr)
        entities.push_back(e);
    }
    return entities;
  };
  // Shapes are looked up afresh at every frame instead of keeping their pointers from one frame to
  // the next.
  state_.highlightedEntities = resolve(sel.HighlightedEntities());
  state_.chainEntities = resolve(interaction_->selection.ChainEntities());
  state_.chainPolylines = sel.ChainPolylines();
  state_.mouseMode = interaction_->nav.Mode();
  state_.rotationCentre = interaction_->nav.RotationCentre();
  state_.scale = camera_.Scale();
  state_.width = width_;
  state_.height = height_;
}

void CLumivaneVw::DrawBand() {
  if (!interaction_) return;
  const auto band = interaction_->input.CurrentBand();
  if (!band) return;
  // All attributes are saved, as the band changes the depth test, lighting, polygon mode, colour
  // and line width.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  // glRecti draws a filled rectangle; line mode turns it into an outline.
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  DrawInPixels([&] {
    const int colour = GetViewerProfile().user.ColorSelect;
    glColor3ub(static_cast<GLubyte>(colour & 0xFF), static_cast<GLubyte>((colour >> 8) & 0xFF),
               static_cast<GLubyte>((colour >> 16) & 0xFF));
    glLineWidth(2.0f);
    // The band is in window coordinates with y down, and DrawInPixels has y up. At a height of
    // 600, top 100 and bottom 250 become 500 and 350.
    glRecti(band->left, height_ - band->top, band->right, height_ - band->bottom);
  });
  glPopAttrib();
}

}  // namespace lumivane

namespace lumivane {

namespace {

// The view, its document and the clipboard answer as the command rules read them.
class ViewRuleState : public ViewCommandState {
 public:
  // Built for a single question and then dropped: the switches and the selection are held by
  // reference and the document by pointer. The selected ids are copied into a vector, because
  // SelectedIds hands out a span and that needs contiguous storage.
  ViewRuleState(const CLumivaneDoc* doc, const ViewSwitches& switches, const ViewSelection& sel,
                bool running, bool clipboardHasIds, bool plugins)
      : doc_(doc), switches_(switches), sel_(sel), running_(running), clipboard_(clipboardHasIds),
        plugins_(plugins), ids_(sel.Selected().begin(), sel.Selected().end()) {}
  bool SimulationRunning() const override { return running_; }
  bool SwitchOn(DisplaySwitch which) const override { return SwitchValue(switches_, which) != 0; }
  int Setting(MarkerSetting which) const override {
    return SettingValue(GetViewerProfile().user, which);
  }
  // The simulation rows keep the cursor's own rules.
  bool SimulationPathSet() const override { return true; }
  bool OnLastPointOfLastPath() const override { return false; }
  int PickMode() const override { return sel_.GetPickState().mode; }
  std::span<const std::wstring> SelectedIds() const override { return ids_; }
  bool ClipboardHasIds() const override { return clipboard_; }
  bool CanUndo() const override { return doc_ && !doc_->GetUndoHistory().empty(); }
  bool CanRedo() const override { return doc_ && !doc_->GetRedoHistory().empty(); }
  bool IsPath(const std::wstring& id) const override { return doc_ && doc_->FindPathById(id); }
  bool IsParametricModel(const std::wstring& id) const override {
    const ModelObject* model = doc_ ? doc_->FindModelById(id) : nullptr;
    // Type 0 marks a model without parameters; an unknown id and a missing document also answer
    // false.
    return model != nullptr && model->type != 0;
  }
  bool DocumentHasObjects() const override { return doc_ && !doc_->IsEmpty(); }
  bool PluginHostAvailable() const override { return plugins_; }

  // Returns a reference, so the same mapping serves the rules for reading and RunTableCommand for
  // flipping a switch. The return after the switch statement covers a value outside the
  // enumeration.
  static int& SwitchValue(ViewSwitches& s, DisplaySwitch which) {
    switch (which) {
      case DisplaySwitch::kShowPaths: return s.showPaths;
      case DisplaySwitch::kShowModels: return s.showModels;
      case DisplaySwitch::kModelsSolid: return s.modelsSolid;
      case DisplaySwitch::kShowRapid: return s.showRapid;
      case DisplaySwitch::kShowVectors: return s.showVectors;
      case DisplaySwitch::kShowSimulationTool: return s.showSimulationTool;
      case DisplaySwitch::kShowAxis: return s.showAxis;
      case DisplaySwitch::kLargeAxis: return s.largeAxis;
    }
    return s.showPaths;
  }
  static int SwitchValue(const ViewSwitches& s, DisplaySwitch which) {
    // The cast drops const to share the mapping above; the switch is read and returned by value,
    // so nothing is written.
    return SwitchValue(const_cast<ViewSwitches&>(s), which);
  }

 private:
  const CLumivaneDoc* doc_;
  const ViewSwitches& switches_;
  const ViewSelection& sel_;
  bool running_;
  bool clipboard_;
  bool plugins_;
  std::vector<std::wstring> ids_;
};

}  // namespace

// Asks the command's update rule with the view's present state. No answer means the id has no row,
// the interaction does not exist yet, or the rule gives none.
std::optional<CommandUi> CLumivaneVw::TableCommandUi(int id) const {
  const ViewCommandRow* row = FindViewCommand(id);
  if (row == nullptr || !interaction_) return std::nullopt;
  // pluginHostAvailable is tested before it is called, as calling an empty std::function throws.
  const ViewRuleState rules(doc_, state_.switches, interaction_->selection, cursor_->IsRunning(),
                            clipboardHasIds_, pluginHostAvailable && pluginHostAvailable());
  return UpdateViewCommand(*row, rules);
}

std::optional<bool> CLumivaneVw::TableCommandEnabled(int id) const {
  // An update rule has the first say; the rest of the method is for commands without one.
  if (const auto ui = TableCommandUi(id)) return ui->enabled;
  // A command without an update rule that the view carries out is enabled, as a menu item
  // with a handler and no update handler is. The loaded plug-ins' items answer for themselves.
  const ViewCommandRow* row = FindViewCommand(id);
  if (row == nullptr || !row->built || !interaction_) return std::nullopt;
  switch (row->action) {
    case CommandAction::kRunLoadedPlugin:
      return std::nullopt;
    case CommandAction::kModelling:
      // This matches RunTableCommand, which refuses a modelling id that has no command object.
      return FindModellingCommand(id) != nullptr;
    default:
      return true;
  }
}

std::optional<bool> CLumivaneVw::IsViewCommandChecked(int id) const {
  const auto ui = TableCommandUi(id);
  if (!ui) return std::nullopt;
  return ui->checked;
}

// The result tells whether the id belongs to the view, not whether anything changed. Deleting with
// nothing selected still returns true, so the menu event stops here; false lets it travel on.
bool CLumivaneVw::RunTableCommand(int id) {
  const ViewCommandRow* row = FindViewCommand(id);
  if (row == nullptr || !row->built || !interaction_) return false;
  ViewSelection& sel = interaction_->selection;
  ViewNavigator& nav = interaction_->nav;
  // A copy, because deleting, pasting or undoing may change the selection while the ids are still
  // in use.
  const std::vector<std::wstring> ids(sel.Selected().begin(), sel.Selected().end());
  const auto cursorInClient = [this]() -> std::optional<Eigen::Vector2i> {
    const wxPoint p = ScreenToClient(wxGetMousePosition());
    return Eigen::Vector2i(p.x, p.y);
  };
  switch (row->action) {
    case CommandAction::kTopView: ShowStandardView(StandardView::kTop); return true;
    case CommandAction::kFrontView: ShowStandardView(StandardView::kFront); return true;
    case CommandAction::kSideView: ShowStandardView(StandardView::kSide); return true;
    case CommandAction::kIsometricView: ShowStandardView(StandardView::kIsometric); return true;
    // Negative steps zoom in and positive ones zoom out. This command and kZoomOut pass the
    // pointer's position, while kZoomOut80 passes none.
    case CommandAction::kZoomIn: nav.ZoomSteps(-25, animation_, cursorInClient()); return true;
    case CommandAction::kZoomOut: nav.ZoomSteps(25, animation_, cursorInClient()); return true;
    case CommandAction::kZoomOut80: nav.ZoomSteps(15, animation_, std::nullopt); return true;
    case CommandAction::kFitView: FitView(); return true;
    case CommandAction::kAreaZoom:
      // While the simulation runs the command counts as handled but starts no area zoom.
      if (!cursor_->IsRunning()) interaction_->input.StartAreaZoom();
      return true;
    case CommandAction::kToggleSwitch: {
      int& value = ViewRuleState::SwitchValue(state_.switches, row->displaySwitch);
      // Any nonzero value becomes 0 and 0 becomes 1.
      value = value ? 0 : 1;
      // The row names the display list that depends on the switch. It is deleted before the early
      // returns below, so a list built for the old value is not drawn later.
      if (row->list == ViewLists::kModels) lists_.DeleteModelList();
      if (row->list == ViewLists::kSimulationTool) lists_.DeleteToolList();
      // The tool waits for the next tick while simulating; the large axes need the axes.
      if (row->list == ViewLists::kSimulationTool && cursor_->IsRunning()) return true;
      if (row->displaySwitch == DisplaySwitch::kLargeAxis && !state_.switches.showAxis) return true;
      Redraw();
      return true;
    }
    case CommandAction::kSetSetting:
      // The lists are passed along with the settings, so that those depending on the changed value
      // can be dropped before the redraw.
      ApplySettingCommand(*row, GetViewerProfile().user, lists_);
      Redraw();
      return true;
    case CommandAction::kPopup:
      return true;
    case CommandAction::kSelectObjects:
      sel.ToggleObjectSelection();
      return true;
    case CommandAction::kDeleteObjects:
      // Tested before the question, so the user is not asked to confirm deleting nothing.
      if (ids.empty() || objectPane_ == nullptr) return true;
      if (qorm::mfc::AskYesNo(qorm::string::LoadResourceString(307), wxGetTopLevelParent(this)) !=
          qorm::mfc::IDYES)
        return true;
      {
        // The wait cursor lives in its own block: it starts after the question is answered and
        // ends before the redraw.
        wxBusyCursor wait;
        objectPane_->DeleteObjects(ids);
      }
      Redraw();
      return true;
    case CommandAction::kProperties:
      // The properties, like the model parameters, path points and path optimisation below, work
      // on exactly one object; with none or several selected the command does nothing.
      if (objectPane_ == nullptr || ids.size() != 1) return true;
      objectPane_->ShowProperties(ids.front());
      Redraw();
      return true;
    case CommandAction::kMoveObjects:
      if (objectPane_ == nullptr || objectPane_->GetDialogs() == nullptr || ids.empty()) return true;
      // An empty answer from the dialog leaves the objects where they are and needs no redraw.
      // Rotating and scaling below follow the same pattern.
      if (const auto offset = objectPane_->GetDialogs()->AskMoveOffset()) {
        objectPane_->MoveObjects(ids, *offset);
        Redraw();
      }
      return true;
    case CommandAction::kRotateObjects:
      if (objectPane_ == nullptr || objectPane_->GetDialogs() == nullptr || ids.empty()) return true;
      if (const auto rotation = objectPane_->GetDialogs()->AskRotation()) {
        objectPane_->RotateObjects(ids, rotation->centre, rotation->angles);
        Redraw();
      }
      return true;
    case CommandAction::kScaleObjects:
      if (objectPane_ == nullptr || objectPane_->GetDialogs() == nullptr || ids.empty()) return true;
      if (const auto scaling = objectPane_->GetDialogs()->AskScaling()) {
        objectPane_->ScaleObjects(ids, scaling->centre, scaling->factors);
        Redraw();
      }
      return true;
    case CommandAction::kModelParameters:
      if (objectPane_ == nullptr || ids.size() != 1) return true;
      objectPane_->EditModelParameters(ids.front());
      Redraw();
      return true;
    case CommandAction::kExportObjects:
      // Each export asks for its file: no wait cursor over the file dialogs (the document
      // shows its status text while it writes).
      if (objectPane_ == nullptr) return true;
      for (const std::wstring& uuID : ids) objectPane_->ExportObject(uuID);
      return true;
    case CommandAction::kEditPathPoints:
      if (objectPane_ != nullptr && ids.size() == 1) objectPane_->EditPathPoints(ids.front());
      return true;
    case CommandAction::kOptimizePath:
      if (objectPane_ == nullptr || ids.size() != 1) return true;
      objectPane_->OptimizePath(ids.front());
      Redraw();
      return true;
    case CommandAction::kCopy:
      if (objectPane_ == nullptr || ids.empty()) return true;
      objectPane_->CopyIdsToClipboard(ids);
      // The view may keep the focus after a copy, so the answer is renewed here; paste would
      // otherwise go by the old one until the next focus change.
      RefreshClipboardAnswer();
      return true;
    case CommandAction::kPaste:
      // Unlike copy, paste needs no selection.
      if (objectPane_ == nullptr) return true;
      {
        wxBusyCursor wait;
        objectPane_->PasteObjects();
      }
      Redraw();
      return true;
    case CommandAction::kUndo:
    case CommandAction::kRedo: {
      if (doc_ == nullptr) return true;
      const bool undo = row->action == CommandAction::kUndo;
      // The history is tested again here, as a command can arrive without its enabled state having
      // been asked.
      if (undo ? doc_->GetUndoHistory().empty() : doc_->GetRedoHistory().empty()) return true;
      if (undo) {
        doc_->Undo();
      } else {
        doc_->Redo();
      }
      // The order matters: the tree is rebuilt from the restored document, then the selection is
      // emptied, since its ids may name objects that are gone.
      doc_->RebuildObjectTree();
      sel.ResetSelection(false);
      // The bounds are recalculated before the hints go out, so a fit or projection update made
      // while they are handled reads the new box.
      doc_->CalcBoundsBox();
      doc_->UpdateViewsWithHint(2);
      doc_->UpdateViewsWithHint(8);
      doc_->UpdateViewsWithHint(12);
      Redraw();
      return true;
    }
    case CommandAction::kModelling:
      if (CommandBase* command = FindModellingCommand(id)) {
        interaction_->commandHost.StartCommand(*command);
        return true;
      }
      return false;
    case CommandAction::kRunPluginFile:
    case CommandAction::kRunLoadedPlugin:
      // Without a plug-in runner set, the command is still reported as handled.
      if (runPlugin) runPlugin(id);
      return true;
    case CommandAction::kSyncSimulator:
      // The hand-over needs a receiver and a document with objects in it; otherwise nothing is
      // sent.
      if (sendToSimulator && doc_ != nullptr && !doc_->IsEmpty()) sendToSimulator();
      return true;
    default:
      return false;
  }
}

void CLumivaneVw::RefreshClipboardAnswer() {
  std::vector<std::wstring> ids;
  // The pane is tested first, so without one the answer is false and the clipboard is not read.
  // The ids themselves are dropped, as the paste rule needs no more than the yes or no.
  clipboardHasIds_ = objectPane_ != nullptr && objectPane_->GetClipboardIds(ids);
}

}  // namespace lumivane
