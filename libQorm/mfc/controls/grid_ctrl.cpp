/*
 * Stores column widths in the application profile and sizes columns from a header menu. Loading
 * and saving walk the columns the grid has at that moment, so the columns must exist before
 * LoadColumnWidths is called. A right click on a header puts its column in context_menu_column_
 * before the menu opens, and the command for a single column reads it from there.
 */
#include "libQorm/mfc/controls/grid_ctrl.h"

#include <wx/menu.h>

#include <string>

#include "libQorm/platform/profile.h"

namespace qorm::mfc {

namespace {

constexpr wchar_t kSection[] = L"GridCtrl";

// Dialog 5, grid 20 and the first column give "5-20-width0".
std::wstring WidthKey(int dialog_id, int grid_id, int column) {
  return std::to_wstring(dialog_id) + L'-' + std::to_wstring(grid_id) + L"-width" +
         std::to_wstring(column);
}

}  // namespace

CxGridCtrl::CxGridCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxGrid(parent, id, pos, size) {
  Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &CxGridCtrl::OnLabelRightClick, this);
  // Binds the id range from the first command to the last, so a new command must lie inside it and
  // needs its own branch in OnMenuCommand.
  Bind(wxEVT_MENU, &CxGridCtrl::OnMenuCommand, this, kAutoSizeColumnCommand, kAutoSizeAllCommand);
}

void CxGridCtrl::LoadColumnWidths(int dialog_id) {
  platform::Profile& profile = platform::ApplicationProfile();
  for (int i = 0; i < GetNumberCols(); ++i) {
    const int width = profile.GetInt(kSection, WidthKey(dialog_id, GetId(), i), 0);
    if (width > 0) SetColSize(i, width);
  }
}

bool CxGridCtrl::SaveColumnWidths(int dialog_id) {
  platform::Profile& profile = platform::ApplicationProfile();
  bool ok = true;
  for (int i = 0; i < GetNumberCols(); ++i) {
    // WriteInt stands before &&, so a failed write does not keep the later columns from being
    // written.
    ok = profile.WriteInt(kSection, WidthKey(dialog_id, GetId(), i), GetColSize(i)) && ok;
  }
  return ok;
}

void CxGridCtrl::StretchLastColumn() {
  int last = -1;
  int total = 0;
  for (int i = 0; i < GetNumberCols(); ++i) {
    const int width = GetColSize(i);
    total += width;
    if (width != 0) last = i;
  }
  if (last <= 0) return;
  const int available = GetGridWindow()->GetClientSize().x;
  // Widths 60, 80 and 0 in a window of 200 give 80 + 200 - 140 = 140. In a window of 100 the
  // column shrinks to 40; in one of 50 the result is -10 and the width stays.
  const int widened = GetColSize(last) + available - total;
  if (widened > 0) SetColSize(last, widened);
  ForceRefresh();
  AdjustScrollbars();
}

void CxGridCtrl::AutoSizeMenuColumn() {
  if (context_menu_column_ < 0 || context_menu_column_ >= GetNumberCols()) return;
  BeginBatch();
  AutoSizeColumn(context_menu_column_, false);
  EndBatch();
  ForceRefresh();
}

void CxGridCtrl::AutoSizeAllColumns() {
  BeginBatch();
  for (int i = 0; i < GetNumberCols(); ++i) AutoSizeColumn(i, false);
  EndBatch();
  // Sizing may have added or removed a scroll bar: stretch against the width as it is now.
  if (stretch_last_column) StretchLastColumn();
  ForceRefresh();
}

void CxGridCtrl::PopupHeaderMenu(wxMenu& menu, const wxPoint& pos) {
  PopupMenu(&menu, pos);
}

void CxGridCtrl::OnLabelRightClick(wxGridEvent& event) {
  if (GetNumberRows() == 0) {
    event.Skip();
    return;
  }
  // A row label has a row of 0 or more and the corner has column -1, so both give -1 and get no
  // menu.
  context_menu_column_ = event.GetRow() == -1 ? event.GetCol() : -1;
  if (context_menu_column_ < 0) {
    event.Skip();
    return;
  }
  wxMenu menu;
  menu.Append(kAutoSizeColumnCommand, L"列のサイズを自動的に変更");
  menu.Append(kAutoSizeAllCommand, L"すべての列のサイズを自動的に変更");
  PopupHeaderMenu(menu, event.GetPosition());
}

void CxGridCtrl::OnMenuCommand(wxCommandEvent& event) {
  if (event.GetId() == kAutoSizeColumnCommand) {
    AutoSizeMenuColumn();
  } else {
    AutoSizeAllColumns();
  }
}

}  // namespace qorm::mfc
