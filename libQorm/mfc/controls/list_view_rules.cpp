/*
 * Maps column widths to profile entries and back, and does the integer arithmetic that places
 * picture cells. Loading and saving build their keys through ColumnWidthEntry, so a change there
 * makes widths already stored unreachable. The grid answers from what its last Layout call left,
 * so Layout must run again whenever the item count or client width changes.
 */
#include "libQorm/mfc/controls/list_view_rules.h"

#include <algorithm>
#include <vector>

#include "libQorm/platform/profile.h"

namespace qorm::mfc {

std::wstring ColumnWidthEntry(int id, int column) {
  return std::to_wstring(id) + L"-width" + std::to_wstring(column);
}

int StoredColumnWidth(int stored) {
  // A multiple of 65536 is positive but masks to 0, so it too counts as no width; 65636 gives 100.
  return stored > 0 ? stored & 0xffff : 0;
}

void LoadColumnWidths(platform::Profile& profile, int id, std::span<int> widths) {
  for (size_t c = 0; c < widths.size(); ++c) {
    const int stored = StoredColumnWidth(
        profile.GetInt(kListViewSection, ColumnWidthEntry(id, static_cast<int>(c)), 0));
    if (stored > 0) widths[c] = stored;
  }
}

bool SaveColumnWidths(platform::Profile& profile, int id, std::span<const int> widths) {
  if (widths.empty()) return true;
  std::vector<platform::ProfileValue> values;
  for (size_t c = 0; c < widths.size(); ++c) {
    values.push_back({std::wstring(kListViewSection), ColumnWidthEntry(id, static_cast<int>(c)),
                      std::to_wstring(widths[c])});
  }
  return profile.WriteStrings(values);
}

void PictureGrid::Layout(int item_count, int client_width) {
  item_count_ = std::max(0, item_count);
  columns_ = std::max(1, client_width / std::max(1, cell_width_));
}

int PictureGrid::rows() const {
  // Rounds up for a part-filled last row: 7 items in 3 columns give (7 + 2) / 3 = 3.
  return (item_count_ + columns_ - 1) / columns_;
}

GridRect PictureGrid::CellRect(int item) const {
  if (item < 0 || item >= item_count_) return {};
  return {item % columns_ * cell_width_, item / columns_ * cell_height_, cell_width_,
          cell_height_};
}

int PictureGrid::ItemAt(int x, int y) const {
  if (x < 0 || y < 0) return -1;
  const int column = x / std::max(1, cell_width_);
  // Without this test, a point right of the last column would hit an item of the next row.
  if (column >= columns_) return -1;
  const int item = y / std::max(1, cell_height_) * columns_ + column;
  return item < item_count_ ? item : -1;
}

GridRows PictureGrid::RowsInView(int scroll_y, int height) const {
  const int h = std::max(1, cell_height_);
  const int first = std::clamp(std::max(0, scroll_y) / h, 0, rows());
  // Rounds up to include a cut-off row: height 100 at scroll 50 with 80-pixel cells ends at 229 /
  // 80 = 2.
  const int end = std::clamp((std::max(0, scroll_y) + std::max(0, height) + h - 1) / h, first,
                             rows());
  return {first, end};
}

GridRows PictureGrid::ItemsOfRows(GridRows rows) const {
  const int first = std::min(rows.first * columns_, item_count_);
  return {first, std::clamp(rows.end * columns_, first, item_count_)};
}

int PictureGrid::Step(int item, int delta) const {
  if (item_count_ == 0) return -1;
  if (item < 0) return 0;
  // Stepping down from item 5 of 7 in 3 columns gives 8, clamped to 6.
  return std::clamp(item + delta, 0, item_count_ - 1);
}

}  // namespace qorm::mfc
