// The 3D view's mouse and keyboard handling as a state machine: button, move, wheel and key
// events in client coordinates go in; camera drags run on the ViewNavigator and everything
// else (picks, hover, the context menu, commands, status texts, redraws) goes out through
// InputHost. The area-zoom band is a state here: it follows the pointer from the first
// corner's button-up to the next left button-up.
#pragma once

#include <optional>

#include "Lumivane/doc/view/view_navigation.h"

namespace lumivane {

struct SystemSettings;

// Modifier keys held at an event.
struct Modifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool Any() const { return ctrl || shift || alt; }
};

// The keys the view handles itself.
enum class ViewKey { kEscape, kDelete, kHome, kPageUp, kPageDown, kLeft, kRight, kUp, kDown, kOther };

// A rubber band in client coordinates, normalised so that left ≤ right and top ≤ bottom.
struct Band {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  // Zero width and zero height, wherever its corners lie.
  bool Empty() const { return left == right && top == bottom; }
};

class InputHost {
 public:
  virtual ~InputHost() = default;
  // The pick mode of the selection (0 none, 1 objects, 2 shape entities).
  virtual int PickMode() const = 0;
  // Whether the simulation timer runs (no hover picks then).
  virtual bool SimulationRunning() const = 0;
  // A plain left click (picking and selection).
  virtual void Click(int x, int y) = 0;
  // A Ctrl+click in pick mode 1: toggles the object under (x, y).
  virtual void ToggleClick(int x, int y) = 0;
  // The pointer rests at (x, y) with no button but perhaps the right one held.
  virtual void Hover(int x, int y) = 0;
  // Context menu 119 at client (x, y).
  virtual void ContextMenu(int x, int y) = 0;
  // Esc in pick mode 1 or 2: end the command, clear the selection, redraw.
  virtual void EscapePick() = 0;
  // A view command by its id (Delete: 32808, Home: fit).
  virtual void RunCommand(int id) = 0;
  virtual void FitView() = 0;
  virtual void PushStatusText(unsigned stringId) = 0;
  virtual void PopStatusText() = 0;
  virtual void Redraw() = 0;
};

class ViewInput {
 public:
  // The distance under which a Ctrl+click toggles instead of only rotating.
  static constexpr int kClickTolerance = 10;
  static constexpr unsigned kAreaZoomPrompt = 340;
  static constexpr int kDeleteCommand = 32808;

  ViewInput(ViewNavigator& nav, InputHost& host, const SystemSettings& settings)
      : nav_(nav), host_(host), settings_(settings) {}

  void LeftDown(const Modifiers& mods, int x, int y);
  void LeftUp(const Modifiers& mods, int x, int y);
  void RightDown(int x, int y);
  void RightUp(int x, int y);
  void MiddleDown(int x, int y);
  void MiddleUp();
  void Move(const Modifiers& mods, int x, int y);
  // A vertical wheel turn at client (x, y).
  void Wheel(int delta, int x, int y);
  // The window lost the mouse capture: a band ends as it stands, a drag ends.
  void CaptureLost();
  // A key went down; true when it is consumed (accelerators do not see it).
  bool KeyDown(ViewKey key, const Modifiers& mods);

  // The area-zoom command: ends a drag, enters mode 4 and shows the prompt.
  void StartAreaZoom();

  bool LeftDownFlag() const { return left_; }
  bool RightDownFlag() const { return right_; }
  bool MiddleDownFlag() const { return middle_; }
  // The band while it follows the pointer (drawn over the frame), nothing otherwise.
  std::optional<Band> CurrentBand() const;

 private:
  // Ends the band: a non-empty one zooms and leaves mode 4, an empty one keeps mode 4.
  void FinishBand();

  ViewNavigator& nav_;
  InputHost& host_;
  const SystemSettings& settings_;
  bool left_ = false;
  bool right_ = false;
  bool middle_ = false;
  int downX_ = 0;
  int downY_ = 0;
  bool banding_ = false;
  int bandX0_ = 0;
  int bandY0_ = 0;
  int bandX_ = 0;
  int bandY_ = 0;
};

}  // namespace lumivane
