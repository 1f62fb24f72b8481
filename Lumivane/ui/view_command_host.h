// The 3D view as the modelling commands' host: chain polylines, picking and the command sheet
// through the view's selection, prompts through the main frame's status texts, and message
// boxes, beeps and the wait window over the main window.
#pragma once

#include <map>
#include <memory>

#include "Lumivane/doc/commands/command_base.h"

namespace lumivane {

class CLumivaneVw;

class ViewCommandHost : public ICommandHost {
 public:
  explicit ViewCommandHost(CLumivaneVw& view) : view_(view) {}

  // Starts `command` on the view (the active one ends first).
  void StartCommand(CommandBase& command);

  CLumivaneDoc* GetDocument() override;
  void EndCommandState() override;
  void EndCommand() override;
  void Redraw() override;
  void RedrawNow() override;
  void Pause(int ms) override;
  int PickMode() const override;
  void ResetSelection(bool clearing) override;
  void SetShapePick(int kindMask) override;
  void AddChainPolyline(const qorm::math::Poly3& polyline) override;
  void RemoveLastChainPolyline() override;
  void ClearChainPolylines() override;
  void ShowPages(const std::vector<int>& pageIds, bool keepFocus) override;
  void CloseCommandSheet() override;
  void FocusCommandSheet() override;
  void PushStatusText(const std::wstring& text) override;
  void PopStatusText() override;
  void Beep(BeepKind kind) override;
  void ShowWarning(const std::wstring& text) override;
  bool AskYesNo(const std::wstring& text) override;
  void SetWaitCursor(bool on) override;
  std::unique_ptr<CommandProgress> OpenProgress(const std::wstring& text) override;

 private:
  CLumivaneVw& view_;
  // What the view's selection drives, one per command started on this view.
  std::map<CommandBase*, std::unique_ptr<ViewCommandAdapter>> adapters_;
  int busy_ = 0;
};

}  // namespace lumivane
