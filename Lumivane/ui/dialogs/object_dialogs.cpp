/*
 * Answers the object pane's requests for path point optimization with modal dialogs over the
 * owner's top-level window; Provides turns down other command ids.
 */
#include "Lumivane/ui/dialogs/object_dialogs.h"

#include <wx/window.h>

#include "Lumivane/doc/pane/object_pane.h"
#include "Lumivane/ui/dialogs/path_point_optimize_dialog.h"
#include "Lumivane/ui/dialogs/path_point_optimize_result_dialog.h"

namespace lumivane {

bool CObjectDialogs::Provides(int id) const { return id == pane_cmd::kOptimize; }

std::optional<OptimizeSettings> CObjectDialogs::AskOptimizeSettings() {
  // Unqualified, the name would find this member, which takes no arguments.
  return lumivane::AskOptimizeSettings(wxGetTopLevelParent(owner_), false);
}

void CObjectDialogs::ShowOptimizeResult(int before, int after) {
  CPathPointOptimizeResultDialog dialog(wxGetTopLevelParent(owner_));
  dialog.before = before;
  dialog.after = after;
  dialog.DoModal();
}

}  // namespace lumivane
