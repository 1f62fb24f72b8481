/*
 * Shows a log in a modal dialog and saves it to a file on request. The setters only store values;
 * DoModal creates the window, passes the stored values to the controls and starts the modal loop.
 * The list is given a row count and no texts, and two callbacks read entries_ and columns_
 * whenever a cell is drawn; saving reads the same entries_. The columns must be chosen before the
 * first DoModal, because the list's columns are made once, together with the window.
 */
#include "libQord/log_message_dialog.h"

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include "libQord/icons.h"
#include "libQord/input_value.h"
#include "libQord/log_format.h"
#include "libQorm/mfc/app/win_app.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/select_file_dialog.h"
#include "libQorm/platform/screen_scale.h"

namespace qord {
namespace {

constexpr unsigned kTemplateId = 1002;
constexpr wchar_t kSaveError[] = L"ログの保存時にエラーが発生しました";
// The skin table's colour of plain information text in the dark scheme.
constexpr int kDarkInfoColorId = 101;

int IconSize() {
  return qorm::mfc::ScaleX(32);
}

std::wstring TextOf(const wchar_t* text) {
  return text != nullptr ? std::wstring(text) : std::wstring();
}

}  // namespace

CLogMessageDialog::CLogMessageDialog(wxWindow* parent) : CxDLLDialog(kTemplateId, parent) {
  icon_ = LibraryIcon(kIconInformation, IconSize());
  // Without a wxWidgets application object the title starts empty.
  if (wxTheApp != nullptr) title_ = wxTheApp->GetAppDisplayName().ToStdWstring();
  SetInitialSize(qorm::mfc::ScaleX(640), qorm::mfc::ScaleY(420));
}

CLogMessageDialog::~CLogMessageDialog() = default;

void CLogMessageDialog::SetWindowTitle(const wchar_t* title) {
  title_ = TextOf(title);
}

void CLogMessageDialog::SetContentText(const wchar_t* text) {
  content_ = TextOf(text);
}

void CLogMessageDialog::SetLabelText(const wchar_t* text) {
  label_ = TextOf(text);
}

void CLogMessageDialog::EnableSaveLog(int enable) {
  save_log_ = enable != 0;
}

void CLogMessageDialog::InitColumns() {
  columns_.clear();
}

void CLogMessageDialog::AddColumn(COLUMN column) {
  columns_.push_back(column);
}

void CLogMessageDialog::SetMainIcon(ICON kind, unsigned icon_id) {
  const InputIconChoice choice = InputIconOfKind(kind, icon_id);
  // An unknown kind leaves the icon alone. It is still stored below, and DoModal then plays no
  // sound for it.
  if (choice.valid) icon_ = FindIcon(choice.icon_id, IconSize());
  icon_kind_ = kind;
}

// Does not touch the list: its row count follows at the next SetList, which DoModal calls.
void CLogMessageDialog::SetLog(const qorm::util::CLog& log) {
  entries_ = log.entries;
}

void CLogMessageDialog::Build() {
  const int gap = qorm::mfc::ScaleX(7);
  // A blank bitmap holds the place; DoModal puts the current icon in at each opening.
  icon_label_ = new wxStaticBitmap(this, kIconItem, wxBitmap(IconSize(), IconSize()));
  content_label_ = new wxStaticText(this, kContentItem, wxString());
  label_label_ = new wxStaticText(this, kLabelItem, wxString());
  // The headings take no sort clicks, so the rows stay in log order and a row number can serve as
  // the index into entries_.
  list_ = new qorm::mfc::CxListCtrl(this, kListItem, wxDefaultPosition, wxDefaultSize,
                                    wxLC_NO_SORT_HEADER | wxBORDER_THEME);
  save_button_ = new qorm::mfc::CxButton(this, kSaveItem, L"ログを保存...");
  auto* ok = new qorm::mfc::CxButton(this, wxID_OK, "OK");

  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(content_label_, 0, wxEXPAND | wxBOTTOM, gap);
  texts->Add(label_label_, 0, wxEXPAND);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(icon_label_, 0, wxALIGN_TOP | wxRIGHT, gap * 2);
  top->Add(texts, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(save_button_, 0, wxRIGHT, gap);
  buttons->Add(ok, 0);
  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(top, 0, wxEXPAND | wxALL, gap * 2);
  page->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
  page->Add(buttons, 0, wxEXPAND | wxALL, gap * 2);
  SetSizer(page);
  ok->SetDefault();

  // Every cell is asked for when it is drawn: no text or colour is stored per row.
  list_->SetTextCallback([this](int row, std::intptr_t, int column) {
    // The list's row and column counts can lag behind the two vectors after SetLog or InitColumns,
    // so both indexes are checked before use.
    if (row < 0 || row >= static_cast<int>(entries_.size()) || column < 0 ||
        column >= static_cast<int>(columns_.size())) {
      return std::wstring();
    }
    return LogCellText(columns_[static_cast<std::size_t>(column)],
                       entries_[static_cast<std::size_t>(row)], row);
  });
  list_->SetColorCallback([this](int row, int) -> std::optional<qorm::mfc::CellColors> {
    if (row < 0 || row >= static_cast<int>(entries_.size())) return std::nullopt;
    const qorm::mfc::SkinSource& skin = GetSkinSource();
    const auto text = LogTextColor(entries_[static_cast<std::size_t>(row)].kind,
                                   skin.UseDarkSkin(IsSkinned()), skin.SkinColor(kDarkInfoColorId));
    if (!text) return std::nullopt;
    const auto scheme = qorm::mfc::GetListColorScheme(list_->GetColorScheme());
    // CellColors carries a background as well as a text colour, so the row's ordinary background
    // from the list's scheme is passed along unchanged.
    return qorm::mfc::CellColors{*text, qorm::mfc::RowBackground(scheme, row)};
  });
  Bind(wxEVT_BUTTON, &CLogMessageDialog::OnClickedSavelog, this, kSaveItem);
  // Without a Cancel button the toolkit would end Escape and the close box with OK.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && (GetKeyFlags() & kIgnoreEscape) == 0) {
      OnCancel();
    } else {
      event.Skip();
    }
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

std::intptr_t CLogMessageDialog::DoModal() {
  // Must be read before CreateOnce, which makes the handle; afterwards a first opening would look
  // like a later one.
  const bool first = GetHandle() == nullptr;
  if (!CreateOnce(title_, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)) return -1;
  if (first) {
    Build();
    // List column i has to be columns_[i], because the text callback uses the list's column number
    // as the index.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      list_->AddColumn(LogColumnHeading(columns_[i]), wxLIST_FORMAT_LEFT, qorm::mfc::ScaleX(80));
    }
  }
  SetCenterOnStart(true);
  content_label_->SetLabelText(content_);
  label_label_->SetLabelText(label_);
  // A blank bitmap stands in for a missing icon. The label is then hidden, and the sizer gives its
  // space to the texts at the next layout, so Show has to come before Layout.
  icon_label_->SetBitmap(icon_.IsOk() ? icon_ : wxBitmap(IconSize(), IconSize()));
  icon_label_->Show(icon_.IsOk());
  save_button_->Show(save_log_);
  GetSizer()->Layout();
  SetList();

  // The id 0 is enough here: only the sound is read, and no kind's sound depends on the id.
  const InputBeep beep = InputIconOfKind(icon_kind_, 0).beep;
  // Queued for the event loop, so it runs once the dialog is up.
  CallAfter([this, beep] {
    if (beep != InputBeep::kNone) wxBell();
    // Sized and scrolled once the list has its size on screen.
    SetList();
  });
  return RunModal();
}

void CLogMessageDialog::SetList() {
  // A derived class can call this before Build has made the list.
  if (list_ == nullptr) return;
  // Holds back repainting until the return, so emptying and refilling do not flicker.
  wxWindowUpdateLocker freeze(list_);
  list_->RemoveSortIndicator();
  list_->DeleteAllItems();
  // Placed after the deletion, so that a list without columns ends up empty instead of keeping old
  // rows.
  if (columns_.empty() || list_->GetColumnCount() == 0) return;
  list_->SetItemCountEx(static_cast<int>(entries_.size()));
  list_->AutoSizeColumn(-1);
  if (!entries_.empty()) list_->EnsureVisible(static_cast<long>(entries_.size()) - 1);
}

// Leaves `file` untouched unless a name was chosen.
bool CLogMessageDialog::ChooseLogFile(std::filesystem::path& file) {
  qorm::mfc::CxSelectFileDialog chooser(false, L"txt", {}, this);
  chooser.SetFilter(L"ログファイル(*.txt)|*.txt||");
  if (chooser.DoModal() != qorm::mfc::IDOK) return false;
  file = chooser.GetPathName().ToFsPath();
  return true;
}

void CLogMessageDialog::OnClickedSavelog(wxCommandEvent&) {
  std::filesystem::path file;
  if (!ChooseLogFile(file)) return;
  bool saved = false;
  {
    // The inner scope ends the busy cursor before the error message can open.
    wxBusyCursor wait;
    saved = SaveLogFile(file, entries_);
  }
  if (!saved) qorm::mfc::AppMessageBox(kSaveError, qorm::mfc::MB_ICONERROR);
}

}  // namespace qord
