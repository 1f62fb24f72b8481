/*
 * Adds a menu item and ties its menu id to a handler that reports the command id.
 */
#include "Lumivane/ui/command_menu.h"

#include <wx/menu.h>

#include <utility>

namespace lumivane {

wxMenuItem* AppendCommandItem(wxMenu& menu, int& next, int command, const wxString& label,
                              std::function<void(int command)> run, std::optional<bool> checked) {
  const int menu_id = next++;
  wxMenuItem* added = checked ? menu.AppendCheckItem(menu_id, label) : menu.Append(menu_id, label);
  if (checked) added->Check(*checked);
  // The handler holds its own command and callback, so both outlast this call.
  menu.Bind(
      wxEVT_MENU, [command, run = std::move(run)](wxCommandEvent&) { run(command); }, menu_id);
  return added;
}

}  // namespace lumivane
