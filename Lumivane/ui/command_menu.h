// Menus built from command ids. Window and menu ids stop at 32767 (wx refuses 0x7fff and up),
// while most command ids lie above it: each item carries a menu id of its own range and stands
// for its command, and choosing it hands the command id back.
#pragma once

#include <functional>
#include <optional>

class wxMenu;
class wxMenuItem;
class wxString;

namespace lumivane {

// The first menu id of the items that stand for commands; the recent files take the 20 ids
// from kRecentFirstId on.
inline constexpr int kMenuFirstId = 20000;
inline constexpr int kRecentFirstId = 20100;
inline constexpr int kRecentMaxCount = 20;

// Appends an item for `command` with menu id `next` (then advanced by one): a check item when
// `checked` holds a value, checked as it says. Choosing it calls `run` with `command`.
wxMenuItem* AppendCommandItem(wxMenu& menu, int& next, int command, const wxString& label,
                              std::function<void(int command)> run,
                              std::optional<bool> checked = std::nullopt);

}  // namespace lumivane
