/*
 * Shows the same rows either in a report list with columns or in a picture grid, and gets texts,
 * tips and pictures through callbacks by row number. When the report draws a row it only peeks in
 * the picture cache; a miss puts the row in pending_, and the idle handler later reads the picture
 * and refreshes the row. Selection and focus live in the report control in details mode and in
 * selection_ and focus_ in the other modes, so the accessors branch on InReport() and a mode
 * change has to carry them across.
 */
#include "libQorm/mfc/controls/list_view.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/picture_grid_window.h"
#include "libQorm/mfc/skin/list_colors.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/profile.h"

namespace qorm::mfc {

namespace {

// Pictures the report keeps at once in its image list: more than any screen shows, so a
// slot is reused only for a row that has left the view.
constexpr int kReportPictureSlots = 128;

// Time the idle handler reads pictures for before it lets other events in.
constexpr int kIdlePictureBudgetMs = 30;

// Bytes a cached picture costs per pixel: a bitmap that has been drawn holds its pixels
// twice on GTK 3 (the pixel buffer and the drawing surface made from it), 4 bytes each.
constexpr std::size_t kCachedBytesPerPixel = 8;

// Bytes a cached "no picture" entry counts for.
constexpr std::size_t kNoPictureBytes = 64;

// The image fitted into size x size with its aspect ratio kept.
wxBitmap FitPicture(const wxImage& source, int size) {
  const int w = source.GetWidth();
  const int h = source.GetHeight();
  // The source must be a valid image, since its sides are divisors. 400 x 300 into 100 takes the
  // smaller of 0.25 and 0.33 and gives 100 x 75; a smaller source is enlarged in the same way.
  const double scale = std::min(static_cast<double>(size) / w, static_cast<double>(size) / h);
  // Rounding can reach 0 for a very thin picture: 1000 x 2 into 100 has a height of 0.2, which is
  // lifted to 1.
  const int sw = std::max(1, static_cast<int>(w * scale + 0.5));
  const int sh = std::max(1, static_cast<int>(h * scale + 0.5));
  if (sw == w && sh == h) return wxBitmap(source);
  return wxBitmap(source.Scale(sw, sh, wxIMAGE_QUALITY_BOX_AVERAGE));
}

}  // namespace

// Details mode: the report list asking the view for texts, and showing the rows' pictures
// from a ring of image-list slots.
class ListViewReport : public CxListCtrl {
 public:
  ListViewReport(CxListView& view, wxWindowID id)
      : CxListCtrl(&view, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), view_(view) {
    SetTextCallback([this](int row, std::intptr_t, int column) {
      return view_.GetItemText(row, column);
    });
    // The rows area and the header are the list's children; tips follow the rows.
    for (wxWindow* part : GetChildren()) part->Bind(wxEVT_MOTION, &ListViewReport::OnMotion, this);
  }

  void SetDark(bool dark) {
    dark_ = dark;
    if (dark) {
      SetColorScheme(kDarkListScheme);  // its selection fill and header
      SetBackgroundColour(view_.GetBackColour());
      SetForegroundColour(view_.GetTextColour());
    }
    Refresh();
  }

  // A new picture size or new pictures: the slots are filled anew as rows are drawn.
  void ResetPictures() {
    // The image list, both maps and next_slot_ describe one ring and are reset together; a key
    // left behind would lead to a slot that no longer exists.
    slots_.reset();
    slot_of_key_.clear();
    key_of_slot_.clear();
    next_slot_ = 0;
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
  }

 protected:
  wxItemAttr* OnGetItemAttr(long item) const override {
    if (!dark_) return CxListCtrl::OnGetItemAttr(item);
    // The caller gets a pointer, so the attribute is a member and not a local; the next call
    // overwrites it.
    attr_ = wxItemAttr(view_.GetTextColour(), view_.GetBackColour(), wxNullFont);
    return &attr_;
  }

  int OnGetItemColumnImage(long item, long column) const override {
    if (column != 0) return -1;
    return const_cast<ListViewReport*>(this)->PictureSlot(static_cast<int>(item));
  }

