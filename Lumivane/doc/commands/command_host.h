// What the viewer's modelling commands need of the 3D view, the main frame and the user: the
// chain polylines, the shape pick mode, the command sheet's pages, the status prompts, beeps,
// messages, questions, redraws and the wait window. The view implements it over its windows;
// tests put a recording fake in its place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libQorm/math/poly3.h"

namespace lumivane {

class CLumivaneDoc;

// The sound of MessageBeep: MB_ICONWARNING or MB_ICONINFORMATION.
enum class BeepKind { kWarning, kInformation };

// The pages of the command sheet, named by their dialog templates.
enum CommandPageId : int {
  kChainPageId = 390,
  kExtrudePageId = 394,
  kBufferPageId = 396,
  kOffsetPageId = 411,
};

// A long computation in the wait window. Step reports that `done` of `total` steps are done
// and returns false once the user asked to cancel (and stays false).
class CommandProgress {
 public:
  virtual ~CommandProgress() = default;
  virtual bool Step(std::int64_t done, std::int64_t total) = 0;
};

class ICommandHost {
 public:
  virtual ~ICommandHost() = default;

  // The document the commands change; null when there is none.
  virtual CLumivaneDoc* GetDocument() = 0;

  // --- The view's command state.
  // No active command, chain polylines emptied, sheet closed, pick state reset, status-text
  // stack cleared.
  virtual void EndCommandState() = 0;
  // Ends the active command as Escape in the view does (its End, then EndCommandState).
  virtual void EndCommand() = 0;
  // Invalidates the view without erasing; RedrawNow draws the frame before returning.
  virtual void Redraw() = 0;
  virtual void RedrawNow() = 0;
  // Waits `ms` milliseconds so that the user sees what was just drawn.
  virtual void Pause(int ms) = 0;

  // --- Picking. 0 no picking, 1 objects, 2 shape entities.
  virtual int PickMode() const = 0;
  // The view's selection reset; with `clearing` also the pick state and the status texts.
  virtual void ResetSelection(bool clearing) = 0;
  // Pick mode 2 for the entity kinds of `kindMask`; pick point, entities and ids cleared.
  virtual void SetShapePick(int kindMask) = 0;

  // --- The contours the view draws highlighted.
  virtual void AddChainPolyline(const qorm::math::Poly3& polyline) = 0;
  virtual void RemoveLastChainPolyline() = 0;
  virtual void ClearChainPolylines() = 0;

  // --- The command sheet: a new sheet with the pages in order (an open one is closed first),
  // titled with the active command's name; unless `keepFocus` the view takes the focus back.
  virtual void ShowPages(const std::vector<int>& pageIds, bool keepFocus) = 0;
  virtual void CloseCommandSheet() = 0;
  virtual void FocusCommandSheet() = 0;

  // --- The user.
  virtual void PushStatusText(const std::wstring& text) = 0;
  virtual void PopStatusText() = 0;
  virtual void Beep(BeepKind kind) = 0;
  // A warning box over the main window.
  virtual void ShowWarning(const std::wstring& text) = 0;
  // Yes and No: true only for Yes.
  virtual bool AskYesNo(const std::wstring& text) = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // The wait window with `text` and Cancel, open until the object goes.
  virtual std::unique_ptr<CommandProgress> OpenProgress(const std::wstring& text) = 0;
};

}  // namespace lumivane
