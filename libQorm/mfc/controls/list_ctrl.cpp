#include "libQorm/mfc/controls/list_ctrl.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>

#include "libQorm/mfc/skin/skinned_window.h"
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

// Room around the empty-list text and its distance below the header.
constexpr int kEmptyTextMargin = 2;
constexpr int kEmptyTextTop = 10;

// Space between a cell's edges and its text.
constexpr int kCellTextMargin = 4;

// Room an auto-sized column leaves beside its widest text, and beside its heading (the
// header's own margins on both sides).
constexpr int kAutoSizeMargin = 10;
constexpr int kHeaderTextMargin = 2 * 6 + kAutoSizeMargin;

// Width of a horizontal scroll step of the list's rows area, in pixels.
constexpr int kHorizontalScrollUnit = 15;

}  // namespace

// Draws what the list's scheme colours and leaves every other window to the renderer it
// replaced: the selection fill of the dark scheme and the coloured header.
class ListRenderer : public wxDelegateRendererNative {
 public:
  explicit ListRenderer(wxRendererNative& base) : wxDelegateRendererNative(base) {}

  // Installed once for the program, over the renderer in place then (kept alive with it).
  static void Install() {
    static wxRendererNative* replaced = nullptr;
    if (replaced != nullptr) return;
    replaced = &wxRendererNative::Get();
    replaced = wxRendererNative::Set(new ListRenderer(*replaced));
  }

  void DrawItemSelectionRect(wxWindow* win, wxDC& dc, const wxRect& rect, int flags) override {
    const CxListCtrl* list = ListOf(win);
    if (list == nullptr || list->scheme_.id != kDarkListScheme) {
      wxDelegateRendererNative::DrawItemSelectionRect(win, dc, rect, flags);
      return;
    }
    const wxColour fill = list->Colour(kDarkSelection);
    dc.SetBrush(wxBrush(fill));
    dc.SetPen(wxPen(fill));
    dc.DrawRectangle(rect);
  }

  int DrawHeaderButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags,
                       wxHeaderSortIconType sort_arrow, wxHeaderButtonParams* params) override {
    const CxListCtrl* list = ListOf(win);
    if (list == nullptr || !list->scheme_.striped) {
      return wxDelegateRendererNative::DrawHeaderButton(win, dc, rect, flags, sort_arrow, params);
    }
    const ListColorScheme& scheme = list->scheme_;
    dc.SetPen(wxPen(list->Colour(scheme.header_border)));
    dc.SetBrush(wxBrush(list->Colour(scheme.header_background)));
    // Items share their borders: each but the first starts one pixel to the left.
    wxRect item = rect;
    if (item.x > 0) item.Inflate(1, 0), item.width -= 1;
    dc.DrawRectangle(item);
    wxHeaderButtonParams colored;
    if (params != nullptr) colored = *params;
    colored.m_labelColour = list->Colour(scheme.header_text);
    colored.m_labelFont = list->GetFont();
    return wxDelegateRendererNative::DrawHeaderButtonContents(win, dc, rect, flags, sort_arrow,
                                                              &colored);
  }

 private:
  // The list whose rows area or header `win` is, null for any other window.
  static const CxListCtrl* ListOf(const wxWindow* win) {
    const auto* list = dynamic_cast<const CxListCtrl*>(win != nullptr ? win->GetParent() : nullptr);
    if (list == nullptr || (win != list->rows_window_ && win != list->header_window_))
      return nullptr;
    return list;
  }
};

// Lets the rows area paint, then paints the cells with colours of their own over it: the
// rows area colours whole rows only.
class CellColorPainter : public wxEvtHandler {
 public:
  explicit CellColorPainter(CxListCtrl& list) : list_(list) {}
  bool ProcessEvent(wxEvent& event) override {
    const bool processed = GetNextHandler() != nullptr && GetNextHandler()->ProcessEvent(event);
    if (event.GetEventType() == wxEVT_PAINT) list_.PaintCellColors();
    return processed;
  }

 private:
  CxListCtrl& list_;
};