 private:
  // Returns the image-list slot for the row's picture and fills one when its key has none. The
  // first 128 keys add slots 0 to 127; after that next_slot_ goes round the ring, so the next new
  // key replaces slot 0 and the one after it slot 1.
  int PictureSlot(int row) {
    const int size = view_.GetPictureSize(kListViewDetails);
    if (!view_.picture_key_callback_) return -1;
    // A row without a picture shows an empty slot, so its text lines up with the others.
    const wxBitmap* picture = view_.PeekPicture(row, size);
    // Rows without a picture and rows whose picture is still pending share one slot under the
    // empty key. Once the picture is cached, the refreshed row asks again and gets the slot of its
    // own key.
    const std::wstring key = picture != nullptr ? view_.picture_key_callback_(row) : L"";
    if (const auto it = slot_of_key_.find(key); it != slot_of_key_.end()) return it->second;
    if (!slots_) {
      slots_ = std::make_unique<wxImageList>(size, size, true, kReportPictureSlots);
      SetImageList(slots_.get(), wxIMAGE_LIST_SMALL);
    }
    // The picture centred on a transparent square of the slot's size.
    wxImage square(size, size);
    square.InitAlpha();
    // Alpha starts at 0 everywhere, and the loop below sets it for the pasted area alone. Without
    // a picture it stays 0 there too, so the 1 x 1 image is not seen.
    std::fill_n(square.GetAlpha(), size * size, 0);
    const wxImage image = picture != nullptr ? picture->ConvertToImage() : wxImage(1, 1);
    // Cached pictures were fitted into this size, so neither offset is negative: 100 x 75 in a
    // slot of 100 lands at left 0, top 12.
    const int left = (size - image.GetWidth()) / 2;
    const int top = (size - image.GetHeight()) / 2;
    square.Paste(image, left, top);
    for (int y = 0; y < image.GetHeight(); ++y) {
      for (int x = 0; x < image.GetWidth(); ++x) {
        const unsigned char alpha = image.HasAlpha() ? image.GetAlpha(x, y) : 255;
        square.SetAlpha(left + x, top + y, picture != nullptr ? alpha : 0);
      }
    }
    const wxBitmap slot_picture(square);
    int slot = next_slot_;
    if (slots_->GetImageCount() < kReportPictureSlots) {
      slot = slots_->Add(slot_picture);
    } else {
      // The replaced key must go, or a row that still has it would find this slot and show the new
      // picture.
      slot_of_key_.erase(key_of_slot_[slot]);
      slots_->Replace(slot, slot_picture);
    }
    next_slot_ = (slot + 1) % kReportPictureSlots;
    key_of_slot_[slot] = key;
    slot_of_key_[key] = slot;
    return slot;
  }

  void OnMotion(wxMouseEvent& event) {
    auto* part = static_cast<wxWindow*>(event.GetEventObject());
    int flags = 0;
    // The event's position is relative to the child under the mouse, while HitTest wants it
    // relative to the list, hence the way over screen coordinates.
    const long row = HitTest(ScreenToClient(part->ClientToScreen(event.GetPosition())), flags);
    // Asks for the tip text only when the row under the mouse changes, not at each move.
    if (row != tip_row_) {
      tip_row_ = row;
      const std::wstring tip = row >= 0 ? view_.GetInfoTip(static_cast<int>(row)) : L"";
      if (tip.empty()) {
        part->UnsetToolTip();
      } else {
        part->SetToolTip(wxString(tip));
      }
    }
    event.Skip();
  }

  CxListView& view_;
  bool dark_ = false;
  mutable wxItemAttr attr_;
  std::unique_ptr<wxImageList> slots_;
  std::unordered_map<std::wstring, int> slot_of_key_;
  std::unordered_map<int, std::wstring> key_of_slot_;
  int next_slot_ = 0;
  long tip_row_ = -1;
};

CxListView::CxListView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
    : wxPanel(parent, id, pos, size, style | wxTAB_TRAVERSAL) {
  text_colour_ = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
  back_colour_ = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
  // Both children have this panel as parent, which destroys them with itself, so the members are
  // plain pointers.
  report_ = new ListViewReport(*this, wxID_ANY);
  grid_ = new PictureGridWindow(*this, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(report_, 1, wxEXPAND);
  sizer->Add(grid_, 1, wxEXPAND);
  SetSizer(sizer);
  // Comes after the children and the sizer are in place, because SetViewMode uses all of them.
  SetViewMode(kListViewIcons);
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    // RequestMore brings another idle event while rows are waiting; otherwise the rest would wait
    // until some other event came in.
    if (!pending_.empty() && LoadPendingPictures(kIdlePictureBudgetMs)) event.RequestMore();
    event.Skip();
  });
}

