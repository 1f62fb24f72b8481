// The report list of the pack's dialogs: virtual rows, persistent columns, sorting, colours.
#pragma once

#include <wx/listctrl.h>
#include <wx/weakref.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libQorm/mfc/controls/list_layout.h"
#include "libQorm/mfc/controls/list_rows.h"
#include "libQorm/mfc/skin/list_colors.h"

class wxImageList;
class wxMenu;

namespace qorm::mfc {

class CxListCtrl;

// What the owner's comparison function receives as its third argument (as an address):
// the list column clicked, the direction (1 ascending, 2 descending), the list and its
// parent.
struct CxListSortInfo {
  int column = -1;
  int direction = kSortAscending;
  CxListCtrl* list = nullptr;
  wxWindow* parent = nullptr;
};

// The owner's comparison: the two rows' data values and the sort argument (the address of
// a CxListSortInfo for a column click); negative when the first row comes first.
using PFNLVCOMPARE = int (*)(std::intptr_t item1, std::intptr_t item2, std::intptr_t sort_data);

// Sent to the list's parent (a command event with the list's id, int value
// kColumnsChangedCode) after the column chooser or the reset command changed the columns.
wxDECLARE_EVENT(QORM_EVT_LIST_COLUMNS_CHANGED, wxCommandEvent);
inline constexpr int kColumnsChangedCode = 1025;

// A report list in virtual mode: the rows live in the control as data values plus the texts
// the owner set, and every other cell is asked from the owner's text callback only when it
// is drawn, so lists of a million rows stay fast. Columns are addressed by the id they got
// from AddColumn, whatever is hidden or moved. The header's right-click menu sizes columns,
// shows and hides them (column chooser) and resets them.
class CxListCtrl : public wxListCtrl {
 public:
  // Header menu commands.
  static constexpr int kChooseColumnFirst = 1000;  // + column id, up to 1030
  static constexpr int kChooseColumnLast = 1030;
  static constexpr int kAutoSizeColumnCommand = 1101;
  static constexpr int kAutoSizeAllCommand = 1102;
  static constexpr int kResetColumnsCommand = 1103;

  // The list always runs in report view with virtual rows (the two style flags are added
  // to `style`). Applies scheme 103, or, when the parent is a skinned dialog whose skin
  // source says dark, the scheme that source's value 371 names.
  CxListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);
  ~CxListCtrl() override;

  // --- Columns ---
  // Adds a column at the right end (format: wxLIST_FORMAT_LEFT, _RIGHT or _CENTRE); returns
  // its id. A column not shown by default stays in the table for the column chooser. The
  // reset command comes back to the columns as they are after the last call.
  int AddColumn(const std::wstring& heading, int format, int width, bool shown = true);
  // Deletes every column of the list and forgets the column table and the shown columns.
  bool DeleteAllColumns() override;
  // Adds a left-aligned column as wide as `sample` needs as a column heading: its width in
  // the header's font plus the header's margins, at least kMinColumnWidth (an empty sample
  // gives an empty heading's width). Adds exactly this one column; returns its id.
  int AddColumnFitText(const std::wstring& heading, const std::wstring& sample);
  // Builds the list's columns from the table in the shown order.
  void RebuildColumns();
  // Applies the layout stored in the profile section "ListCtrl" for `owner_id` (the owner's
  // dialog id) and this list's id; a stored layout for another number of columns is ignored.
  void LoadColumnLayout(int owner_id);
  // Stores widths, shown columns and their order; false when the profile cannot be written.
  bool SaveColumnLayout(int owner_id);
  // Fits the column at list position `index` (-1: every column) to its heading and to the
  // texts of the rows in view: a list of a million rows asks for a page of texts, not for
  // all of them.
  void AutoSizeColumn(int index);
  // The id of the column at list position `index`; -1 when none.
  int ColumnIdAt(int index) const { return layout_.IdAt(index); }
  const ColumnLayout& layout() const { return layout_; }
  // Shown columns in report view (always, here).
  int GetVisibleColumnCount() const { return GetColumnCount(); }