CxListCtrl::CxListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : wxListCtrl(
          parent, id, pos, size,
          (style & ~(wxLC_ICON | wxLC_SMALL_ICON | wxLC_LIST)) | wxLC_REPORT | wxLC_VIRTUAL) {
  ListRenderer::Install();
  FindParts();
  SetColorScheme(kDefaultListScheme);
  if (UseDarkSkinFor(this)) {
    SetColorScheme(static_cast<int>(SkinSourceOf(this).SkinColor(kListSchemeThemeId)));
  }
  Bind(wxEVT_LIST_COL_CLICK, &CxListCtrl::OnColumnClick, this);
  Bind(wxEVT_LIST_ITEM_CHECKED, &CxListCtrl::OnItemChecked, this);
  Bind(wxEVT_LIST_ITEM_UNCHECKED, &CxListCtrl::OnItemChecked, this);
  Bind(wxEVT_LIST_COL_RIGHT_CLICK, &CxListCtrl::OnColumnRightClick, this);
  Bind(wxEVT_MENU, &CxListCtrl::OnHeaderMenu, this, kChooseColumnFirst, kChooseColumnLast);
  Bind(wxEVT_MENU, &CxListCtrl::OnHeaderMenu, this, kAutoSizeColumnCommand, kResetColumnsCommand);
  Bind(wxEVT_CONTEXT_MENU, &CxListCtrl::OnContextMenu, this);
  if (rows_window_ != nullptr) {
    rows_window_->Bind(wxEVT_PAINT, &CxListCtrl::OnRowsPaint, this);
    for (const auto type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN}) {
      rows_window_->Bind(type, &CxListCtrl::OnRowsMouse, this);
    }
    rows_window_->Bind(wxEVT_CHAR, &CxListCtrl::OnRowsChar, this);
    rows_window_->Bind(wxEVT_MOUSEWHEEL, &CxListCtrl::OnRowsWheel, this);
    cell_painter_ = std::make_unique<CellColorPainter>(*this);
    rows_window_->PushEventHandler(cell_painter_.get());
  }
  // The scroll bars are the list's own; they scroll the rows area.
  for (const auto type :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
        wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
        wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
    Bind(type, &CxListCtrl::OnScroll, this);
  }
}

CxListCtrl::~CxListCtrl() {
  if (cell_painter_ != nullptr) rows_window_->RemoveEventHandler(cell_painter_.get());
}

void CxListCtrl::FindParts() {
  // The generic list's two child windows, matched by the address of the whole object (their
  // classes are private to wx).
  for (wxWindow* child : GetChildren()) {
    const void* object = dynamic_cast<void*>(child);
    if (object == static_cast<void*>(m_mainWin)) rows_window_ = child;
    if (object == static_cast<void*>(m_headerWin)) header_window_ = child;
  }
}

// --- Columns ---

int CxListCtrl::AddColumn(const std::wstring& heading, int format, int width, bool shown) {
  const int id = layout_.AddColumn(heading, format, width, shown);
  if (shown) InsertColumn(GetColumnCount(), heading, format, width);
  return id;
}

bool CxListCtrl::DeleteAllColumns() {
  const bool deleted = wxListCtrl::DeleteAllColumns();
  layout_.Clear();
  return deleted;
}

void CxListCtrl::RebuildColumns() {
  wxWindowUpdateLocker freeze(this);
  wxListCtrl::DeleteAllColumns();
  for (int id : layout_.display_order()) {
    const ListColumn& column = *layout_.Find(id);
    InsertColumn(GetColumnCount(), column.heading, column.format, column.width);
  }
  Refresh();
}

void CxListCtrl::LoadColumnLayout(int owner_id) {
  int view_type = kReportView;
  if (!mfc::LoadColumnLayout(platform::ApplicationProfile(), owner_id, GetId(), layout_,
                             view_type)) {
    return;
  }
  RebuildColumns();
}

bool CxListCtrl::SaveColumnLayout(int owner_id) {
  for (int i = 0; i < GetColumnCount(); ++i) layout_.SetWidth(ColumnIdAt(i), GetColumnWidth(i));
  return mfc::SaveColumnLayout(platform::ApplicationProfile(), owner_id, GetId(), layout_,
                               kReportView, HeaderOrder());
}

