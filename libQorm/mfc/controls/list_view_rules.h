// Rules of the catalogue's list view that need no window: the profile keys of its column
// widths, and the grid the picture modes lay their cells out in.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorm::platform {
class Profile;
}

namespace qorm::mfc {

// The view modes of a list view, as its style bits number them.
enum ListViewMode : int {
  kListViewIcons = 0,
  kListViewDetails = 1,
  kListViewSmallIcons = 2,
  kListViewList = 3,
};

// The profile section that holds the list views' column widths.
inline constexpr std::wstring_view kListViewSection = L"ListView";

// The entry of column `column` of the list the caller names `id`: "128-width0".
std::wstring ColumnWidthEntry(int id, int column);

// The width a stored value gives: none (0) for a value of 0 or below, else its low 16 bits
// (a value above 65535 is cut, as the list control takes a 16-bit width).
int StoredColumnWidth(int stored);

// Reads the stored width of each of `widths.size()` columns of list `id` into `widths`;
// a column without a usable stored value keeps its width.
void LoadColumnWidths(platform::Profile& profile, int id, std::span<int> widths);

// Writes every width under its entry; nothing for no columns. False when the profile
// refuses the write (then nothing is stored).
bool SaveColumnWidths(platform::Profile& profile, int id, std::span<const int> widths);

// A cell of the picture grid, in content coordinates (y counts from the top of the first
// row, not from the top of the window).
struct GridRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const GridRect&) const = default;
};

// The rows of the grid that are at least partly in view.
struct GridRows {
  int first = 0;
  int end = 0;  // one past the last
};

// Cells of one size laid out left to right, then top to bottom, as many to a row as the
// width takes (at least one). Item i stands in row i / columns, column i % columns.
class PictureGrid {
 public:
  PictureGrid() = default;
  PictureGrid(int cell_width, int cell_height) : cell_width_(cell_width), cell_height_(cell_height) {}

  // Sets the number of items and the width of the client area; a width below one cell still
  // gives one column.
  void Layout(int item_count, int client_width);

  int cell_width() const { return cell_width_; }
  int cell_height() const { return cell_height_; }
  int item_count() const { return item_count_; }
  int columns() const { return columns_; }
  // Rows needed for every item; 0 without items.
  int rows() const;

  // The cell of `item`; an empty rectangle out of range.
  GridRect CellRect(int item) const;
  // The item whose cell holds the content point, -1 where there is none (past the last
  // item of the last row, right of the last column, above or below the rows).
  int ItemAt(int x, int y) const;
  // The rows that a window of `height` pixels shows when it is scrolled to content y
  // `scroll_y`; clipped to the grid.
  GridRows RowsInView(int scroll_y, int height) const;
  // The items of `rows` (first item, one past the last).
  GridRows ItemsOfRows(GridRows rows) const;
  // The item one step away from `item` for a key: -1/+1 along the row (left, right),
  // -columns/+columns across rows (up, down); clamped to the items.
  int Step(int item, int delta) const;

 private:
  int cell_width_ = 1;
  int cell_height_ = 1;
  int item_count_ = 0;
  int columns_ = 1;
};

}  // namespace qorm::mfc
