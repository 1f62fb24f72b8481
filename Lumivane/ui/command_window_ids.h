// Window ids for a table of commands whose numbers lie beyond what a wx window id may be: each
// row gets the id `first` + its index, and the table answers both ways.
#pragma once

#include <wx/defs.h>

#include <cstddef>
#include <span>

namespace lumivane {

template <typename Command>
class CommandWindowIds {
 public:
  constexpr CommandWindowIds(std::span<const Command> table, int first)
      : table_(table), first_(first) {}

  // The window id of command `command`, wxID_NONE for a command outside the table.
  int WindowIdOf(int command) const {
    for (std::size_t i = 0; i < table_.size(); ++i)
      if (table_[i].id == command) return first_ + static_cast<int>(i);
    return wxID_NONE;
  }

  // The command of window id `windowId`, 0 for an id outside the table.
  int CommandOf(int windowId) const {
    const int index = windowId - first_;
    return index >= 0 && index < static_cast<int>(table_.size()) ? table_[index].id : 0;
  }

  // The row of command `id`, nullptr for none.
  const Command* Find(int id) const {
    for (const Command& c : table_)
      if (c.id == id) return &c;
    return nullptr;
  }

 private:
  std::span<const Command> table_;
  int first_;
};

}  // namespace lumivane