  // --- Rows (row indices as shown, columns by id) ---
  // Inserts a row with `text` in column 0 and data 0 before `row` (clamped); its index.
  int InsertItem(int row, const std::wstring& text);
  // False when `row` is out of range.
  bool DeleteItem(int row);
  // Deletes every row, removes the sort arrows and forgets the sort column.
  bool DeleteAllItems();
  // The first row after `start` (-1: from the first row) whose data value is `data`; -1 when
  // none.
  int FindItemByData(std::intptr_t data, int start = -1) const;
  // Makes the list `count` rows long; new rows carry their index as data value, so an owner
  // that keeps its own records (path points) only answers the text callback.
  void SetItemCountEx(int count);
  // False when `row` is out of range or `column` negative.
  bool SetItemText(int row, int column, const std::wstring& text);
  // The text set for the cell, else the text callback's; empty without either.
  std::wstring GetItemText(int row, int column) const;
  bool SetItemData(int row, std::intptr_t data);
  std::intptr_t GetItemData(int row) const;
  // Asked for cells whose text the owner did not set: (row, row's data value, column id).
  using TextCallback = std::function<std::wstring(int row, std::intptr_t data, int column)>;
  void SetTextCallback(TextCallback callback) { text_callback_ = std::move(callback); }
  // Appends a row with `text` in column 0, image `image` (in the small image list; -1 none)
  // and data value `data`; returns its index.
  int AddItem(const std::wstring& text, int image, std::intptr_t data);
  // Orders the rows by `compare` on their data values (stable); selected rows stay
  // selected, and check states and images move with their rows. False when `compare` is
  // null.
  bool SortItems(PFNLVCOMPARE compare, std::intptr_t sort_data);

  // --- Sorting by column click ---
  // With `compare` set, a header click sorts: the direction toggles on every click (the
  // first click sorts descending) and the click stops here; without, the parent gets it.
  void SetSortCompare(PFNLVCOMPARE compare) { sort_compare_ = compare; }
  // Shows the sort arrow on list column `column` only: up for 1, down for 2.
  void SetSortArrow(int column, int direction);
  int GetSortColumn() const { return sort_column_; }
  int GetSortDirection() const { return sort_direction_; }

  // --- Selection ---
  // The first selected row, -1 when none.
  int GetSelectedIndex() const;
  // Clears `rows`, fills it with the selected rows in ascending order; returns the count.
  int GetSelectedIndices(std::vector<int>& rows) const;
  // Selects and focuses `row` (-1: the first selected row) and makes it the selection mark;
  // with `centre` scrolls it to the middle of the list first (ScrollToCenter), else scrolls
  // it into view; focuses the list. Returns the row, -1 when there is nothing to select.
  int SelectItem(int row, bool centre = false);
  // Selects every row and focuses the list.
  void SelectAll();
  // Selects `rows` (out of range ones skipped); the last becomes the focused row.
  void SelectItems(const std::vector<int>& rows);
  void ClearSelection();

  // --- Scrolling ---
  // Makes `row` the top row shown (as far as the list can scroll); out of range: nothing.
  void ScrollItemToTop(int row);
  // Scrolls so that `row` stands in the middle of the rows shown; nothing on an empty list.
  void ScrollToCenter(int row);

  // --- Check boxes (after wx's EnableCheckBoxes) ---
  // The list keeps each row's state; a click on a box toggles it and the parent still gets
  // the checked and unchecked events.
  // Appends (without emptying `rows`) the index of every checked row in index order;
  // returns the vector's size.
  int GetCheckedItems(std::vector<int>& rows) const;
  // Sets the box of `row`, or of every row for -1.
  void SetCheckAll(int row, bool checked);

  // --- Colours ---
  // Applies scheme `scheme_id` (see GetListColorScheme): text, background, striped rows,
  // grid lines and the header's colours; forgets the column colours.
  void SetColorScheme(int scheme_id);
  int GetColorScheme() const { return scheme_.id; }
  // With swatches on, a cell whose text contains "$C=" shows a swatch of its colour (framed
  // in black) instead of the text.
  void SetColorSwatches(bool on);
  // Text and background colours of a whole column (by id) and of single cells (row index,
  // column id); a cell's own colour wins over its column's, which wins over the scheme's.
  void SetColumnTextColor(int column, ColorRef color);
  void SetColumnBkColor(int column, ColorRef color);
  void SetCellTextColor(int row, int column, ColorRef color);
  void SetCellBkColor(int row, int column, ColorRef color);
  void ClearCellColors();
  // Forgets the text colours of the cells of `row` (their backgrounds stay).
  void ClearCellTextColors(int row);
  // Asked for the colours of each cell in view as it is drawn (row index, column id); a value
  // wins over the colours set above, none leaves them. The owner keeps no colour per row, so
  // a list of any length costs nothing more. Null: none.
  using ColorCallback = std::function<std::optional<CellColors>(int row, int column)>;
  void SetColorCallback(ColorCallback callback);
  // The colours the cell at `row`, column id `column` is drawn in when not selected.
  CellColors GetCellColors(int row, int column) const;