CxListView::~CxListView() = default;

void CxListView::OnInitialUpdate() {
  dark_ = GetColorTheme() == kDarkThemeId;
  if (dark_) {
    back_colour_ = ThemeColour(kDarkViewBackgroundId);
    text_colour_ = ThemeColour(kDarkViewTextId);
    SetBackgroundColour(back_colour_);
    grid_->SetBackgroundColour(back_colour_);
    grid_->SetForegroundColour(text_colour_);
  }
  // SetDark asks the view for its colours, so they are set before this call.
  report_->SetDark(dark_);
  grid_->Refresh();
}

void CxListView::SetViewColours(const wxColour& text, const wxColour& back) {
  text_colour_ = text;
  back_colour_ = back;
  SetBackgroundColour(back);
  grid_->SetBackgroundColour(back);
  grid_->SetForegroundColour(text);
  report_->SetBackgroundColour(back);
  report_->SetTextColour(text);
  grid_->Refresh();
  report_->Refresh();
}

// --- Columns ---

int CxListView::GetColumnCount() const {
  return report_->GetColumnCount();
}

int CxListView::AddColumn(const std::wstring& heading, int format, int width) {
  // The count before the addition is the new column's index. The item passed to SetColumn has the
  // format alone in its mask, so heading and width stay as they were added.
  const int index = report_->GetColumnCount();
  report_->AddColumn(heading, format, width);
  wxListItem item;
  item.SetMask(wxLIST_MASK_FORMAT);
  item.SetAlign(static_cast<wxListColumnFormat>(format));
  report_->SetColumn(index, item);
  return index;
}

int CxListView::GetColumnWidth(int column) const {
  return report_->GetColumnWidth(column);
}

void CxListView::LoadColumnWidths(int id) {
  wxWindowUpdateLocker freeze(report_);
  std::vector<int> widths(static_cast<size_t>(GetColumnCount()));
  for (size_t c = 0; c < widths.size(); ++c) widths[c] = report_->GetColumnWidth(static_cast<int>(c));
  // The qualifier picks the free function; the plain name would find this member.
  mfc::LoadColumnWidths(platform::ApplicationProfile(), id, widths);
  for (size_t c = 0; c < widths.size(); ++c) report_->SetColumnWidth(static_cast<int>(c), widths[c]);
}

void CxListView::SaveColumnWidths(int id) {
  std::vector<int> widths(static_cast<size_t>(GetColumnCount()));
  for (size_t c = 0; c < widths.size(); ++c) widths[c] = report_->GetColumnWidth(static_cast<int>(c));
  mfc::SaveColumnWidths(platform::ApplicationProfile(), id, widths);
}

void CxListView::SetSortArrow(int column, bool ascending) {
  // A column out of range, such as -1, takes the arrow away.
  if (column >= 0 && column < GetColumnCount()) {
    report_->ShowSortIndicator(column, ascending);
  } else {
    report_->RemoveSortIndicator();
  }
}

int CxListView::GetSortArrowColumn() const {
  return report_->GetSortIndicator();
}

bool CxListView::IsSortArrowAscending() const {
  return report_->IsAscendingSortIndicator();
}

// --- Rows ---

void CxListView::SetItemCount(int count) {
  // Set first, because the text, tip and picture lookups check their row against it when the
  // controls ask again.
  item_count_ = std::max(0, count);
  // Pending entries, selection and focus are row numbers of the old content, so they are dropped.
  // Cached pictures stay, as they are found by key and size and not by row.
  pending_.clear();
  selection_.clear();
  focus_ = -1;
  anchor_ = -1;
  report_->SetItemCountEx(item_count_);
  report_->SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  report_->Refresh();
  grid_->Relayout();
}

void CxListView::SetPictureCallbacks(PictureKeyCallback key, PictureCallback picture) {
  picture_key_callback_ = std::move(key);
  picture_callback_ = std::move(picture);
  // A key from the new callback may equal an old one and mean another picture, so nothing cached
  // is kept.
  DropPictures();
}

std::wstring CxListView::GetItemText(int row, int column) const {
  if (!text_callback_ || row < 0 || row >= item_count_) return {};
  return text_callback_(row, column);
}

std::wstring CxListView::GetInfoTip(int row) const {
  if (!info_tip_callback_ || row < 0 || row >= item_count_) return {};
  return info_tip_callback_(row);
}

// --- Modes ---

