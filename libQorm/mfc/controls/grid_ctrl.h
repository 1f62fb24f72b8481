// The condition grid: a wxGrid that remembers its column widths and sizes its columns from a
// header menu.
#pragma once

#include <wx/grid.h>

class wxMenu;

namespace qorm::mfc {

// A right click on a column header (while the grid has rows) offers "列のサイズを自動的に変更"
// (that column) and "すべての列のサイズを自動的に変更" (every column, then the last visible one
// stretched when the flag is set). Widths persist under the profile section "GridCtrl".
class CxGridCtrl : public wxGrid {
 public:
  static constexpr int kAutoSizeColumnCommand = 1101;
  static constexpr int kAutoSizeAllCommand = 1102;

  CxGridCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);

  // Reads "<dialog id>-<grid id>-width<i>" of "GridCtrl" for every column; a value above 0
  // becomes its width. Nothing is read without an application profile.
  void LoadColumnWidths(int dialog_id);
  // Writes every column's width under the same keys; false when the profile refuses.
  bool SaveColumnWidths(int dialog_id);

  // Widens the last column whose width is not 0 so the columns fill the grid's width; nothing
  // without columns or when that column is the first.
  void StretchLastColumn();
  // The header menu's commands.
  void AutoSizeMenuColumn();
  void AutoSizeAllColumns();

  // The column whose header was right-clicked; -1 when none.
  int GetContextMenuColumn() const { return context_menu_column_; }

  // When set, auto-sizing all columns widens the last visible one to fill the grid.
  bool stretch_last_column = false;

 protected:
  // Shows the header menu at `pos` (grid client coordinates) and runs the chosen command.
  virtual void PopupHeaderMenu(wxMenu& menu, const wxPoint& pos);
  // A right click on a label: row -1 and a column for a column header.
  void OnLabelRightClick(wxGridEvent& event);

 private:
  void OnMenuCommand(wxCommandEvent& event);

  int context_menu_column_ = -1;
};

}  // namespace qorm::mfc
