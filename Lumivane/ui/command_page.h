// The base of the modelling commands' pages: Enter acts as OK and Escape as Cancel; OK runs the
// active command's Execute once the page's values are valid, Cancel ends the command.
#pragma once

#include <memory>

#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CLumivaneVw;
class CommandBase;
class CommandPage;

class CCommandPage : public basePropertyPage {
 public:
  // The OK and Cancel buttons of every command page.
  static constexpr int kOkId = 1;
  static constexpr int kCancelId = 2;

  CCommandPage(wxWindow* book, unsigned templateId);

  // The view of the sheet the page is shown in; null outside one or once it closes.
  CLumivaneVw* GetView() const;
  // The view's active modelling command; null when none.
  CommandBase* ActiveCommand() const;

  // When the page's values are valid (OnKillActive), the active command's Execute.
  void OnOK();
  // Ends the active command.
  void OnCancel();

 protected:
  // Adds OK and Cancel at the bottom right of `sizer`.
  void AddOkCancel(wxSizer& sizer);
};

// The page of dialog `pageId` (CommandPageId) as the command sheet takes it; null for an
// unknown id.
std::unique_ptr<CommandPage> MakeCommandPage(int pageId);

}  // namespace lumivane
