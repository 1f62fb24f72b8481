/*
 * Holds the items and checks of a check combo box and derives the closed box's text from them.
 * ClickItem and Space both change checks through Toggle, the one place that calls on_toggle; the
 * other setters stay silent. items_ and checks_ run in parallel and must grow and empty together.
 */
#include "libQorm/mfc/controls/check_combo_rules.h"

#include <algorithm>
#include <cwctype>

namespace qorm::mfc {

std::wstring CheckComboDisplayText(const std::vector<std::wstring>& items,
                                   const std::vector<int>& checks,
                                   const std::wstring& all_items_text, std::wstring separator) {
  // The default "," becomes ", ". A separator of blanks alone passes this test, is trimmed to
  // nothing and ends as one space.
  if (separator.empty()) separator = L";";
  while (!separator.empty() && std::iswspace(separator.back())) separator.pop_back();
  separator += L' ';
  const std::size_t n = std::min(items.size(), checks.size());
  // The test for an empty list is needed because all_of is true for an empty range.
  const bool all = !items.empty() && n == items.size() &&
                   std::all_of(checks.begin(), checks.begin() + static_cast<long>(n),
                               [](int c) { return c != 0; });
  if (all && !all_items_text.empty()) return all_items_text;
  std::wstring text;
  for (std::size_t i = 0; i < n; ++i) {
    if (checks[i] == 0) continue;
    if (!text.empty()) text += separator;
    text += items[i];
  }
  return text;
}

int CheckComboModel::AddItem(const std::wstring& text) {
  items_.push_back(text);
  checks_.push_back(0);
  return GetCount() - 1;
}

void CheckComboModel::Clear() {
  items_.clear();
  checks_.clear();
}

int CheckComboModel::SetCheck(int index, int check) {
  if (index < 0 || index >= GetCount()) return -1;
  checks_[index] = check;
  return 0;
}

int CheckComboModel::GetCheck(int index) const {
  return index >= 0 && index < GetCount() ? checks_[index] : -1;
}

void CheckComboModel::SetCheckAll(int check) {
  std::fill(checks_.begin(), checks_.end(), check);
}

int CheckComboModel::GetCheckStates(std::vector<int>& states) const {
  states = checks_;
  return GetCount();
}

int CheckComboModel::GetCheckedIndices(std::vector<int>& indices) const {
  indices.clear();
  for (int i = 0; i < GetCount(); ++i) {
    if (checks_[i] != 0) indices.push_back(i);
  }
  return static_cast<int>(indices.size());
}

std::wstring CheckComboModel::GetDisplayText() const {
  return CheckComboDisplayText(items_, checks_, all_items_text);
}

bool CheckComboModel::Toggle(int index) {
  if (index < 0 || index >= GetCount()) return false;
  // Any nonzero state counts as ticked, so 2 turns into 0, and the next toggle gives 1.
  checks_[index] = checks_[index] != 0 ? 0 : 1;
  // Called after the change, so the listener reads the new state.
  if (on_toggle) on_toggle();
  return true;
}

bool CheckComboModel::ClickItem(int index, bool on_box, bool ctrl) {
  if (index < 0 || index >= GetCount()) return false;
  if (on_box || ctrl) {
    Toggle(index);
    return false;
  }
  // Clearing first means Toggle always ticks the item, even one ticked before, and the click sends
  // a single notice.
  SetCheckAll(0);
  Toggle(index);
  return true;
}

bool CheckComboModel::Space(int current) {
  Toggle(current);
  return false;
}

}  // namespace qorm::mfc
