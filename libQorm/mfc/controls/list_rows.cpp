/*
 * Stores the rows in one vector whose index is the row number, so inserting, erasing and sorting
 * change the numbers of other rows. A row out of range gives false or a neutral value and changes
 * nothing, while Insert and Resize clamp their argument instead. Sorting works on copied data
 * values and then moves whole rows, so texts, check state and image travel with their row.
 */
#include "libQorm/mfc/controls/list_rows.h"

#include <algorithm>
#include <utility>

namespace qorm::mfc {

int ListRows::Insert(int row, std::wstring text) {
  row = std::clamp(row, 0, size());
  Row added;
  added.texts.push_back(std::move(text));
  rows_.insert(rows_.begin() + row, std::move(added));
  return row;
}

bool ListRows::Erase(int row) {
  if (!InRange(row)) return false;
  rows_.erase(rows_.begin() + row);
  return true;
}

void ListRows::Resize(int count) {
  count = std::max(count, 0);
  const int old = size();
  rows_.resize(static_cast<size_t>(count));
  // Rows that were already there keep their data, even where an insert or sort has made it differ
  // from their index.
  for (int i = old; i < count; ++i) rows_[static_cast<size_t>(i)].data = i;
}

bool ListRows::SetText(int row, int column, std::wstring text) {
  if (!InRange(row) || column < 0) return false;
  auto& texts = rows_[static_cast<size_t>(row)].texts;
  // Grows just far enough: column 2 on a row without texts makes three entries, the first two
  // empty.
  if (texts.size() <= static_cast<size_t>(column)) texts.resize(static_cast<size_t>(column) + 1);
  texts[static_cast<size_t>(column)] = std::move(text);
  return true;
}

const std::wstring* ListRows::FindText(int row, int column) const {
  if (!InRange(row) || column < 0) return nullptr;
  const auto& texts = rows_[static_cast<size_t>(row)].texts;
  // The pointer goes into the row's own storage, so it holds only until the row's texts or the
  // rows change.
  return static_cast<size_t>(column) < texts.size() ? &texts[static_cast<size_t>(column)] : nullptr;
}

bool ListRows::SetData(int row, std::intptr_t data) {
  if (!InRange(row)) return false;
  rows_[static_cast<size_t>(row)].data = data;
  return true;
}

std::intptr_t ListRows::Data(int row) const {
  return InRange(row) ? rows_[static_cast<size_t>(row)].data : 0;
}

bool ListRows::SetChecked(int row, bool checked) {
  if (!InRange(row)) return false;
  rows_[static_cast<size_t>(row)].checked = checked;
  return true;
}

bool ListRows::IsChecked(int row) const {
  return InRange(row) && rows_[static_cast<size_t>(row)].checked;
}

bool ListRows::SetImage(int row, int image) {
  if (!InRange(row)) return false;
  rows_[static_cast<size_t>(row)].image = image;
  return true;
}

int ListRows::Image(int row) const {
  return InRange(row) ? rows_[static_cast<size_t>(row)].image : -1;
}

std::vector<int> ListRows::Sort(const Compare& compare) {
  // The data values sit next to their old index, so the comparison loop reads one array;
  // the rows (with their texts) move once at the end. A merge sort never reads outside the
  // range, whatever the comparison answers.
  std::vector<std::pair<std::intptr_t, int>> keys(rows_.size());
  for (size_t i = 0; i < rows_.size(); ++i) keys[i] = {rows_[i].data, static_cast<int>(i)};
  std::stable_sort(keys.begin(), keys.end(),
                   [&](const auto& a, const auto& b) { return compare(a.first, b.first) < 0; });
  std::vector<int> old_index(keys.size());
  std::vector<Row> sorted(rows_.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    old_index[i] = keys[i].second;
    // Rows move only after the last comparison, so an exception thrown by compare leaves rows_ as
    // it was. Data {30, 10, 20} sorted ascending gives old_index {1, 2, 0}.
    sorted[i] = std::move(rows_[static_cast<size_t>(keys[i].second)]);
  }
  rows_ = std::move(sorted);
  return old_index;
}

}  // namespace qorm::mfc
