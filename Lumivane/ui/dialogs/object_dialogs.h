// The object pane's editing dialogs in the program, as far as they are built.
#pragma once

#include "Lumivane/doc/object_edit_dialogs.h"

class wxWindow;

namespace lumivane {

// Shows the pane's modal dialogs over `owner`. Commands whose dialog is not provided here
// stay disabled in the pane.
class CObjectDialogs : public NoObjectEditDialogs {
 public:
  explicit CObjectDialogs(wxWindow* owner) : owner_(owner) {}

  bool Provides(int id) const override;
  std::optional<OptimizeSettings> AskOptimizeSettings() override;
  void ShowOptimizeResult(int before, int after) override;

 private:
  wxWindow* owner_;
};

}  // namespace lumivane
