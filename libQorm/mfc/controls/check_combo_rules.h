// The window-free part of the check combo box: its items with their check states, the text
// the closed box shows, and what a click, Space or Escape in the open list does.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qorm::mfc {

// The list separator of the display text. POSIX locales carry none; the comma is what the
// Japanese desktops the tool library is used on give.
inline constexpr wchar_t kCheckComboListSeparator[] = L",";

// The texts of the ticked items joined by `separator` (trailing blanks trimmed, one space
// appended; ";" when empty) in list order; `all_items_text` instead when every item is ticked
// and it is not empty. No ticked item gives an empty text.
std::wstring CheckComboDisplayText(const std::vector<std::wstring>& items,
                                   const std::vector<int>& checks,
                                   const std::wstring& all_items_text,
                                   std::wstring separator = kCheckComboListSeparator);

// The items and check states (0 unticked, anything else ticked) of a check combo box.
class CheckComboModel {
 public:
  // Asked once for every toggle made in the open list: the box's selection-change notice.
  std::function<void()> on_toggle;
  // Shown instead of the joined texts when every item is ticked (empty: none).
  std::wstring all_items_text;

  // Appends an unticked item; returns its index.
  int AddItem(const std::wstring& text);
  void Clear();
  int GetCount() const { return static_cast<int>(items_.size()); }
  const std::wstring& GetItemText(int index) const { return items_.at(index); }

  // Stores `check` as the item's state; -1 (nothing changed) for an index outside the list.
  int SetCheck(int index, int check);
  // The item's state; -1 for an index outside the list.
  int GetCheck(int index) const;
  void SetCheckAll(int check);
  // Empties `states`, appends every item's state; returns the count of items.
  int GetCheckStates(std::vector<int>& states) const;
  // Empties `indices`, appends every ticked index; returns their count.
  int GetCheckedIndices(std::vector<int>& indices) const;
  std::wstring GetDisplayText() const;

  // Clicks and keys in the open list. Each returns true when the list closes.
  // A click on an item: on its box or with Ctrl held the item toggles and the list stays
  // open; elsewhere the item becomes the only ticked one and the list closes. Outside the
  // items nothing happens.
  bool ClickItem(int index, bool on_box, bool ctrl);
  // Space toggles the current item (nothing without one); the list stays open.
  bool Space(int current);
  // Escape closes the list and changes nothing.
  bool Escape() const { return true; }
  // Flips one item and sends the notice; false for an index outside the list.
  bool Toggle(int index);

 private:
  std::vector<std::wstring> items_;
  std::vector<int> checks_;
};

}  // namespace qorm::mfc
