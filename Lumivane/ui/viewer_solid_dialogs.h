// The solid creation dialogs as the program's windows show them to the parametric solid
// commands.
#pragma once

#include <functional>

#include "Lumivane/doc/commands/solid_dialogs.h"

class wxWindow;

namespace lumivane {

// Runs the simple and extended dialog of each solid modally over the window `owner` gives
// (null: no owner).
class CViewerSolidDialogs : public SolidDialogs {
 public:
  explicit CViewerSolidDialogs(std::function<wxWindow*()> owner) : owner_(std::move(owner)) {}

  SimpleDialogResult RunSimple(SolidKind kind) override;
  bool RunExtended(SolidKind kind) override;

 private:
  std::function<wxWindow*()> owner_;
};

// Makes CViewerSolidDialogs over `owner` the dialogs the commands run (SetSolidDialogs) for
// the rest of the run; a later call replaces the owner.
void InstallViewerSolidDialogs(std::function<wxWindow*()> owner);

}  // namespace lumivane
