/*
 * Keeps a report list's columns as a table keyed by id plus a separate vector of the ids on show,
 * so hiding or moving a column leaves its heading and width alone. List positions are turned into
 * ids through the current shown order, so a position is good only until that order changes. The
 * layout is stored as separate profile entries named after the owner and control ids, and the
 * stored column count decides whether they are applied.
 */
#include "libQorm/mfc/controls/list_layout.h"

#include <algorithm>
#include <set>
#include <utility>

#include "libQorm/platform/profile.h"
#include "libQorm/string/number.h"

namespace qorm::mfc {

int ColumnLayout::AddColumn(std::wstring heading, int format, int width, bool shown) {
  const int id = column_count();
  columns_[id] = ListColumn{std::move(heading), width, format};
  if (shown) order_.push_back(id);
  // The whole table and order are copied, so widths or an order set between two calls become part
  // of the defaults as well.
  default_columns_ = columns_;
  default_order_ = order_;
  return id;
}

void ColumnLayout::Clear() {
  *this = ColumnLayout();
}

const ListColumn* ColumnLayout::Find(int id) const {
  const auto it = columns_.find(id);
  return it == columns_.end() ? nullptr : &it->second;
}

int ColumnLayout::IdAt(int index) const {
  return index >= 0 && index < shown_count() ? order_[static_cast<size_t>(index)] : -1;
}

bool ColumnLayout::IsShown(int id) const {
  return std::find(order_.begin(), order_.end(), id) != order_.end();
}

void ColumnLayout::SetWidth(int id, int width) {
  const auto it = columns_.find(id);
  if (it != columns_.end()) it->second.width = width;
}

bool ColumnLayout::SetDisplayOrder(std::span<const int> ids) {
  // An id outside the table would show a column that does not exist, a repeated one the
  // same column twice: both are left out.
  std::vector<int> order;
  std::set<int> seen;
  for (int id : ids) {
    // insert().second is false for a repeat. With ids 0 to 2 in the table, {2, 7, 2, 0} makes the
    // order {2, 0}, and the result is false because two ids were left out.
    if (columns_.count(id) != 0 && seen.insert(id).second) order.push_back(id);
  }
  if (order.empty()) return false;
  order_ = std::move(order);
  return order_.size() == ids.size();
}

std::vector<int> ColumnLayout::IdsInHeaderOrder(std::span<const int> header_order) const {
  std::vector<int> ids;
  for (int position : header_order) {
    const int id = IdAt(position);
    if (id >= 0) ids.push_back(id);
  }
  return ids;
}

void ColumnLayout::TakeListState(std::span<const int> widths, std::span<const int> header_order) {
  // Widths go first, because IdAt reads the order that is about to be replaced. With order {0, 2},
  // widths {50, 80} and header order {1, 0}, column 0 gets 50, column 2 gets 80 and the order
  // becomes {2, 0}.
  for (size_t i = 0; i < widths.size(); ++i) SetWidth(IdAt(static_cast<int>(i)), widths[i]);
  const std::vector<int> ids = IdsInHeaderOrder(header_order);
  SetDisplayOrder(ids);
}

void ColumnLayout::ToggleColumn(int id) {
  if (columns_.count(id) == 0) return;
  const auto it = std::find(order_.begin(), order_.end(), id);
  if (it != order_.end()) {
    order_.erase(it);
  } else {
    order_.push_back(id);
  }
}

void ColumnLayout::Reset() {
  columns_ = default_columns_;
  order_ = default_order_;
}

std::wstring FormatDisplayColumns(std::span<const int> ids) {
  std::wstring text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += L',';
    text += std::to_wstring(ids[i]);
  }
  return text;
}

std::vector<int> ParseDisplayColumns(std::wstring_view text) {
  std::vector<int> ids;
  size_t start = 0;
  while (start <= text.size()) {
    // Without a further comma the field runs to the end, and start then becomes size + 1, which
    // ends the loop: "2,,0" gives {2, 0}.
    const size_t comma = std::min(text.find(L',', start), text.size());
    const std::wstring_view field = text.substr(start, comma - start);
    if (!field.empty()) ids.push_back(string::TextToInt(field));
    start = comma + 1;
  }
  return ids;
}

std::wstring ListProfileEntry(int owner_id, int control_id, std::wstring_view name) {
  return std::to_wstring(owner_id) + L'-' + std::to_wstring(control_id) + L'-' + std::wstring(name);
}

bool LoadColumnLayout(platform::Profile& profile, int owner_id, int control_id,
                      ColumnLayout& layout, int& view_type) {
  const auto entry = [&](std::wstring_view name) {
    return ListProfileEntry(owner_id, control_id, name);
  };
  if (profile.GetInt(kListCtrlSection, entry(L"ColumnCount"), 0) != layout.column_count()) {
    return false;
  }
  view_type = profile.GetInt(kListCtrlSection, entry(L"Style"), view_type);
  for (const auto& [id, column] : layout.columns()) {
    const int width =
        profile.GetInt(kListCtrlSection, entry(L"width" + std::to_wstring(id)), column.width);
    // SetWidth changes a value in the map being walked but adds and removes nothing, so the loop
    // stays valid.
    layout.SetWidth(id, std::max(width, kMinColumnWidth));
  }
  const std::vector<int> ids =
      ParseDisplayColumns(profile.GetString(kListCtrlSection, entry(L"DispColumn"), L""));
  if (!ids.empty()) layout.SetDisplayOrder(ids);
  return true;
}

bool SaveColumnLayout(platform::Profile& profile, int owner_id, int control_id,
                      const ColumnLayout& layout, int view_type,
                      std::span<const int> header_order) {
  const auto value = [&](std::wstring_view name, std::wstring text) {
    return platform::ProfileValue{std::wstring(kListCtrlSection),
                                  ListProfileEntry(owner_id, control_id, name), std::move(text)};
  };
  std::vector<platform::ProfileValue> values;
  values.push_back(value(L"ColumnCount", std::to_wstring(layout.column_count())));
  values.push_back(value(L"Style", std::to_wstring(view_type)));
  for (const auto& [id, column] : layout.columns()) {
    values.push_back(value(L"width" + std::to_wstring(id),
                           std::to_wstring(std::max(column.width, kMinColumnWidth))));
  }
  // The header order must belong to the layout's current order. Once TakeListState has taken it,
  // it would be applied twice: {0, 1, 2} with {1, 2, 0} becomes {1, 2, 0}, and a second pass makes
  // {2, 0, 1}.
  values.push_back(
      value(L"DispColumn", FormatDisplayColumns(layout.IdsInHeaderOrder(header_order))));
  return profile.WriteStrings(values);
}

}  // namespace qorm::mfc