void CxListView::SetViewMode(int mode) {
  if (mode < kListViewIcons || mode > kListViewList) return;
  // Runs before mode_ changes: InReport() must still answer for the mode being left, in which the
  // report control holds the selection.
  if (InReport() && mode != kListViewDetails) TakeReportSelection();
  mode_ = mode;
  // The waiting entries carry the picture size of the mode being left.
  pending_.clear();
  wxWindowUpdateLocker freeze(this);
  const bool report = mode == kListViewDetails;
  GetSizer()->Show(report_, report);
  GetSizer()->Show(grid_, !report);
  Layout();
  if (report) {
    GiveReportSelection();
  } else {
    grid_->Relayout();
    grid_->ShowItem(focus_);
  }
}

void CxListView::SetPictureSize(int mode, int pixels) {
  if (mode < kListViewIcons || mode > kListViewList) return;
  // At least 1, because the size scales the pictures and gives the sides of the report's slots.
  picture_sizes_[mode] = std::max(1, pixels);
  if (mode == kListViewDetails) report_->ResetPictures();
  if (mode == mode_ && mode != kListViewDetails) grid_->Relayout();
}

int CxListView::GetPictureSize(int mode) const {
  if (mode < kListViewIcons || mode > kListViewList) return 0;
  return picture_sizes_[mode];
}

// --- Pictures ---

const wxBitmap* CxListView::GetPicture(int row, int size) {
  if (!picture_key_callback_ || row < 0 || row >= item_count_) return nullptr;
  const std::wstring key = picture_key_callback_(row);
  if (key.empty()) return nullptr;
  const wxBitmap* picture = pictures_.Find(key, size);
  if (picture == nullptr) {
    const wxImage source = picture_callback_ ? picture_callback_(row) : wxImage();
    if (source.IsOk()) {
      wxBitmap scaled = FitPicture(source, size);
      // The cost follows the fitted size: 100 x 75 counts for 60,000 bytes.
      const std::size_t bytes = static_cast<std::size_t>(scaled.GetWidth()) *
                                static_cast<std::size_t>(scaled.GetHeight()) *
                                kCachedBytesPerPixel;
      picture = &pictures_.Insert(key, size, std::move(scaled), bytes);
    } else {
      // A failed read is cached as an empty bitmap, so the picture callback is not called again
      // for this key and size while the entry is there.
      picture = &pictures_.Insert(key, size, wxBitmap(), kNoPictureBytes);
    }
  }
  return picture->IsOk() ? picture : nullptr;
}

const wxBitmap* CxListView::PeekPicture(int row, int size) {
  if (!picture_key_callback_ || row < 0 || row >= item_count_) return nullptr;
  const std::wstring key = picture_key_callback_(row);
  if (key.empty()) return nullptr;
  // A cached empty bitmap also ends here, so a picture that could not be read is not queued again.
  if (const wxBitmap* picture = pictures_.Find(key, size)) return picture->IsOk() ? picture : nullptr;
  pending_.emplace(row, size);
  return nullptr;
}

// Reads waiting pictures until none is left or budget_ms has passed; 0 sets no limit. The clock is
// checked after each picture, so a call may overrun its budget, but it gets at least one wanted
// picture done. Returns true while entries remain.
bool CxListView::LoadPendingPictures(int budget_ms) {
  const auto start = std::chrono::steady_clock::now();
  const GridRows in_view = GetRowsInView();
  const int size = GetPictureSize(mode_);
  while (!pending_.empty()) {
    // The entry is copied, since the next line erases it.
    const auto [row, row_size] = *pending_.begin();
    pending_.erase(pending_.begin());
    // Rows that have left the view or were queued for another size are dropped here; PeekPicture
    // queues them again when they are next drawn.
    if (row < in_view.first || row >= in_view.end || row_size != size) continue;
    GetPicture(row, size);
    if (InReport()) {
      report_->RefreshItem(row);
    } else {
      grid_->RefreshItem(row);
    }
    if (budget_ms > 0 && std::chrono::steady_clock::now() - start >=
                             std::chrono::milliseconds(budget_ms)) {
      break;
    }
  }
  return !pending_.empty();
}

void CxListView::DropPictures() {
  pictures_.Clear();
  pending_.clear();
  report_->ResetPictures();
  report_->Refresh();
  grid_->Refresh();
}

// --- Selection ---

