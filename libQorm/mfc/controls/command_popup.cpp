/*
 * Shows a menu under temporary ids and translates the choice back into a command id. The item at
 * index i gets kCommandMenuFirstId + i, and separators use up an index too, so id 20002 means
 * items[2].
 */
#include "libQorm/mfc/controls/command_popup.h"

#include <wx/menu.h>
#include <wx/window.h>

namespace qorm::mfc {

int PopupCommandMenu(wxWindow& owner, const std::vector<CommandMenuItem>& items,
                     const std::function<CommandItemState(int command)>& state, const wxPoint& at) {
  wxMenu menu;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CommandMenuItem& item = items[i];
    if (item.command == 0) {
      menu.AppendSeparator();
      continue;
    }
    const int menu_id = kCommandMenuFirstId + static_cast<int>(i);
    // Without a state function each item is enabled and unchecked.
    const CommandItemState shown = state ? state(item.command) : CommandItemState{};
    wxMenuItem* entry = shown.checked ? menu.AppendCheckItem(menu_id, item.label)
                                      : menu.Append(menu_id, item.label);
    if (shown.checked) entry->Check(true);
    entry->Enable(shown.enabled);
  }
  const int chosen = owner.GetPopupMenuSelectionFromUser(menu, at);
  const int index = chosen - kCommandMenuFirstId;
  // Rejects a closed menu and any id outside the items before indexing.
  if (chosen == wxID_NONE || index < 0 || index >= static_cast<int>(items.size())) return 0;
  return items[static_cast<std::size_t>(index)].command;
}

}  // namespace qorm::mfc
