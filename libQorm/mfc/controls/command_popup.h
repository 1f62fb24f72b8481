// Pop-up menus whose items stand for program commands. Window and menu ids stop at 32767
// (wx refuses 0x7fff and up) while most command ids lie above it: each item gets a menu id
// of its own range, and the choice is handed back as the command id.
#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;

namespace qorm::mfc {

struct CommandMenuItem {
  int command = 0;  // 0: a separator
  std::wstring label;
};

// The state a command's item shows.
struct CommandItemState {
  bool enabled = true;
  bool checked = false;  // shown as a check item with a mark
};

// The first menu id of the items; the items take consecutive ids from here on.
inline constexpr int kCommandMenuFirstId = 20000;

// Shows `items` as a pop-up menu of `owner` at `at` (owner's client coordinates;
// wxDefaultPosition: at the pointer) and waits for the choice. `state` gives each command's
// item state. Returns the chosen command id, or 0 when the menu closed without a choice.
int PopupCommandMenu(wxWindow& owner, const std::vector<CommandMenuItem>& items,
                     const std::function<CommandItemState(int command)>& state,
                     const wxPoint& at = wxDefaultPosition);

}  // namespace qorm::mfc
