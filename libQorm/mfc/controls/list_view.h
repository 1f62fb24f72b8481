// The list view of the component catalogue: one list of owner rows shown as large icons,
// a report, small icons or a list, with pictures cached by the owner's keys.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "libQorm/mfc/controls/list_view_rules.h"
#include "libQorm/mfc/skin/picture_cache.h"

namespace qorm::mfc {

class CxListCtrl;
class ListViewReport;
class PictureGridWindow;

// A view over rows the owner keeps (owner data): it holds only their count and asks the
// owner for the texts and pictures of the rows it draws. Details mode is a virtual report
// list; the three picture modes are a virtual grid that lays its cells out for the width and
// draws only the cells in view. Selection, focus, double click (wxEVT_LIST_ITEM_ACTIVATED
// with the row as index), selection changes (wxEVT_LIST_ITEM_SELECTED), the context menu
// (wxEVT_CONTEXT_MENU, passed on to the parent) and the info tip are the same in every mode.
// Pictures are scaled from the owner's source picture to each mode's size and kept in a
// cache bounded in bytes, by the owner's picture key, so a refresh that only filters or
// reorders rows keeps them.
class CxListView : public wxPanel {
 public:
  using TextCallback = std::function<std::wstring(int row, int column)>;
  // The row's picture key; empty: the row has no picture.
  using PictureKeyCallback = std::function<std::wstring(int row)>;
  // The row's picture at its own size; an invalid image: none (remembered as none).
  using PictureCallback = std::function<wxImage(int row)>;
  using InfoTipCallback = std::function<std::wstring(int row)>;

  CxListView(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxBORDER_THEME);
  ~CxListView() override;

  // The Explorer look of another platform: kept for callers, it changes nothing here.
  bool m_useExplorerTheme = false;

  // Applies the colours of the colour theme: under theme 3 background 203 and text 101 in
  // every mode (the selection then the dark list's selection fill). Call once, after
  // creation; a later theme change takes effect with the next view.
  virtual void OnInitialUpdate();
  // Sets the text and background colours of every mode (the picture cells' background
  // included) in place of the system's list colours.
  void SetViewColours(const wxColour& text, const wxColour& back);

  // --- Columns of details mode ---
  int GetColumnCount() const;
  // Appends a column (wxLIST_FORMAT_LEFT, _RIGHT or _CENTRE) and applies its format again,
  // so that a first column can be right-aligned or centred. Returns its index.
  int AddColumn(const std::wstring& heading, int format, int width);
  int GetColumnWidth(int column) const;
  // Column widths in the profile section "ListView" under "<id>-width<column>": whatever
  // mode is shown (it stays), the report's columns take them and show them in details mode.
  // A stored width of 0 or less is ignored, one above 65535 cut to its low 16 bits.
  void LoadColumnWidths(int id);
  // Writes every column's width; a list without columns writes nothing.
  void SaveColumnWidths(int id);
  // Shows one sort arrow, up for ascending, on `column`; any column outside the header
  // clears every arrow.
  void SetSortArrow(int column, bool ascending);
  // The column with the arrow, -1 when none.
  int GetSortArrowColumn() const;
  bool IsSortArrowAscending() const;

  // --- Rows ---
  // Makes the view `count` rows long (the owner's rows changed): the selection is cleared and
  // every row is drawn anew; cached pictures stay (see DropPictures).
  void SetItemCount(int count);
  int GetItemCount() const { return item_count_; }
  void SetTextCallback(TextCallback callback) { text_callback_ = std::move(callback); }
  void SetPictureCallbacks(PictureKeyCallback key, PictureCallback picture);
  void SetInfoTipCallback(InfoTipCallback callback) { info_tip_callback_ = std::move(callback); }
  std::wstring GetItemText(int row, int column) const;
  std::wstring GetInfoTip(int row) const;

  // --- Modes ---
  // 0 icons, 1 details, 2 small icons, 3 list; another value changes nothing. The selection
  // and the focused row carry over.
  void SetViewMode(int mode);
  int GetViewMode() const { return mode_; }
  // The picture size of a mode in pixels (at least 1); an unknown mode is ignored.
  void SetPictureSize(int mode, int pixels);
  int GetPictureSize(int mode) const;

  // --- Pictures ---
  // The row's picture at `size` (fitted into size x size, aspect kept), from the cache or
  // asked from the owner once; null when the row has none.
  const wxBitmap* GetPicture(int row, int size);
  // The row's picture when the cache holds it; otherwise null, and a row with a picture key
  // is queued: its picture is read when the program is idle, while the row is in view, and
  // its cell drawn again. Painting never waits for the owner's files.
  const wxBitmap* PeekPicture(int row, int size);
  // Reads queued pictures of rows still in view, for about `budget_ms` (0: all of them) and
  // redraws their cells; queued rows out of view are forgotten. True when some remain.
  bool LoadPendingPictures(int budget_ms);
  // Forgets every picture (the owner's pictures changed).
  void DropPictures();
  void SetPictureCacheBound(std::size_t bytes) { pictures_.SetBound(bytes); }
  std::size_t GetPictureCacheBytes() const { return pictures_.bytes(); }
  std::size_t GetPictureCacheBound() const { return pictures_.bound(); }

  // --- Selection ---
  int GetSelectedIndex() const;
  // Clears `rows` and fills it with the selected rows in ascending order; their count.
  int GetSelectedIndices(std::vector<int>& rows) const;
  // Selects (or deselects) a row; out of range: nothing.
  void SelectItem(int row, bool select = true);
  // Collects the selected rows first, then deselects each.
  void ClearSelection();
  int GetFocusedItem() const;
  // Makes `row` the focused row and scrolls it into view.
  void FocusItem(int row);
  // The row at a point in the view's client coordinates; -1 for none.
  int HitTest(const wxPoint& point) const;
  // The rows whose cells or lines are in view (first, one past the last).
  GridRows GetRowsInView() const;

  // The two windows the view shows, for the owner's finer settings and for tests.
  CxListCtrl* GetReportList() const;
  wxWindow* GetPictureGridWindow() const;

  // Colours the picture modes draw in.
  wxColour GetTextColour() const { return text_colour_; }
  wxColour GetBackColour() const { return back_colour_; }
  bool IsDark() const { return dark_; }

 private:
  friend class PictureGridWindow;
  friend class ListViewReport;

  // The grid's selection is the view's; the report list keeps its own while it shows.
  bool InReport() const;
  void TakeReportSelection();
  void GiveReportSelection();
  void NotifySelection(int row);
  void NotifyActivated(int row);
  void SetGridSelection(std::set<int> rows, int focus);

  int item_count_ = 0;
  int mode_ = kListViewIcons;
  int picture_sizes_[4] = {128, 48, 48, 64};
  bool dark_ = false;
  wxColour text_colour_;
  wxColour back_colour_;
  TextCallback text_callback_;
  PictureKeyCallback picture_key_callback_;
  PictureCallback picture_callback_;
  InfoTipCallback info_tip_callback_;
  PictureCache<wxBitmap> pictures_;
  std::set<std::pair<int, int>> pending_;  // (row, size) to read when idle
  std::set<int> selection_;
  int focus_ = -1;
  int anchor_ = -1;
  ListViewReport* report_ = nullptr;
  PictureGridWindow* grid_ = nullptr;
};

}  // namespace qorm::mfc
