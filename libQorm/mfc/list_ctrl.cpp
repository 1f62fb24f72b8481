/*
 * Drives a virtual report list whose cells live in `rows_` and whose columns live in `layout_`;
 * the toolkit asks for texts, colours and swatch pictures through the OnGetItem callbacks. Row
 * changes go to the store first and then to the control through its item count and a repaint,
 * while layout changes rebuild the control's columns. Cells are addressed by column id, not by
 * position, so a moved or hidden column keeps its texts. Widths and order set by the user exist
 * only in the control and are read back before the layout is saved or a column is toggled.
 */
#include "libQorm/mfc/list_ctrl.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>

#include "libQorm/mfc/skinned_window.h"
#include "libQorm/platform/profile.h"

namespace qorm::mfc {

wxDEFINE_EVENT(QORM_EVT_LIST_COLUMNS_CHANGED, wxCommandEvent);

namespace {

// The only view a virtual list has.
constexpr int kReportView = 1;

// Colour-theme value that names the dark list scheme.
constexpr int kListSchemeThemeId = 371;

// Size of a colour swatch: a small icon, narrowed as a cell's rectangle is.
constexpr int kSwatchWidth = 32;
constexpr int kSwatchHeight = 13;

}  // namespace

CxListCtrl::CxListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : wxListCtrl(
          parent, id, pos, size,
          (style & ~(wxLC_ICON | wxLC_SMALL_ICON | wxLC_LIST)) | wxLC_REPORT | wxLC_VIRTUAL) {
  SetColorScheme(kDefaultListScheme);
  // The theme entry holds a scheme id rather than a colour, hence the cast; it replaces the
  // default scheme set just before.
  if (UseDarkSkinFor(this)) SetColorScheme(static_cast<int>(GetThemeColor(kListSchemeThemeId)));
  Bind(wxEVT_LIST_COL_CLICK, &CxListCtrl::OnColumnClick, this);
  Bind(wxEVT_LIST_COL_RIGHT_CLICK, &CxListCtrl::OnColumnRightClick, this);
  // PopupMenu sends the chosen command to this window, so the header menu's id ranges are bound on
  // the list itself.
  Bind(wxEVT_MENU, &CxListCtrl::OnHeaderMenu, this, kChooseColumnFirst, kChooseColumnLast);
  Bind(wxEVT_MENU, &CxListCtrl::OnHeaderMenu, this, kAutoSizeColumnCommand, kResetColumnsCommand);
}

// --- Columns ---

int CxListCtrl::AddColumn(const std::wstring& heading, int format, int width) {
  // Callers address cells by this id. It differs from the position in the control once columns are
  // moved or hidden.
  const int id = layout_.AddColumn(heading, format, width);
  InsertColumn(GetColumnCount(), heading, format, width);
  return id;
}

void CxListCtrl::RebuildColumns() {
  wxWindowUpdateLocker freeze(this);
  DeleteAllColumns();
  // Each id in the display order must name a column of `layout_`, as the result of Find is
  // dereferenced directly.
  for (int id : layout_.display_order()) {
    const ListColumn& column = *layout_.Find(id);
    InsertColumn(GetColumnCount(), column.heading, column.format, column.width);
  }
  Refresh();
}

void CxListCtrl::LoadColumnLayout(int owner_id) {
  int view_type = kReportView;
  // The qualifier selects the free function; the plain name would find this member. When nothing
  // could be loaded, the control's columns stay as they are.
  if (!mfc::LoadColumnLayout(platform::ApplicationProfile(), owner_id, GetId(), layout_,
                             view_type)) {
    return;
  }
  RebuildColumns();
}

bool CxListCtrl::SaveColumnLayout(int owner_id) {
  // Dragging a header edge changes the width only in the control, so the widths are copied into
  // `layout_` before it is written.
  for (int i = 0; i < GetColumnCount(); ++i) layout_.SetWidth(ColumnIdAt(i), GetColumnWidth(i));
  return mfc::SaveColumnLayout(platform::ApplicationProfile(), owner_id, GetId(), layout_,
                               kReportView, HeaderOrder());
}

void CxListCtrl::AutoSizeColumn(int index) {
  wxWindowUpdateLocker freeze(this);
  const int count = GetColumnCount();
  // With 4 columns, index -1 runs through 0 to 3, index 2 handles only column 2, and index 7
  // handles none because the end is capped at 4.
  for (int i = index < 0 ? 0 : index; i < (index < 0 ? count : std::min(index + 1, count)); ++i) {
    SetColumnWidth(i, wxLIST_AUTOSIZE);
    const int content = GetColumnWidth(i);
    SetColumnWidth(i, wxLIST_AUTOSIZE_USEHEADER);
    // Both fits are measured by applying them. With content 80 and header 60 the width is max(60,
    // 85) = 85; if this is the last column and a scroll bar takes 16, it becomes 69. The minimum
    // width is applied last.
    int width = std::max(GetColumnWidth(i), content + 5);
    if (i == count - 1) width -= wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    SetColumnWidth(i, std::max(width, kMinColumnWidth));
  }
}

// --- Rows ---

int CxListCtrl::InsertItem(int row, const std::wstring& text) {
  // The store returns the row it really used, and that index goes back to the caller.
  row = rows_.Insert(row, text);
  SetItemCount(rows_.size());
  Refresh();
  return row;
}

bool CxListCtrl::DeleteItem(int row) {
  if (!rows_.Erase(row)) return false;
  SetItemCount(rows_.size());
  Refresh();
  return true;
}

bool CxListCtrl::DeleteAllItems() {
  rows_.Clear();
  SetItemCount(0);
  Refresh();
  return true;
}

void CxListCtrl::SetItemCountEx(int count) {
  rows_.Resize(count);
  // The count is read back from the store, so the control never has a different number of rows.
  SetItemCount(rows_.size());
  Refresh();
}

bool CxListCtrl::SetItemText(int row, int column, const std::wstring& text) {
  if (!rows_.SetText(row, column, text)) return false;
  RefreshItem(row);
  return true;
}

std::wstring CxListCtrl::GetItemText(int row, int column) const {
  return CellText(row, column);
}

bool CxListCtrl::SetItemData(int row, std::intptr_t data) {
  if (!rows_.SetData(row, data)) return false;
  // The text callback receives the row's data, so new data can change the displayed text.
  RefreshItem(row);
  return true;
}

std::intptr_t CxListCtrl::GetItemData(int row) const {
  return rows_.Data(row);
}

std::wstring CxListCtrl::CellText(int row, int column_id) const {
  // A stored text wins even when it is empty; the callback is asked only when the store has none
  // for the cell.
  if (const std::wstring* text = rows_.FindText(row, column_id)) return *text;
  if (text_callback_ && row >= 0 && row < rows_.size() && column_id >= 0) {
    return text_callback_(row, rows_.Data(row), column_id);
  }
  return {};
}

bool CxListCtrl::SortItems(PFNLVCOMPARE compare, std::intptr_t sort_data) {
  if (compare == nullptr) return false;
  std::vector<int> selected;
  // Selection and focus are read before sorting, while the positions still match the rows.
  GetSelectedIndices(selected);
  const int focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  const std::vector<int> old_index =
      rows_.Sort([&](std::intptr_t a, std::intptr_t b) { return compare(a, b, sort_data); });
  // The selection belongs to rows, not to positions: it moves with them.
  if (!selected.empty() || focused >= 0) {
    // Sort returns the old position for each new one, and this builds the inverse. With old_index
    // {2, 0, 1}, new_index becomes {1, 2, 0}, so a selection on row 2 moves to row 0.
    std::vector<int> new_index(old_index.size());
    for (size_t i = 0; i < old_index.size(); ++i) {
      new_index[static_cast<size_t>(old_index[i])] = static_cast<int>(i);
    }
    // Without this, the old positions would stay selected beside the new ones.
    ClearSelection();
    for (int row : selected) {
      SetItemState(new_index[static_cast<size_t>(row)], wxLIST_STATE_SELECTED,
                   wxLIST_STATE_SELECTED);
    }
    if (focused >= 0) {
      SetItemState(new_index[static_cast<size_t>(focused)], wxLIST_STATE_FOCUSED,
                   wxLIST_STATE_FOCUSED);
    }
  }
  Refresh();
  return true;
}

// --- Sorting by column click ---

void CxListCtrl::SetSortArrow(int column, int direction) {
  ShowSortIndicator(column, direction == kSortAscending);
}

void CxListCtrl::OnColumnClick(wxListEvent& event) {
  // Without a comparison function the click is passed on for others to handle.
  if (sort_compare_ == nullptr) {
    event.Skip();
    return;
  }
  const int column = event.GetColumn();
  // The direction follows from the last sort, even when that was on a different column.
  const int direction = NextSortDirection(sort_direction_);
  {
    wxBusyCursor wait;
    wxWindowUpdateLocker freeze(this);
    // The comparison function gets the address of this local as its sort data, so it must not keep
    // the pointer after the sort.
    CxListSortInfo info{column, direction, this, GetParent()};
    SortItems(sort_compare_, reinterpret_cast<std::intptr_t>(&info));
    SetSortArrow(column, direction);
    if (GetItemCount() > 0) EnsureVisible(0);
  }
  Refresh();
  sort_column_ = column;
  sort_direction_ = direction;
}

// --- Selection ---

int CxListCtrl::GetSelectedIndex() const {
  return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

int CxListCtrl::GetSelectedIndices(std::vector<int>& rows) const {
  rows.clear();
  for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
       row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    rows.push_back(static_cast<int>(row));
  }
  return static_cast<int>(rows.size());
}

int CxListCtrl::SelectItem(int row) {
  // A negative row stands for the current selection: with row 4 selected, -1 scrolls to row 4,
  // focuses it and returns 4. With nothing selected the result is -1.
  if (row < 0) row = GetSelectedIndex();
  if (row < 0 || row >= GetItemCount()) return -1;
  SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  EnsureVisible(row);
  SetFocus();
  return row;
}

void CxListCtrl::SelectItems(const std::vector<int>& rows) {
  int last = -1;
  for (int row : rows) {
    // Rows outside the list are skipped and the last valid one gets the focus: {3, 99, 5} in a
    // list of 10 selects 3 and 5 and focuses 5. Earlier selections are not cleared here.
    if (row < 0 || row >= GetItemCount()) continue;
    SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    last = row;
  }
  if (last >= 0) SetItemState(last, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
  SetFocus();
}

void CxListCtrl::ClearSelection() {
  if (GetItemCount() == 0) return;
  // The virtual list keeps its selection as ranges: one call clears them all.
  SetItemState(-1, 0, wxLIST_STATE_SELECTED);
}

// --- Colours ---

wxColour CxListCtrl::Colour(ColorRef color) const {
  switch (color) {
    case kSysWindowText:
      return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    case kSysWindow:
      return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    case kSysButtonShadow:
      return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    default:
      return ToWxColour(color);
  }
}

void CxListCtrl::SetColorScheme(int scheme_id) {
  scheme_ = GetListColorScheme(scheme_id);
  SetForegroundColour(Colour(scheme_.text));
  SetBackgroundColour(Colour(scheme_.background));
  // Set or removed on each call, so a later scheme without its own grid also takes the lines away.
  SetSingleStyle(wxLC_HRULES, scheme_.own_grid);
  SetSingleStyle(wxLC_VRULES, scheme_.own_grid);
  Refresh();
}

wxString CxListCtrl::OnGetItemText(long item, long column) const {
  const std::wstring text = CellText(static_cast<int>(item), ColumnIdAt(static_cast<int>(column)));
  // A swatch cell shows its picture instead, so its text stays blank.
  if (swatches_ && ParseSwatchColor(text)) return wxString();
  return wxString(text);
}

wxItemAttr* CxListCtrl::OnGetItemAttr(long item) const {
  // The control does not take ownership of the returned pointer. One member serves all rows, so
  // its content holds only until the next call. System colours are looked up again each time.
  attr_ = wxItemAttr(Colour(scheme_.text), Colour(RowBackground(scheme_, static_cast<int>(item))),
                     wxNullFont);
  return &attr_;
}

int CxListCtrl::OnGetItemColumnImage(long item, long column) const {
  if (!swatches_) return -1;
  const auto swatch =
      ParseSwatchColor(CellText(static_cast<int>(item), ColumnIdAt(static_cast<int>(column))));
  return swatch ? SwatchImage(*swatch) : -1;
}

void CxListCtrl::SetColorSwatches(bool on) {
  swatches_ = on;
  // The image list is made once and then belongs to the control. Switching swatches off keeps it,
  // so the cached image indexes stay valid when they are switched on again.
  if (on && swatch_list_ == nullptr) {
    swatch_list_ = new wxImageList(kSwatchWidth, kSwatchHeight, false);
    AssignImageList(swatch_list_, wxIMAGE_LIST_SMALL);
  }
  Refresh();
}

int CxListCtrl::SwatchImage(ColorRef color) const {
  // Each colour is drawn once; later cells of the same colour reuse its index.
  const auto found = swatch_images_.find(color);
  if (found != swatch_images_.end()) return found->second;
  // A filled rectangle framed in black, the size of a small icon.
  wxBitmap bitmap(kSwatchWidth, kSwatchHeight);
  {
    // The inner scope ends the drawing context before the bitmap is added, since a bitmap must not
    // still be selected into one when it is used.
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(ToWxColour(color)));
    dc.DrawRectangle(0, 0, kSwatchWidth, kSwatchHeight);
  }
  const int image = swatch_list_->Add(bitmap);
  swatch_images_[color] = image;
  return image;
}

// --- Header menu ---

void CxListCtrl::OnColumnRightClick(wxListEvent& event) {
  // The menu command carries only its id, so the clicked column is remembered for OnHeaderMenu.
  menu_column_ = event.GetColumn();
  wxMenu menu;
  menu.Append(kAutoSizeColumnCommand, L"列のサイズを自動的に変更");
  menu.Append(kAutoSizeAllCommand, L"すべての列のサイズを自動的に変更");
  if (column_chooser_) {
    menu.AppendSeparator();
    for (const auto& [id, column] : layout_.columns()) {
      // An item's command id is the first id plus the column id; columns past the end of the range
      // get no item.
      if (kChooseColumnFirst + id > kChooseColumnLast) break;
      menu.AppendCheckItem(kChooseColumnFirst + id, column.heading);
      menu.Check(kChooseColumnFirst + id, layout_.IsShown(id));
    }
    menu.AppendSeparator();
    menu.Append(kResetColumnsCommand, L"列を初期化");
  }
  PopupMenu(&menu);
}

void CxListCtrl::OnHeaderMenu(wxCommandEvent& event) {
  RunHeaderCommand(event.GetId(), menu_column_);
}

void CxListCtrl::RunHeaderCommand(int command, int column) {
  if (command >= kChooseColumnFirst && command <= kChooseColumnLast) {
    // The rebuild inserts columns with the widths in `layout_`, so widths and order set by the
    // user must be taken over first or they would be lost.
    TakeListState();
    // The first id plus 3 toggles the column with id 3.
    layout_.ToggleColumn(command - kChooseColumnFirst);
    RebuildColumns();
    NotifyColumnsChanged();
  } else if (command == kAutoSizeColumnCommand) {
    // A right click outside the columns leaves a negative index, which AutoSizeColumn would take
    // to mean all columns.
    if (column >= 0) AutoSizeColumn(column);
  } else if (command == kAutoSizeAllCommand) {
    AutoSizeColumn(-1);
  } else if (command == kResetColumnsCommand) {
    // The control's state is not read here, as the reset discards it anyway.
    layout_.Reset();
    RebuildColumns();
    NotifyColumnsChanged();
  }
}

void CxListCtrl::TakeListState() {
  std::vector<int> widths;
  for (int i = 0; i < GetColumnCount(); ++i) widths.push_back(GetColumnWidth(i));
  layout_.TakeListState(widths, HeaderOrder());
}

std::vector<int> CxListCtrl::HeaderOrder() const {
  const int count = GetColumnCount();
  const wxArrayInt order = GetColumnsOrder();
  if (static_cast<int>(order.size()) == count) return {order.begin(), order.end()};
  // A header that cannot reorder its columns reports no order: they stand as inserted.
  std::vector<int> identity(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) identity[static_cast<size_t>(i)] = i;
  return identity;
}

void CxListCtrl::NotifyColumnsChanged() {
  wxCommandEvent event(QORM_EVT_LIST_COLUMNS_CHANGED, GetId());
  event.SetInt(kColumnsChangedCode);
  event.SetEventObject(this);
  // ProcessEvent runs the handlers before it returns, so callers rebuild the columns first and the
  // parent sees the finished layout.
  if (GetParent() != nullptr) GetParent()->GetEventHandler()->ProcessEvent(event);
}

}  // namespace qorm::mfc