void CxListView::TakeReportSelection() {
  std::vector<int> rows;
  report_->GetSelectedIndices(rows);
  selection_ = std::set<int>(rows.begin(), rows.end());
  // GetNextItem gives -1 when no row has the focus, which is also the value of focus_ for none.
  focus_ = static_cast<int>(report_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
  anchor_ = focus_;
}

void CxListView::GiveReportSelection() {
  // Row -1 addresses all rows. Clearing them first removes what the report still had selected from
  // its last use.
  report_->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
  for (int row : selection_) {
    report_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  if (focus_ >= 0) {
    report_->SetItemState(focus_, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    report_->EnsureVisible(focus_);
  }
}

bool CxListView::InReport() const {
  return mode_ == kListViewDetails;
}

int CxListView::GetSelectedIndex() const {
  if (InReport()) return report_->GetSelectedIndex();
  // The set is ordered, so this is the lowest selected row number.
  return selection_.empty() ? -1 : *selection_.begin();
}

int CxListView::GetSelectedIndices(std::vector<int>& rows) const {
  if (InReport()) return report_->GetSelectedIndices(rows);
  rows.assign(selection_.begin(), selection_.end());
  return static_cast<int>(rows.size());
}

void CxListView::SelectItem(int row, bool select) {
  if (row < 0 || row >= item_count_) return;
  if (InReport()) {
    report_->SetItemState(row, select ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    return;
  }
  // Changes a copy, so that SetGridSelection can compare it with the old set and decide whether to
  // send an event.
  std::set<int> rows = selection_;
  if (select) {
    rows.insert(row);
  } else {
    rows.erase(row);
  }
  SetGridSelection(std::move(rows), focus_);
}

void CxListView::ClearSelection() {
  // The rows are collected before any is changed, so the walk skips none.
  std::vector<int> rows;
  GetSelectedIndices(rows);
  for (int row : rows) SelectItem(row, false);
}

int CxListView::GetFocusedItem() const {
  if (InReport()) {
    return static_cast<int>(report_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
  }
  return focus_;
}

void CxListView::FocusItem(int row) {
  if (row < 0 || row >= item_count_) return;
  if (InReport()) {
    report_->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    report_->EnsureVisible(row);
    return;
  }
  focus_ = row;
  grid_->ShowItem(row);
  grid_->Refresh();
}

int CxListView::HitTest(const wxPoint& point) const {
  if (InReport()) {
    int flags = 0;
    const long row = report_->HitTest(report_->ScreenToClient(ClientToScreen(point)), flags);
    return (flags & wxLIST_HITTEST_ONITEM) != 0 ? static_cast<int>(row) : -1;
  }
  return grid_->ItemAtPoint(grid_->ScreenToClient(ClientToScreen(point)));
}

GridRows CxListView::GetRowsInView() const {
  if (InReport()) {
    const int top = static_cast<int>(report_->GetTopItem());
    // The extra row covers one partly visible at the bottom, and the end is exclusive: top 10 with
    // 20 per page gives 10 to 31, or 10 to 25 when there are 25 rows.
    return {top, std::min(item_count_, top + report_->GetCountPerPage() + 1)};
  }
  return grid_->ItemsInView();
}

void CxListView::SetGridSelection(std::set<int> rows, int focus) {
  // Worked out before rows is moved from.
  const bool changed = rows != selection_;
  selection_ = std::move(rows);
  focus_ = focus;
  grid_->Refresh();
  // Moving the focus alone or emptying the selection sends no event. The members are already up to
  // date here, so a handler that asks for the selection gets the new one.
  if (changed && !selection_.empty()) NotifySelection(focus_ >= 0 ? focus_ : *selection_.begin());
}

void CxListView::NotifySelection(int row) {
  // The event carries the view's own id and object, so a handler sees the view as its source and
  // not the grid. ProcessEvent runs the handlers before it returns.
  wxListEvent event(wxEVT_LIST_ITEM_SELECTED, GetId());
  event.SetEventObject(this);
  event.m_itemIndex = row;
  GetEventHandler()->ProcessEvent(event);
}

void CxListView::NotifyActivated(int row) {
  wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, GetId());
  event.SetEventObject(this);
  event.m_itemIndex = row;
  GetEventHandler()->ProcessEvent(event);
}

CxListCtrl* CxListView::GetReportList() const {
  return report_;
}

wxWindow* CxListView::GetPictureGridWindow() const {
  return grid_;
}

}  // namespace qorm::mfc
