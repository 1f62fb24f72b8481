// Column layout of report lists: the column table, the shown order and their profile values.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorm::platform {
class Profile;
}

namespace qorm::mfc {

// One column as the owner added it.
struct ListColumn {
  std::wstring heading;
  int width = 0;   // pixels
  int format = 0;  // alignment flags of the list's column
};

// Widths at or below this are stored and loaded as this.
inline constexpr int kMinColumnWidth = 10;

// The profile section that holds every list's layout.
inline constexpr std::wstring_view kListCtrlSection = L"ListCtrl";

// The columns of one list: the table (id → column; ids 0, 1, 2... in the order added), the
// ids shown left to right, and the defaults that the reset command brings back.
class ColumnLayout {
 public:
  // Adds a column at the right end, shown unless `shown` is false (the column chooser can show
  // it later); returns its id. The defaults become the current table and order.
  int AddColumn(std::wstring heading, int format, int width, bool shown = true);
  // Forgets every column, the shown order and the defaults.
  void Clear();

  const std::map<int, ListColumn>& columns() const { return columns_; }
  const std::vector<int>& display_order() const { return order_; }
  int column_count() const { return static_cast<int>(columns_.size()); }
  int shown_count() const { return static_cast<int>(order_.size()); }
  // The column of `id`; null when there is none.
  const ListColumn* Find(int id) const;
  // The id shown at list position `index`; -1 when out of range.
  int IdAt(int index) const;
  bool IsShown(int id) const;

  // Sets the width of column `id` (nothing for an unknown id).
  void SetWidth(int id, int width);

  // Shows `ids` left to right and hides the others. Ids that are not in the table and
  // repeated ids are left out; when none remains the order stays as it was. Returns whether
  // the order changed to the given one.
  bool SetDisplayOrder(std::span<const int> ids);

  // Takes what the user changed in the list: `widths[i]` is the width of list position i,
  // `header_order[k]` the list position shown k-th from the left (the user may have dragged
  // columns). The widths go into the table; the order becomes the header's.
  void TakeListState(std::span<const int> widths, std::span<const int> header_order);

  // The shown ids in the header's order (see TakeListState); positions out of range are
  // left out.
  std::vector<int> IdsInHeaderOrder(std::span<const int> header_order) const;

  // Column chooser: hides a shown column, or shows a hidden one at the right end. Nothing
  // for an unknown id.
  void ToggleColumn(int id);

  // Brings back the table and order as they were after the last AddColumn.
  void Reset();

 private:
  std::map<int, ListColumn> columns_;
  std::vector<int> order_;
  std::map<int, ListColumn> default_columns_;
  std::vector<int> default_order_;
};

// The shown ids as decimal numbers joined by ",".
std::wstring FormatDisplayColumns(std::span<const int> ids);

// The fields of `text` between "," read as integers, empty fields skipped; a field that is
// not a number reads as far as it has digits (0 when it starts with none).
std::vector<int> ParseDisplayColumns(std::wstring_view text);

// The profile entry `name` ("ColumnCount", "Style", "width2", "DispColumn") of the list with
// control id `control_id` in the window that the owner names `owner_id`: "330-1001-Style".
std::wstring ListProfileEntry(int owner_id, int control_id, std::wstring_view name);

// Reads the layout stored for the list into `layout`, with `view_type` (0 icon, 1 report,
// 2 small icon, 3 list) as the default of the stored view type. A stored layout is used only
// when its column count equals the table's: otherwise nothing changes and false is
// returned. Widths at or below kMinColumnWidth load as kMinColumnWidth; an empty or unusable
// "DispColumn" keeps the current order. Returns true and sets `view_type` when loaded.
bool LoadColumnLayout(platform::Profile& profile, int owner_id, int control_id,
                      ColumnLayout& layout, int& view_type);

// Stores the column count, `view_type`, every width (at least kMinColumnWidth) and the
// shown ids in the header's order (`header_order` as in ColumnLayout::TakeListState). All
// values are written at once; false when the profile cannot be written (nothing stored).
bool SaveColumnLayout(platform::Profile& profile, int owner_id, int control_id,
                      const ColumnLayout& layout, int view_type, std::span<const int> header_order);

// Sort directions of a column click.
inline constexpr int kSortAscending = 1;
inline constexpr int kSortDescending = 2;

// The direction of the next column click: it toggles on every click whatever the column,
// starting from ascending, so the first click sorts descending.
constexpr int NextSortDirection(int direction) {
  return direction == kSortAscending ? kSortDescending : kSortAscending;
}

}  // namespace qorm::mfc
