/*
 * Shows the two sides of a comparison in two lists whose selections are kept in step, with buttons
 * and keys that jump between blocks of differences. The comparison is not copied: detail_ points
 * to the caller's data, and the lists fetch texts and colours from it through callbacks. DoModal
 * creates the window, builds the controls on the first run and lets Prepare set texts and row
 * counts; OnInitDialogEx then picks the start row and fills in the totals. Couple mirrors a
 * selection and records it in current_, from which Jump looks for the next block.
 */
#include "libQord/diff_dialog.h"

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include "libQord/diff_view_rules.h"
#include "libQord/icons.h"
#include "libQord/input_value.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/static.h"
#include "libQorm/os/system_info.h"
#include "libQorm/platform/screen_scale.h"

namespace qord {
namespace {

constexpr unsigned kTemplateId = 1011;
constexpr wchar_t kDefaultContent[] = L"比較結果を確認して下さい。";

// The jump buttons: item, label, tooltip and arrow.
struct JumpButton {
  int item;
  const wchar_t* label;
  const wchar_t* tooltip;
  unsigned arrow;
};
// Build adds the buttons in this order. The tooltips name keys that OnCharHook handles, so the two
// must be changed together.
constexpr JumpButton kJumpButtons[] = {
    {CDiffDialog::kTopItem, L"最初のブロック(&T)", L"最初の相違点 (Ctrl+Home)", kArrowFirst},
    {CDiffDialog::kPrevItem, L"前のブロック(&B)", L"前の相違点 (Ctrl+Up)", kArrowPrevious},
    {CDiffDialog::kNextItem, L"次のブロック(&N)", L"次の相違点 (Ctrl+Down)", kArrowNext},
    {CDiffDialog::kLastItem, L"最後のブロック(&L)", L"最後の相違点 (Ctrl+End)", kArrowLast},
};

// The count labels' backgrounds: changed, added, deleted.
constexpr qorm::mfc::ColorRef kChangedColor = 0xFFC0FF;
constexpr qorm::mfc::ColorRef kAddedColor = 0xC0FFFF;
constexpr qorm::mfc::ColorRef kDeletedColor = 0xC0C0FF;

// A button whose icon is a picture of its own (not a strip of images).
class IconButton : public qorm::mfc::CxButton {
 public:
  using CxButton::CxButton;
  using CxButton::SetIconBitmap;
};

// Turns null into an empty text, since a std::wstring must not be made from a null pointer.
std::wstring TextOf(const wchar_t* text) {
  return text != nullptr ? std::wstring(text) : std::wstring();
}

}  // namespace

CDiffDialog::CDiffDialog(wxWindow* parent) : CxDLLDialog(kTemplateId, parent) {
  SetInitialSize(qorm::mfc::ScaleX(1024), qorm::mfc::ScaleY(768));
  // The title defaults to the program's display name; without an application object it stays
  // empty.
  if (wxTheApp != nullptr) title_ = wxTheApp->GetAppDisplayName().ToStdWstring();
  content_ = kDefaultContent;
}

CDiffDialog::~CDiffDialog() = default;

void CDiffDialog::SetWindowTitle(const wchar_t* title) {
  title_ = TextOf(title);
}

// Build reads the headings when it adds the columns, so they have to be set before the first
// DoModal.
void CDiffDialog::SetColumnText(const wchar_t* left, const wchar_t* right) {
  left_heading_ = TextOf(left);
  right_heading_ = TextOf(right);
}

// The default text is set only in the constructor, so null or an empty text here leaves the line
// blank.
void CDiffDialog::SetContentText(const wchar_t* text) {
  content_ = TextOf(text);
}

// Only recorded here; Prepare hides OK and renames Cancel on each run.
void CDiffDialog::SetCancelButtonToCloseButton(int enable) {
  close_button_ = enable != 0;
}

// Only records the window; DoModal does the centring. Null stands for the program's top window,
// and if there is none either, DoModal requests no centring.
void CDiffDialog::CenterWindow(wxWindow* window) {
  centring_window_ = window != nullptr ? window
                     : wxTheApp != nullptr ? wxTheApp->GetTopWindow()
                                           : nullptr;
}

// Takes effect only when SetInitPos gives no usable start row, which comes first in
// OnInitDialogEx.
void CDiffDialog::EnableGotoFirstDiff(int enable) {
  goto_first_diff_ = enable != 0;
}

void CDiffDialog::EnableGotoIndex(int enable) {
  goto_index_ = enable != 0;
}

// Keeps the pointer, so the data must outlive the dialog's use of it, including each redraw. The
// row counts are taken in Prepare, so the number of rows must not change while the dialog is open.
void CDiffDialog::SetDiffDetail(const qorm::util::__DIFF_DETAIL_* detail) {
  detail_ = detail;
}

// The first number is the pane, 0 for left and anything else for right; the second is the wanted
// position, which DiffStartRow checks against the row counts.
void CDiffDialog::SetInitPos(const std::pair<int, int>& position) {
  start_ = position;
}

// Runs once, on the first DoModal. Whatever can differ between runs belongs in Prepare.
void CDiffDialog::Build() {
  const int gap = qorm::mfc::ScaleX(7);
  auto* jumps = new wxBoxSizer(wxHORIZONTAL);
  for (const JumpButton& spec : kJumpButtons) {
    auto* button = new IconButton(this, spec.item, spec.label);
    button->SetIconBitmap(DiffViewerPicture(spec.arrow, qorm::mfc::ScaleX(16)));
    button->SetToolTip(spec.tooltip);
    jumps->Add(button, 0, wxRIGHT, gap / 2);
  }
  // The stretch pushes the count labels to the right end of the row.
  jumps->AddStretchSpacer();
  // The frame goes into the row, but the inner label is returned, because the counts are written
  // to it later. The text given here stands only until OnInitDialogEx sets the label with its
  // count.
  const auto count_label = [&](int item, const wchar_t* text, qorm::mfc::ColorRef color) {
    // The label draws itself without a frame: a framed panel holds it.
    auto* frame = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    auto* label = new qorm::mfc::CxStatic(frame, item, text, wxDefaultPosition,
                                          wxSize(qorm::mfc::ScaleX(90), -1), qorm::mfc::SS_LEFT);
    label->SetBkColor(color);
    auto* inside = new wxBoxSizer(wxHORIZONTAL);
    inside->Add(label, 1, wxEXPAND);
    frame->SetSizer(inside);
    jumps->Add(frame, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap / 2);
    return label;
  };
  changed_label_ = count_label(kChangedItem, L" 変更", kChangedColor);
  added_label_ = count_label(kAddedItem, L" 追加", kAddedColor);
  deleted_label_ = count_label(kDeletedItem, L" 削除", kDeletedColor);

  const long list_style = wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | wxBORDER_THEME;
  left_list_ = new qorm::mfc::CxListCtrl(this, kLeftListItem, wxDefaultPosition, wxDefaultSize,
                                         list_style);
  right_list_ = new qorm::mfc::CxListCtrl(this, kRightListItem, wxDefaultPosition,
                                          wxDefaultSize, list_style);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  lists->Add(left_list_, 1, wxEXPAND | wxRIGHT, gap / 2);
  lists->Add(right_list_, 1, wxEXPAND | wxLEFT, gap / 2);

  auto* icon = new wxStaticBitmap(this, wxID_ANY,
                                  LibraryIcon(kIconInformation, qorm::mfc::ScaleX(32)));
  content_label_ = new wxStaticText(this, kContentItem, wxString());
  // Without auto-resizing the label keeps the width the sizer gives it, so the text set later
  // stays aligned to the right edge.
  total_label_ = new wxStaticText(this, kTotalItem, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
  ok_button_ = new qorm::mfc::CxButton(this, wxID_OK, "OK");
  cancel_button_ = new qorm::mfc::CxButton(this, wxID_CANCEL, L"キャンセル");
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(icon, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  bottom->Add(content_label_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  bottom->Add(total_label_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  bottom->Add(ok_button_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  bottom->Add(cancel_button_, 0, wxALIGN_CENTER_VERTICAL);

  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(jumps, 0, wxEXPAND | wxALL, gap);
  page->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);
  page->Add(bottom, 0, wxEXPAND | wxALL, gap);
  SetSizer(page);
  ok_button_->SetDefault();

  const int number_width = qorm::mfc::ScaleX(55);
  const int text_width = qorm::mfc::ScaleX(200);
  // One table sets up both lists, so they cannot differ in columns or callbacks.
  const struct {
    qorm::mfc::CxListCtrl* list;
    DiffSide side;
    const std::wstring* heading;
  } sides[] = {{left_list_, DiffSide::kLeft, &left_heading_},
               {right_list_, DiffSide::kRight, &right_heading_}};
  for (const auto& s : sides) {
    s.list->SetColorScheme(qorm::mfc::kDefaultListScheme);
    s.list->AddColumn(L"", wxLIST_FORMAT_RIGHT, number_width);
    s.list->AddColumn(*s.heading, wxLIST_FORMAT_LEFT, text_width);
    // The callbacks outlive this loop and the local table, so they capture copies of the side and
    // the list pointer rather than a reference to `s`.
    const DiffSide side = s.side;
    qorm::mfc::CxListCtrl* list = s.list;
    // Reads detail_ at each call, so data set for a later run needs no new callback. Column 0 is
    // the line number and column 1 the text.
    s.list->SetTextCallback([this, side](int row, std::intptr_t, int column) {
      if (detail_ == nullptr) return std::wstring();
      return column == 0 ? DiffNumberText(*detail_, side, row) : DiffRowText(*detail_, side, row);
    });
    s.list->SetColorCallback([this, side, list](int row, int column) {
      auto colors = DiffCellColors(detail_ != nullptr ? DiffRowKind(*detail_, row) : 0, side,
                                   column);
      if (colors) {
        const qorm::mfc::ListColorScheme scheme =
            qorm::mfc::GetListColorScheme(list->GetColorScheme());
        // The plain window text colour is replaced with the text colour of the list's own scheme;
        // any other colour from DiffCellColors is kept.
        if (colors->text == qorm::mfc::kSysWindowText) colors->text = scheme.text;
      }
      return colors;
    });
  }
  left_list_->SetLinkedList(right_list_);
  right_list_->SetLinkedList(left_list_);

  // Selecting and deselecting share a handler, which tells them apart by the event type.
  Bind(wxEVT_LIST_ITEM_SELECTED, &CDiffDialog::OnLvnItemchangedListL, this, kLeftListItem);
  Bind(wxEVT_LIST_ITEM_DESELECTED, &CDiffDialog::OnLvnItemchangedListL, this, kLeftListItem);
  Bind(wxEVT_LIST_ITEM_SELECTED, &CDiffDialog::OnLvnItemchangedListR, this, kRightListItem);
  Bind(wxEVT_LIST_ITEM_DESELECTED, &CDiffDialog::OnLvnItemchangedListR, this, kRightListItem);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &CDiffDialog::OnNMDblclkList, this, kLeftListItem);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &CDiffDialog::OnNMDblclkList, this, kRightListItem);
  Bind(wxEVT_BUTTON, &CDiffDialog::OnBnClickedButtonTop, this, kTopItem);
  Bind(wxEVT_BUTTON, &CDiffDialog::OnBnClickedButtonPrev, this, kPrevItem);
  Bind(wxEVT_BUTTON, &CDiffDialog::OnBnClickedButtonNext, this, kNextItem);
  Bind(wxEVT_BUTTON, &CDiffDialog::OnBnClickedButtonLast, this, kLastItem);
  Bind(wxEVT_CHAR_HOOK, &CDiffDialog::OnCharHook, this);
}

// Brings the controls in line with the current settings before each run, so changes made between
// runs show up.
void CDiffDialog::Prepare() {
  SetDialogIcon(DiffViewerPicture(kDiffViewerIcon, qorm::mfc::ScaleX(32)));
  content_label_->SetLabelText(content_);
  total_label_->SetLabelText(wxString());
  ok_button_->Show(!close_button_);
  cancel_button_->SetLabel(close_button_ ? (qorm::os::IsJapanese() ? L"閉じる" : L"Close")
                                         : L"キャンセル");
  // Only the number of rows is given; the contents come from the callbacks. Without data both
  // lists are empty.
  left_list_->SetItemCountEx(detail_ != nullptr ? static_cast<int>(detail_->left_texts.size())
                                                : 0);
  right_list_->SetItemCountEx(
      detail_ != nullptr ? static_cast<int>(detail_->right_texts.size()) : 0);
  // Hiding OK and changing the button text alter the widths, so the sizer has to place everything
  // again.
  GetSizer()->Layout();
}

std::intptr_t CDiffDialog::DoModal() {
  // The viewer always draws light, whatever the program's skin.
  SetSkinned(false);
  // Comes before CreateOnce, so the window is already known when the dialog is created.
  if (centring_window_ != nullptr) SetCenterOnStart(true, centring_window_);
  // Must be read before CreateOnce, after which the handle is no longer null and Build would not
  // run.
  const bool first = GetHandle() == nullptr;
  if (!CreateOnce(title_, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX)) return -1;
  if (first) Build();
  Prepare();
  // Deferred so that the list gets the focus once the modal loop is running.
  CallAfter([this] {
    if (left_list_ != nullptr) left_list_->SetFocus();
  });
  return RunModal();
}

void CDiffDialog::OnInitDialogEx() {
  if (detail_ != nullptr) {
    const auto start =
        DiffStartRow(start_.first, start_.second, left_list_->GetItemCount(),
                     right_list_->GetItemCount());
    // A usable start row wins over the jump to the first difference. Selecting it in one list lets
    // Couple mark the same row in the other.
    if (start) {
      (start_.first != 0 ? right_list_ : left_list_)->SelectItem(*start);
    } else if (goto_first_diff_) {
      // Jump scrolls to the first block but also selects it, so the selection is cleared again.
      Jump(DiffJump::kTop);
      left_list_->ClearSelection();
      right_list_->ClearSelection();
      // Has to come last, because deselecting can store the old row in current_ through Couple.
      // With -1 the first step forward searches from before row 0.
      current_ = {-1, -1};
    }
  }
  const DiffCounts counts = detail_ != nullptr ? CountDiffRows(*detail_) : DiffCounts{};
  changed_label_->SetLabel(DiffChangedLabel(counts.changed));
  added_label_->SetLabel(DiffAddedLabel(counts.added));
  deleted_label_->SetLabel(DiffDeletedLabel(counts.deleted));
  for (wxWindow* label : {changed_label_, added_label_, deleted_label_}) label->Refresh();
  total_label_->SetLabelText(DiffTotalText(counts.total()));
  GetSizer()->Layout();
}

// `pane` is the list that reported the event, 0 for left and 1 for right. Picking row 12 on the
// left selects row 12 on the right and leaves current_ at {0, 12}.
void CDiffDialog::Couple(int pane, int row, bool selected) {
  // Selecting in the other list reports that selection too: it must not couple back.
  if (coupling_) return;
  // While this is set, the event caused by the other list returns at once. Otherwise it would
  // replace current_ with the wrong pane.
  coupling_ = true;
  qorm::mfc::CxListCtrl* other = pane == 0 ? right_list_ : left_list_;
  // The lists may differ in length; a row the other one lacks is not mirrored.
  if (selected && row >= 0 && row < other->GetItemCount()) {
    other->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    other->EnsureVisible(row);
  } else if (!selected) {
    other->ClearSelection();
  }
  coupling_ = false;
  // Stored on deselection too, so a later jump starts from the row last touched.
  current_ = {pane, row};
}

void CDiffDialog::OnLvnItemchangedListL(wxListEvent& event) {
  Couple(0, static_cast<int>(event.GetIndex()),
         event.GetEventType() == wxEVT_LIST_ITEM_SELECTED);
}

void CDiffDialog::OnLvnItemchangedListR(wxListEvent& event) {
  Couple(1, static_cast<int>(event.GetIndex()),
         event.GetEventType() == wxEVT_LIST_ITEM_SELECTED);
}

void CDiffDialog::OnNMDblclkList(wxListEvent& event) {
  // Closing by activation works only with EnableGotoIndex, and an event without an item, index -1,
  // is ignored.
  if (goto_index_ && event.GetIndex() >= 0) EndModal(wxID_OK);
}

int CDiffDialog::RowCount() const {
  return left_list_ != nullptr ? left_list_->GetItemCount() : 0;
}

// Searches from the row in current_, whichever pane it came from. A negative target row means
// there is nothing to go to: the bell rings and the selection stays.
void CDiffDialog::Jump(DiffJump jump) {
  const std::vector<int> blocks =
      detail_ != nullptr ? UsableBlockStarts(*detail_, RowCount()) : std::vector<int>{};
  const DiffJumpTarget target = FindDiffJump(blocks, current_.second, jump);
  if (target.row >= 0) {
    GoToRow(target.row);
    return;
  }
  wxBell();
  if (target.focus_left) left_list_->SetFocus();
}

// Only the left list is selected here; its event makes Couple select the right one. Centring comes
// afterwards because EnsureVisible in Couple may leave the row at the very edge.
void CDiffDialog::GoToRow(int row) {
  left_list_->SelectItem(row, true);
  right_list_->ScrollToCenter(row);
}

void CDiffDialog::OnBnClickedButtonTop(wxCommandEvent&) {
  Jump(DiffJump::kTop);
}

void CDiffDialog::OnBnClickedButtonPrev(wxCommandEvent&) {
  Jump(DiffJump::kPrev);
}

void CDiffDialog::OnBnClickedButtonNext(wxCommandEvent&) {
  Jump(DiffJump::kNext);
}

void CDiffDialog::OnBnClickedButtonLast(wxCommandEvent&) {
  Jump(DiffJump::kLast);
}

// Sees keys before the focused list does. A handled key returns without Skip, so Ctrl+End jumps to
// the last block and the list does not act on it as well.
void CDiffDialog::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (event.ControlDown()) {
    switch (key) {
      case WXK_END:
        return Jump(DiffJump::kLast);
      case WXK_HOME:
        return Jump(DiffJump::kTop);
      case WXK_UP:
        return Jump(DiffJump::kPrev);
      case WXK_DOWN:
        return Jump(DiffJump::kNext);
      default:
        // Other Ctrl combinations go on to the letters below.
        break;
    }
  }
  // Modifiers are not tested here, so T, Ctrl+T and Alt+T all go to the first block. The letters
  // match the mnemonics of the buttons.
  switch (key) {
    case 'B':
    case 'b':
      return Jump(DiffJump::kPrev);
    case 'L':
    case 'l':
      return Jump(DiffJump::kLast);
    case 'N':
    case 'n':
      return Jump(DiffJump::kNext);
    case 'T':
    case 't':
      return Jump(DiffJump::kTop);
    default:
      // Passes on the rest, such as plain Up and Down, which the list needs to move its selection.
      event.Skip();
  }
}

}  // namespace qord