void CxListCtrl::AutoSizeColumn(int index) {
  wxWindowUpdateLocker freeze(this);
  const int count = GetColumnCount();
  wxClientDC dc(rows_window_ != nullptr ? rows_window_ : this);
  dc.SetFont(GetFont());
  const int first = static_cast<int>(GetTopItem());
  const int last = std::min(GetItemCount() - 1, first + GetCountPerPage());
  for (int i = index < 0 ? 0 : index; i < (index < 0 ? count : std::min(index + 1, count)); ++i) {
    const int id = ColumnIdAt(i);
    int content = 0;
    for (int row = first; row <= last; ++row) {
      content = std::max(content, dc.GetTextExtent(CellText(row, id)).x);
    }
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    GetColumn(i, column);
    const int heading = dc.GetTextExtent(column.GetText()).x + kHeaderTextMargin;
    int width = std::max(heading, content + kAutoSizeMargin + 5);
    if (i == count - 1) {
      // The last column also takes what is left of the list's width.
      int left = GetClientSize().x;
      for (int j = 0; j < i; ++j) left -= GetColumnWidth(j);
      width = std::max(width, left) - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    }
    SetColumnWidth(i, std::max(width, kMinColumnWidth));
  }
}

int CxListCtrl::AddColumnFitText(const std::wstring& heading, const std::wstring& sample) {
  // The sample's width as a heading: its extent in the header's font and the margins the
  // header leaves around a heading's text. Measured, not sized by a column of its own.
  wxWindow* header = header_window_ != nullptr ? header_window_ : this;
  wxClientDC dc(header);
  dc.SetFont(header->GetFont());
  const int width = dc.GetTextExtent(sample).x + kHeaderTextMargin;
  return AddColumn(heading, wxLIST_FORMAT_LEFT, std::max(width, kMinColumnWidth));
}

// --- Rows ---

int CxListCtrl::InsertItem(int row, const std::wstring& text) {
  row = rows_.Insert(row, text);
  SetItemCount(rows_.size());
  Refresh();
  return row;
}

int CxListCtrl::AddItem(const std::wstring& text, int image, std::intptr_t data) {
  const int row = rows_.Insert(rows_.size(), text);
  rows_.SetData(row, data);
  rows_.SetImage(row, image);
  SetItemCount(rows_.size());
  RefreshItem(row);
  return row;
}

bool CxListCtrl::DeleteItem(int row) {
  if (!rows_.Erase(row)) return false;
  SetItemCount(rows_.size());
  Refresh();
  return true;
}

bool CxListCtrl::DeleteAllItems() {
  SetSortArrow(-1, sort_direction_);
  sort_column_ = -1;
  rows_.Clear();
  SetItemCount(0);
  Refresh();
  return true;
}

int CxListCtrl::FindItemByData(std::intptr_t data, int start) const {
  const int count = static_cast<int>(rows_.size());
  for (int row = std::max(start + 1, 0); row < count; ++row) {
    if (rows_.Data(row) == data) return row;
  }
  return -1;
}

void CxListCtrl::SetItemCountEx(int count) {
  rows_.Resize(count);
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
  RefreshItem(row);
  return true;
}

std::intptr_t CxListCtrl::GetItemData(int row) const {
  return rows_.Data(row);
}

std::wstring CxListCtrl::CellText(int row, int column_id) const {
  if (const std::wstring* text = rows_.FindText(row, column_id)) return *text;
  if (text_callback_ && row >= 0 && row < rows_.size() && column_id >= 0) {
    return text_callback_(row, rows_.Data(row), column_id);
  }
  return {};
}

