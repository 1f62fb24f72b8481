// The 3D view's picking record, its selected and highlighted sets, and the driver of the one
// active modelling command with its chain polylines and property sheet. No GL and no wx:
// picks come from a ScenePicker, the sheet and the redraws go through SelectionHost.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "Lumivane/doc/view/view_hints.h"
#include "libQorm/math/point3.h"
#include "libQorm/math/poly3.h"

namespace lumivane {

class KeyState;
class ViewNavigator;
class ViewSelection;
// A page of the command sheet (the framework's dialogs); the sheet owns shown pages.
class CommandPage;

// What the view hands the active command after a pick.
struct PickState {
  static constexpr int kAllKinds = 0xFFFF;
  // 0 no picking, 1 objects (paths and models), 2 shape entities.
  int mode = 0;
  // Shape entity kinds mode 2 accepts: 1 point, 2 line, 4 arc, 8 text.
  int kindMask = kAllKinds;
  qorm::math::Point3 point{0.0, 0.0, 0.0};
  // The last entity pick (at most one), by pick number: the document resolves it
  // (CLumivaneDoc::LookupPickId), so a freed entity is never reached through it.
  std::vector<int> pickedEntities;
  // The last object pick (at most one uuID).
  std::vector<std::wstring> pickedIds;

  // Mode 0, every kind, the point zero, both lists empty.
  void Reset();
};

// The GL picks of the view: the nearest object or shape entity in a small square around
// client (x, y); nothing without a document or a hit.
class ScenePicker {
 public:
  virtual ~ScenePicker() = default;
  virtual std::optional<std::wstring> PickObject(int x, int y) = 0;
  // Only entities whose kind shares a bit with `kindMask`.
  virtual std::optional<int> PickShapeEntity(int x, int y, int kindMask) = 0;
};

// What the selection and the driver need of the view and the frame.
class SelectionHost {
 public:
  virtual ~SelectionHost() = default;
  virtual void DeleteModelList() = 0;
  virtual void DeleteChainList() = 0;
  virtual void Redraw() = 0;
  // Draws the frame before returning (hover feedback).
  virtual void RedrawNow() = 0;
  // Selects the object's item in the object pane.
  virtual void SelectPaneItem(const std::wstring& uuID) = 0;
  // Shows the modeless command sheet with `pages` (the sheet owns them from here), titled
  // `title`; unless `keepFocus` the view takes the keyboard focus back.
  virtual void ShowSheet(std::vector<CommandPage*> pages, const std::wstring& title,
                         bool keepFocus) = 0;
  // Closes the sheet and deletes its pages; nothing when none is shown.
  virtual void CloseSheet() = 0;
};

// An interactive modelling command as the view drives it. The view does not own commands.
class ViewCommand {
 public:
  virtual ~ViewCommand() = default;
  virtual std::wstring GetName() const = 0;
  virtual void Reset() = 0;
  // Starts the command on `view`; its result is StartCommand's.
  virtual bool Begin(ViewSelection& view) = 0;
  virtual void End() = 0;
  // After every click in pick mode 1 or 2, also when nothing was picked.
  virtual void OnPick(PickState& state) = 0;
  // At the end of every frame.
  virtual void Draw() {}
};

class ViewSelection : public HintSelection {
 public:
  static constexpr unsigned kSelectObjectsPrompt = 334;

  // `nav` may be null (no camera drag to end); `keys` null reads Ctrl as up.
  ViewSelection(SelectionHost& host, ScenePicker& picker, ViewNavigator* nav,
                const KeyState* keys)
      : host_(host), picker_(picker), nav_(nav), keys_(keys) {}

  // The modifier keys hint 17 reads (null: Ctrl is up).
  void SetKeyState(const KeyState* keys) { keys_ = keys; }

  PickState& GetPickState() { return pick_; }
  const PickState& GetPickState() const { return pick_; }
  const std::set<std::wstring>& Selected() const { return selected_; }
  const std::set<std::wstring>& Highlighted() const { return highlighted_; }
  // Pick numbers of the entities commands chain (magenta) and of the one under the pointer.
  std::vector<int>& ChainEntities() { return chainEntities_; }
  const std::vector<int>& HighlightedEntities() const { return highlightedEntities_; }
  const qorm::math::Poly3Array& ChainPolylines() const { return chainPolylines_; }
  ViewCommand* ActiveCommand() const { return active_; }

  // --- Mouse (the input state machine decides when each runs).
  // A plain left click: in mode 1 adds the object under the pointer to the selection, or on
  // nothing clears it (no redraw when it was empty); in mode 2 picks an entity; in both the
  // highlights go and the command is told. Mode 0: nothing.
  void Click(int x, int y);
  // A Ctrl+click in mode 1: toggles the object under the pointer; the command is not told.
  void ToggleClick(int x, int y);
  // The pointer at (x, y): the highlights become what lies under it.
  void Hover(int x, int y);
  // Esc in pick mode 1 or 2: ends the command and clears the selection.
  void EscapePick();

  // --- Selection state.
  // With `clearing` also resets the pick state and the status texts; always empties the
  // picked entities, the selected and highlighted sets and both entity lists. The picked ids
  // stay until the next pick.
  void ResetSelection(bool clearing);
  // Pick mode 1 with prompt 334, after a reset when a pick mode was active.
  void BeginObjectSelection();
  // Command 32891: object picking on, or off when a pick mode was active.
  void ToggleObjectSelection();
  // Entities are named by pick numbers, which the document reassigns when it replaces,
  // removes or renumbers shape entities (it then raises its shape generation). Seeing a
  // newer generation than the one they were taken in empties the entity lists.
  void CheckShapeGeneration(std::uint64_t generation);

  // HintSelection: hint 10 and hint 17 (a selection in the object pane, pick mode 1 only:
  // Ctrl toggles an already selected object, else the selection becomes it alone).
  void EndCommandState() override;
  void SelectObject(const std::wstring& uuID) override;

  // --- Command driver.
  // Ends the active command, then resets and begins `command`; Begin's result.
  bool StartCommand(ViewCommand& command);
  void EndCommand();
  void ShowCommandSheet(std::vector<CommandPage*> pages, bool keepFocus);
  void CloseCommandSheet() { host_.CloseSheet(); }
  void AddChainPolyline(const qorm::math::Poly3& polyline);
  void AddChainPolylines(std::span<const qorm::math::Poly3> polylines);
  // Removes the last chain polyline (nothing when there is none).
  void RemoveLastChainPolyline();
  void ClearChainPolylines();

 private:
  bool CtrlDown() const;
  void ClearHighlights();

  SelectionHost& host_;
  ScenePicker& picker_;
  ViewNavigator* nav_;
  const KeyState* keys_;
  PickState pick_;
  std::set<std::wstring> selected_;
  std::set<std::wstring> highlighted_;
  std::vector<int> chainEntities_;
  std::vector<int> highlightedEntities_;
  qorm::math::Poly3Array chainPolylines_;
  std::uint64_t shapeGeneration_ = 0;
  ViewCommand* active_ = nullptr;
  bool selectingPaneItem_ = false;
};

}  // namespace lumivane