  // --- Owner's options ---
  // The text shown centred near the top while the list has no rows (empty: none).
  void SetEmptyText(const std::wstring& text);
  // With changes refused, clicks and keys do not change the selection or the focused row,
  // and the selection helpers leave it as it is.
  void SetSelectionChangesAllowed(bool allowed) { selection_changes_allowed_ = allowed; }
  // The menu shown on a right click (or the menu key) outside the header, with the list's
  // parent receiving its commands; null: the event goes on to the parent.
  void SetContextMenu(std::unique_ptr<wxMenu> menu);
  // A list that scrolls in step with this one (vertically by rows, horizontally by
  // position); null: none. Forgotten when that list is destroyed.
  void SetLinkedList(CxListCtrl* list) { linked_ = list; }

  // --- Header menu ---
  // Adds the column chooser (one item per column, checked when shown) to the header menu.
  void SetColumnChooser(bool on) { column_chooser_ = on; }
  bool HasColumnChooser() const { return column_chooser_; }
  // Turns the column chooser on. GTK's list cannot reorder columns by dragging a header, so
  // the chooser is all this adds.
  void EnableColumnChooser() { SetColumnChooser(true); }
  // Rows are selected whole: GTK's report list always selects the full row, so nothing
  // changes.
  void EnableFullRowSelect() {}
  // Runs a header menu command as if chosen from the menu for list column `column`.
  void RunHeaderCommand(int command, int column = -1);

 protected:
  wxString OnGetItemText(long item, long column) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;
  int OnGetItemColumnImage(long item, long column) const override;
  bool OnGetItemIsChecked(long item) const override;

 private:
  void OnItemChecked(wxListEvent& event);
  void OnColumnClick(wxListEvent& event);
  void OnColumnRightClick(wxListEvent& event);
  void OnHeaderMenu(wxCommandEvent& event);
  void TakeListState();
  // The list positions left to right as the header shows them.
  std::vector<int> HeaderOrder() const;
  void NotifyColumnsChanged();
  std::wstring CellText(int row, int column_id) const;
  wxColour Colour(ColorRef color) const;
  int SwatchImage(ColorRef color) const;
  // The rows area and the header, the two windows the list is made of.
  void FindParts();
  void OnRowsPaint(wxPaintEvent& event);
  void OnRowsMouse(wxMouseEvent& event);
  void OnRowsChar(wxKeyEvent& event);
  void OnRowsWheel(wxMouseEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void ScrollLinkedList();
  // Paints the cells whose colours the owner set over what the rows area painted.
  void PaintCellColors();
  friend class ListRenderer;
  friend class CellColorPainter;

  ColumnLayout layout_;
  ListRows rows_;
  TextCallback text_callback_;
  PFNLVCOMPARE sort_compare_ = nullptr;
  int sort_column_ = -1;
  int sort_direction_ = kSortAscending;
  int menu_column_ = -1;
  bool column_chooser_ = false;
  bool swatches_ = false;
  ListColorScheme scheme_;
  ListCellColors cell_colors_;
  ColorCallback color_callback_;
  std::wstring empty_text_;
  bool selection_changes_allowed_ = true;
  std::unique_ptr<wxMenu> context_menu_;
  wxWeakRef<CxListCtrl> linked_;
  wxWindow* rows_window_ = nullptr;
  wxWindow* header_window_ = nullptr;
  // Pushed onto the rows area's handlers while the list lives.
  std::unique_ptr<wxEvtHandler> cell_painter_;
  mutable wxItemAttr attr_;
  // Swatch images by colour, in the list's small image list (made on first use).
  mutable std::map<ColorRef, int> swatch_images_;
  wxImageList* swatch_list_ = nullptr;  // owned by the list
};

}  // namespace qorm::mfc