bool CxListCtrl::SortItems(PFNLVCOMPARE compare, std::intptr_t sort_data) {
  if (compare == nullptr) return false;
  std::vector<int> selected;
  GetSelectedIndices(selected);
  const int focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  const std::vector<int> old_index =
      rows_.Sort([&](std::intptr_t a, std::intptr_t b) { return compare(a, b, sort_data); });
  // The selection belongs to rows, not to positions: it moves with them.
  if (!selected.empty() || focused >= 0) {
    std::vector<int> new_index(old_index.size());
    for (size_t i = 0; i < old_index.size(); ++i) {
      new_index[static_cast<size_t>(old_index[i])] = static_cast<int>(i);
    }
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
  if (sort_compare_ == nullptr) {
    event.Skip();
    return;
  }
  const int column = event.GetColumn();
  const int direction = NextSortDirection(sort_direction_);
  {
    wxBusyCursor wait;
    wxWindowUpdateLocker freeze(this);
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

int CxListCtrl::SelectItem(int row, bool centre) {
  if (!selection_changes_allowed_) return -1;
  if (row < 0) row = GetSelectedIndex();
  if (row < 0 || row >= GetItemCount()) return -1;
  if (centre) ScrollToCenter(row);
  // The focused row is the selection mark: shift-clicks extend from it.
  SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  if (!centre) EnsureVisible(row);
  SetFocus();
  return row;
}

void CxListCtrl::SelectAll() {
  if (selection_changes_allowed_ && GetItemCount() > 0) {
    // As ClearSelection: one call covers every row of the virtual list.
    SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  SetFocus();
}

// --- Scrolling ---

namespace {

// The height of one row in pixels; 0 without rows.
int RowHeight(const wxListCtrl& list) {
  wxRect rect;
  if (list.GetItemCount() == 0 || !list.GetItemRect(0, rect)) return 0;
  return rect.height;
}

}  // namespace

void CxListCtrl::ScrollItemToTop(int row) {
  if (row < 0 || row >= GetItemCount()) return;
  wxWindowUpdateLocker freeze(this);
  EnsureVisible(row);
  const long top = GetTopItem();
  if (row != top) ScrollList(0, static_cast<int>(row - top) * RowHeight(*this));
}

void CxListCtrl::ScrollToCenter(int row) {
  if (GetItemCount() == 0) return;
  const int rows = row - GetCountPerPage() / 2 - static_cast<int>(GetTopItem());
  ScrollList(0, rows * RowHeight(*this));
}

// --- Check boxes ---

int CxListCtrl::GetCheckedItems(std::vector<int>& rows) const {
  for (int row = 0; row < rows_.size(); ++row) {
    if (rows_.IsChecked(row)) rows.push_back(row);
  }
  return static_cast<int>(rows.size());
}

void CxListCtrl::SetCheckAll(int row, bool checked) {
  if (row < 0) {
    for (int i = 0; i < rows_.size(); ++i) rows_.SetChecked(i, checked);
    Refresh();
  } else if (rows_.SetChecked(row, checked)) {
    RefreshItem(row);
  }
}

bool CxListCtrl::OnGetItemIsChecked(long item) const {
  return rows_.IsChecked(static_cast<int>(item));
}

void CxListCtrl::OnItemChecked(wxListEvent& event) {
  // A virtual list keeps no state of its own: what the click toggled is stored here.
  rows_.SetChecked(static_cast<int>(event.GetIndex()),
                   event.GetEventType() == wxEVT_LIST_ITEM_CHECKED);
  RefreshItem(event.GetIndex());
  event.Skip();
}

void CxListCtrl::SelectItems(const std::vector<int>& rows) {
  if (!selection_changes_allowed_) return;
  int last = -1;
  for (int row : rows) {
    if (row < 0 || row >= GetItemCount()) continue;
    SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    last = row;
  }
  if (last >= 0) SetItemState(last, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
  SetFocus();
}

void CxListCtrl::ClearSelection() {
  if (GetItemCount() == 0 || !selection_changes_allowed_) return;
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
  SetSingleStyle(wxLC_HRULES, scheme_.own_grid);
  SetSingleStyle(wxLC_VRULES, scheme_.own_grid);
  cell_colors_.ClearColumns();
  Refresh();
  if (header_window_ != nullptr) {
    // The header draws its labels in its own colour, over the background drawn here.
    header_window_->SetForegroundColour(
        Colour(scheme_.striped ? scheme_.header_text : kSysWindowText));
    header_window_->Refresh();
  }
}

wxString CxListCtrl::OnGetItemText(long item, long column) const {
  const std::wstring text = CellText(static_cast<int>(item), ColumnIdAt(static_cast<int>(column)));
  if (swatches_ && ParseSwatchColor(text)) return wxString();
  return wxString(text);
}

wxItemAttr* CxListCtrl::OnGetItemAttr(long item) const {
  attr_ = wxItemAttr(Colour(scheme_.text), Colour(RowBackground(scheme_, static_cast<int>(item))),
                     wxNullFont);
  return &attr_;
}

void CxListCtrl::SetColorCallback(ColorCallback callback) {
  color_callback_ = std::move(callback);
  Refresh();
}

CellColors CxListCtrl::GetCellColors(int row, int column) const {
  if (color_callback_) {
    if (const std::optional<CellColors> own = color_callback_(row, column)) return *own;
  }
  return cell_colors_.Resolve(scheme_, row, column, false);
}

void CxListCtrl::PaintCellColors() {
  const int count = GetItemCount();
  if ((cell_colors_.empty() && !color_callback_) || count == 0) return;
  wxPaintDC dc(rows_window_);
  dc.SetFont(GetFont());
  // Cell rectangles are in the list's coordinates.
  const wxPoint offset = rows_window_->ScreenToClient(ClientToScreen(wxPoint(0, 0)));
  const int last = std::min(count - 1, static_cast<int>(GetTopItem() + GetCountPerPage() + 1));
  for (int row = static_cast<int>(GetTopItem()); row <= last; ++row) {
    // A selected row keeps its selection fill.
    if (GetItemState(row, wxLIST_STATE_SELECTED) != 0) continue;
    const CellColors plain{scheme_.text, RowBackground(scheme_, row)};
    for (int index = 0; index < GetColumnCount(); ++index) {
      const int id = ColumnIdAt(index);
      const CellColors colors = GetCellColors(row, id);
      const std::wstring text = CellText(row, id);
      if (colors == plain || (swatches_ && ParseSwatchColor(text))) continue;
      wxRect cell;
      if (!GetSubItemRect(row, index, cell)) continue;
      cell.Offset(offset);
      dc.SetPen(wxPen(Colour(colors.background)));
      dc.SetBrush(wxBrush(Colour(colors.background)));
      dc.DrawRectangle(cell);
      const wxRect inside = cell.Deflate(kCellTextMargin, 0);
      wxDCClipper clip(dc, inside);
      dc.SetTextForeground(Colour(colors.text));
      const wxSize extent = dc.GetTextExtent(text);
      const int format = layout_.Find(id) != nullptr ? layout_.Find(id)->format : 0;
      int x = inside.x;
      if (format == wxLIST_FORMAT_RIGHT) x = inside.GetRight() - extent.x;
      if (format == wxLIST_FORMAT_CENTRE) x = inside.x + (inside.width - extent.x) / 2;
      dc.DrawText(text, x, inside.y + (inside.height - extent.y) / 2);
    }
  }
}

void CxListCtrl::SetColumnTextColor(int column, ColorRef color) {
  cell_colors_.SetColumnText(column, color);
  Refresh();
}

void CxListCtrl::SetColumnBkColor(int column, ColorRef color) {
  cell_colors_.SetColumnBackground(column, color);
  Refresh();
}

void CxListCtrl::SetCellTextColor(int row, int column, ColorRef color) {
  cell_colors_.SetCellText(row, column, color);
  Refresh();
}

void CxListCtrl::SetCellBkColor(int row, int column, ColorRef color) {
  cell_colors_.SetCellBackground(row, column, color);
  Refresh();
}

void CxListCtrl::ClearCellColors() {
  cell_colors_.ClearCells();
  Refresh();
}

void CxListCtrl::ClearCellTextColors(int row) {
  cell_colors_.ClearCellTexts(row);
  Refresh();
}

int CxListCtrl::OnGetItemColumnImage(long item, long column) const {
  if (!swatches_) return column == 0 ? rows_.Image(static_cast<int>(item)) : -1;
  const auto swatch =
      ParseSwatchColor(CellText(static_cast<int>(item), ColumnIdAt(static_cast<int>(column))));
  return swatch ? SwatchImage(*swatch) : -1;
}

void CxListCtrl::SetColorSwatches(bool on) {
  swatches_ = on;
  if (on && swatch_list_ == nullptr) {
    swatch_list_ = new wxImageList(kSwatchWidth, kSwatchHeight, false);
    AssignImageList(swatch_list_, wxIMAGE_LIST_SMALL);
  }
  Refresh();
}

int CxListCtrl::SwatchImage(ColorRef color) const {
  const auto found = swatch_images_.find(color);
  if (found != swatch_images_.end()) return found->second;
  // A filled rectangle framed in black, the size of a small icon.
  wxBitmap bitmap(kSwatchWidth, kSwatchHeight);
  {
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(ToWxColour(color)));
    dc.DrawRectangle(0, 0, kSwatchWidth, kSwatchHeight);
  }
  const int image = swatch_list_->Add(bitmap);
  swatch_images_[color] = image;
  return image;
}

// --- Owner's options ---

void CxListCtrl::SetEmptyText(const std::wstring& text) {
  empty_text_ = text;
  Refresh();
}

void CxListCtrl::OnRowsPaint(wxPaintEvent& event) {
  if (GetItemCount() > 0 || empty_text_.empty()) {
    event.Skip();
    return;
  }
  wxPaintDC dc(rows_window_);
  const wxColour text = Colour(scheme_.text);
  const wxColour background = Colour(scheme_.background);
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const wxSize size = dc.GetTextExtent(empty_text_);
  const wxPoint at((rows_window_->GetClientSize().x - size.x) / 2, kEmptyTextTop);
  dc.SetPen(wxPen(background));
  dc.SetBrush(wxBrush(background));
  dc.DrawRectangle(wxRect(at, size).Inflate(kEmptyTextMargin));
  dc.SetTextForeground(text);
  dc.SetTextBackground(background);
  dc.DrawText(empty_text_, at);
}

void CxListCtrl::OnRowsMouse(wxMouseEvent& event) {
  if (selection_changes_allowed_) {
    event.Skip();
    return;
  }
  // The click only focuses the list; the rows' states stay as they are.
  rows_window_->SetFocus();
}

void CxListCtrl::OnRowsChar(wxKeyEvent& event) {
  // Without selection changes only the keys that leave the list or act on it go on: moving
  // and type-ahead search would select.
  const int key = event.GetKeyCode();
  if (selection_changes_allowed_ || key == WXK_TAB || key == WXK_ESCAPE || key == WXK_RETURN ||
      key == WXK_NUMPAD_ENTER) {
    event.Skip();
  }
}

void CxListCtrl::OnRowsWheel(wxMouseEvent& event) {
  // Shift+wheel does nothing here (not even a sideways scroll).
  if (event.ShiftDown()) return;
  event.Skip();
  if (linked_) CallAfter(&CxListCtrl::ScrollLinkedList);
}

void CxListCtrl::OnScroll(wxScrollWinEvent& event) {
  event.Skip();
  // The rows area scrolls after this handler: the linked list follows once it has.
  if (linked_) CallAfter(&CxListCtrl::ScrollLinkedList);
}

void CxListCtrl::ScrollLinkedList() {
  if (!linked_) return;
  wxRect row;
  if (GetItemCount() > 0 && linked_->GetItemCount() > 0 && GetItemRect(0, row)) {
    const long rows = GetTopItem() - linked_->GetTopItem();
    if (rows != 0) linked_->ScrollList(0, static_cast<int>(rows) * row.height);
  }
  const int steps = GetScrollPos(wxHORIZONTAL) - linked_->GetScrollPos(wxHORIZONTAL);
  if (steps != 0) linked_->ScrollList(steps * kHorizontalScrollUnit, 0);
}

void CxListCtrl::SetContextMenu(std::unique_ptr<wxMenu> menu) {
  context_menu_ = std::move(menu);
}

void CxListCtrl::OnContextMenu(wxContextMenuEvent& event) {
  // The header has its own menu (on a column's right click).
  if (event.GetEventObject() == header_window_ || context_menu_ == nullptr ||
      GetParent() == nullptr) {
    event.Skip();
    return;
  }
  wxPoint at = event.GetPosition();
  at = at == wxDefaultPosition ? wxDefaultPosition : GetParent()->ScreenToClient(at);
  // The items take their states from the parent's update handlers before the menu shows:
  // the menu is the parent's, and the toolkit would ask only the menu itself.
  context_menu_->UpdateUI(GetParent()->GetEventHandler());
  GetParent()->PopupMenu(context_menu_.get(), at);
}

// --- Header menu ---

void CxListCtrl::OnColumnRightClick(wxListEvent& event) {
  menu_column_ = event.GetColumn();
  wxMenu menu;
  menu.Append(kAutoSizeColumnCommand, L"列のサイズを自動的に変更");
  menu.Append(kAutoSizeAllCommand, L"すべての列のサイズを自動的に変更");
  if (column_chooser_) {
    menu.AppendSeparator();
    for (const auto& [id, column] : layout_.columns()) {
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
    TakeListState();
    layout_.ToggleColumn(command - kChooseColumnFirst);
    RebuildColumns();
    NotifyColumnsChanged();
  } else if (command == kAutoSizeColumnCommand) {
    if (column >= 0) AutoSizeColumn(column);
  } else if (command == kAutoSizeAllCommand) {
    AutoSizeColumn(-1);
  } else if (command == kResetColumnsCommand) {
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
  if (GetParent() != nullptr) GetParent()->GetEventHandler()->ProcessEvent(event);
}

}  // namespace qorm::mfc
