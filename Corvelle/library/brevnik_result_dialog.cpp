/*
 * Runs an online tool search inside a modal dialog and lets the user pick one of the records it
 * finds. The search object holds the records and reports progress, questions and new rows through
 * callbacks that the dialog implements. A list row carries its record's index as item data; cell
 * texts, sorting, the details and the final pick go through that index, so reordering rows does no
 * harm. DoModal builds the controls first, because the search started at initialisation reads the
 * list's columns.
 */
#include "Corvelle/library/brevnik_result_dialog.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

#include "Corvelle/library/brevnik_property_dialog.h"
#include "Corvelle/library/dialog_size.h"
#include "Corvelle/library/online_icon.h"
#include "Corvelle/library/share_sizer.h"
#include "Corvelle/online/brevnik_find_condition.h"
#include "Corvelle/online/brevnik_result_list.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/opengl_wnd.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/dialogs/input_dialog.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/opengl/opengl_helper.h"
#include "libQorm/string/code_page.h"

namespace Corvelle {

using namespace BrevnikLib;

namespace {
constexpr wchar_t kWaitTitle[] = L"Brevnik 工具検索";
constexpr wchar_t kCountPrefix[] = L"検索結果：";
}  // namespace

// Members initialise in declaration order, own_db_ before db_ before search_, so the reference is
// bound to an existing connection when the search takes it. With a null `db` the dialog owns a
// connection of its own; otherwise own_db_ stays null and the caller's connection must outlive the
// dialog.
CBrevnikFindResultDialog::CBrevnikFindResultDialog(wxWindow* parent, CBrevnikDBAccess* db)
    : qorm::mfc::CxDialog(kTemplateId, parent),
      own_db_(db ? nullptr : std::make_unique<CBrevnikDBAccess>()),
      db_(db ? *db : *own_db_),
      search_(db_, *this) {
  SetPlacementKey(L"Corvelle." + GetPlacementKey());
  SetOnlineIcon(*this);
}

CBrevnikFindResultDialog::~CBrevnikFindResultDialog() = default;

void CBrevnikFindResultDialog::Build() {
  const int gap = FromDIP(6);
  count_ = new wxStaticText(this, kCountId, kCountPrefix);
  list_ = new qorm::mfc::CxListCtrl(this, kListId, wxDefaultPosition, wxSize(FromDIP(620), -1));
  list_->SetColorScheme(206);
  list_->EnableFullRowSelect();
  list_->EnableColumnChooser();
  list_->SetSortCompare(&CBrevnikFindResultDialog::CompareRows);
  for (const ResultColumn& c : ResultColumns()) {
    list_->AddColumn(c.caption, c.right_aligned ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                     FromDIP(c.width), c.shown_at_first);
  }
  // The sign is tested before the cast, since a negative index would turn into a huge one; an
  // index past the records gives an empty cell. ColumnIdAt turns the column's present position
  // into its id.
  list_->SetTextCallback([this](int, std::intptr_t data, int column) {
    const auto& records = search_.records();
    if (data < 0 || static_cast<std::size_t>(data) >= records.size()) return std::wstring();
    return ResultCellText(records[static_cast<std::size_t>(data)], list_->ColumnIdAt(column));
  });
  // Each part grows by its share of a change in the dialog's size: the list 70 per cent of
  // the width; the preview 10 and the grid 90 per cent of the height.
  wxSizer* right = view_.Create(this, 103, 10);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(count_, 0, wxBOTTOM, gap);
  left->Add(list_, 1, wxEXPAND);
  auto* middle = new ShareSizer(wxHORIZONTAL);
  middle->Add(left, 7, wxEXPAND | wxRIGHT, gap);
  middle->Add(right, 3, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, gap);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"));
  LayOutAtTemplateSize(*this, middle, buttons, wxSize(641, 304));

  // Whenever exactly one row is left selected, by a selection or by a deselection (Ctrl+click),
  // that row is the one shown and the one the property command opens.
  const auto showSingle = [this](wxListEvent& event) {
    if (list_->GetSelectedItemCount() == 1) ShowSelected();
    event.Skip();
  };
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, showSingle);
  list_->Bind(wxEVT_LIST_ITEM_DESELECTED, showSingle);
  list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOK(); });
  list_->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CBrevnikFindResultDialog::OnRowRightClick, this);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnProperty(); }, kPropertyCommand);
  Bind(
      qorm::mfc::QORM_EVT_LIST_COLUMNS_CHANGED, [this](wxCommandEvent&) { FillRows(); }, kListId);
  // The stored layout applies to existing columns, so it is loaded once they are added; the search
  // then takes its ordering from the result.
  list_->LoadColumnLayout(kTemplateId);
  view_.grid()->LoadLeftColumnWidth(kTemplateId);
  ShowSelected();
}

// Ends in one of two codes: anything but wxID_OK counts as wxID_CANCEL. If the window cannot be
// created, Build is skipped and list_ stays null, which SaveLayout allows for. The layout is saved
// right after the modal loop, while the controls still exist.
int CBrevnikFindResultDialog::DoModal() {
  if (!Create(L"Brevnik 工具検索結果")) return wxID_CANCEL;
  Build();
  const int code = ShowModal();
  SaveLayout();
  return code == wxID_OK ? wxID_OK : wxID_CANCEL;
}

std::vector<std::string> CBrevnikFindResultDialog::Ordering() const {
  std::vector<int> shown;
  for (int i = 0; i < list_->GetColumnCount(); ++i) shown.push_back(list_->ColumnIdAt(i));
  return ResultOrdering(shown);
}

// Without a condition a default-constructed one is used. A failed run closes the dialog as
// cancelled and skips the final fill.
void CBrevnikFindResultDialog::OnInitDialogEx() {
  const BrevnikFindCondition none;
  if (!search_.Run(condition ? *condition : none, Ordering())) {
    EndModal(wxID_CANCEL);
    return;
  }
  FillRows();
}

// Rebuilds the rows from the search's records, replacing those that RowsAppended added meanwhile.
// Record i is added with i as its item data and keeps it through later sorts. The old selection
// goes with the old rows, so shown_ is reset and the details are blanked.
void CBrevnikFindResultDialog::FillRows() {
  list_->Freeze();
  list_->DeleteAllItems();
  for (std::size_t i = 0; i < search_.records().size(); ++i) {
    const auto data = static_cast<std::intptr_t>(i);
    list_->AddItem(ResultCellText(search_.records()[i], list_->ColumnIdAt(0)), -1, data);
  }
  list_->Thaw();
  list_->Refresh();
  UpdateCount();
  shown_ = -1;
  ShowSelected();
}

// Counts the rows and not the records, so the label agrees with the list while a search is still
// adding rows.
void CBrevnikFindResultDialog::UpdateCount() {
  count_->SetLabel(kCountPrefix + std::to_wstring(list_->GetItemCount()));
}

// No row and several rows both show nothing. The list's handlers call this with exactly one row
// selected, so extending a selection leaves the record shown before in place.
void CBrevnikFindResultDialog::ShowSelected() {
  const int row = list_->GetSelectedItemCount() == 1 ? list_->GetSelectedIndex() : -1;
  ShowRecord(row >= 0 ? list_->GetItemData(row) : -1);
}

// Keeps shown_ equal to what the details display. The range check turns -1 or an outdated index
// into a null record, which blanks all the parts.
void CBrevnikFindResultDialog::ShowRecord(std::intptr_t index) {
  const ToolRecord* record =
      index >= 0 && static_cast<std::size_t>(index) < search_.records().size()
          ? &search_.records()[static_cast<std::size_t>(index)]
          : nullptr;
  shown_ = record ? static_cast<int>(index) : -1;
  view_.ShowProperties(record);
  if (record) {
    qorm::cnc::Tool tool;
    ConvertToTool(*record, tool);
    view_.ShowPreview(&tool);
  } else {
    view_.ShowPreview(nullptr);
  }
  view_.ShowLink(record);
  Layout();
}

// A static callback has no dialog at hand, so it finds it through the sort info packed in
// `sort_data`. `a` and `b` are record indices, not rows; an unknown dialog or an index out of
// range counts as equal.
int CBrevnikFindResultDialog::CompareRows(std::intptr_t a, std::intptr_t b,
                                          std::intptr_t sort_data) {
  const auto* info = reinterpret_cast<const qorm::mfc::CxListSortInfo*>(sort_data);
  auto* dialog = dynamic_cast<CBrevnikFindResultDialog*>(info->parent);
  if (dialog == nullptr) return 0;
  const auto& records = dialog->search_.records();
  if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= records.size() ||
      static_cast<std::size_t>(b) >= records.size()) {
    return 0;
  }
  return CompareResultRecords(
      records[static_cast<std::size_t>(a)], records[static_cast<std::size_t>(b)],
      info->list->ColumnIdAt(info->column), info->direction == qorm::mfc::kSortAscending);
}

// With several rows selected, the one GetSelectedIndex reports is used. A negative answer from
// Pick warns and leaves the dialog open, because the base OnOK is not reached. picked_ is set
// before that call, which ends the dialog.
void CBrevnikFindResultDialog::OnOK() {
  const int row = list_->GetSelectedItemCount() >= 1 ? list_->GetSelectedIndex() : -1;
  const int index = row >= 0 ? search_.Pick(list_->GetItemData(row)) : -1;
  if (index < 0) {
    qorm::mfc::ShowWarningMessage(BrevnikString(kStrNoToolSelected), this);
    return;
  }
  picked_ = index;
  qorm::mfc::CxDialog::OnOK();
}

// The property command opens the record in shown_, so the clicked row's record is shown before the
// menu appears. Inside a multiple selection the selection stays and the details alone move to the
// clicked row.
void CBrevnikFindResultDialog::OnRowRightClick(wxListEvent& event) {
  const int row = static_cast<int>(event.GetIndex());
  if (row < 0) return;
  if (list_->GetItemState(row, wxLIST_STATE_SELECTED) == 0) {
    // A click on a row outside the selection makes it the selection, as the list does.
    list_->ClearSelection();
    list_->SelectItem(row);
  }
  const std::intptr_t data = list_->GetItemData(row);
  if (data != shown_) ShowRecord(data);
  wxMenu popup;
  popup.Append(kPropertyCommand, L"プロパティ(&R)...");
  PopupRowMenu(popup);
}

void CBrevnikFindResultDialog::PopupRowMenu(wxMenu& menu) {
  list_->PopupMenu(&menu);
}

// Opens the shown record, though something must also be selected. Work list and cutting conditions
// are read first; both calls return 0 on success, and a failed first one skips the second.
void CBrevnikFindResultDialog::OnProperty() {
  if (list_->GetSelectedItemCount() == 0 || shown_ < 0 ||
      static_cast<std::size_t>(shown_) >= search_.records().size()) {
    return;
  }
  const ToolRecord& record = search_.records()[static_cast<std::size_t>(shown_)];
  // The property dialog's own preview makes its context current; this one draws on after.
  const qorm::opengl::OpenGLContextSaver saver(&view_.preview()->helper);
  qorm::cnc::Tool tool;
  ConvertToTool(record, tool);
  std::map<int, WorkRecord> works;
  std::map<int, std::vector<CuttingCondition>> conditions;
  bool read = false;
  {
    wxBusyCursor wait;
    read = db_.GetWorkList(works) == 0 && db_.GetCuttingConditions(record.ID, conditions) == 0;
  }
  if (!read) {
    Warn(kStrConnectFailed);
    return;
  }
  CBrevnikPropertyDialog dialog(this);
  dialog.record = &record;
  dialog.tool = &tool;
  dialog.work_list = &works;
  dialog.conditions = &conditions;
  dialog.DoModal();
}

// Runs from both DoModal and Destroy, so layout_saved_ lets the layout be written once. The
// connection is closed on each call, a caller's own included. list_ is null if the controls were
// never built.
void CBrevnikFindResultDialog::SaveLayout() {
  db_.Close();
  if (layout_saved_ || list_ == nullptr) return;
  layout_saved_ = true;
  list_->SaveColumnLayout(kTemplateId);
  view_.grid()->SaveLeftColumnWidth(kTemplateId);
}

bool CBrevnikFindResultDialog::Destroy() {
  SaveLayout();
  return qorm::mfc::CxDialog::Destroy();
}

// ---- the search's wait window and messages -----------------------------------------------

void CBrevnikFindResultDialog::OpenWait() {
  wait_ = std::make_unique<qorm::mfc::CxWaitDialog>(this, kWaitTitle);
  wait_->show_cancel = true;
  wait_->cancel_enabled = true;
  wait_->escape_cancels = true;
  wait_->marquee = true;
  wait_->delayed_show_ms = 0;
  wait_->Start();
}

void CBrevnikFindResultDialog::CloseWait() {
  if (wait_) wait_->DestroyWindow();
  wait_.reset();
}

void CBrevnikFindResultDialog::SetWaitText(const std::wstring& text) {
  if (wait_) wait_->SetText(text);
}

// The wait window starts with a marquee; once the number of steps is known, this turns it into a
// measured bar.
void CBrevnikFindResultDialog::SetWaitRange(int range) {
  if (!wait_) return;
  wait_->SetMarquee(false, 0);
  wait_->ShowProgressBar(true);
  wait_->CProgressWnd::SetRange(0, range);
}

void CBrevnikFindResultDialog::SetWaitPosition(int position) {
  if (wait_) wait_->SetPos(position);
}

// Waiting messages are handled first, so a Cancel or Escape still in the queue counts in the
// answer. Without a wait window nothing can be cancelled.
bool CBrevnikFindResultDialog::WaitCancelled() {
  if (!wait_) return false;
  wait_->PumpMessages(true);
  return wait_->WasCancelled();
}

void CBrevnikFindResultDialog::Pump() {
  if (wait_) wait_->PumpMessages(true);
}

void CBrevnikFindResultDialog::Warn(int string_id) {
  qorm::mfc::ShowWarningMessage(BrevnikString(string_id), this);
}

void CBrevnikFindResultDialog::Caution(const std::wstring& text) {
  qorm::mfc::ShowCautionMessage(text, this);
}

void CBrevnikFindResultDialog::Confirm(const std::wstring& text) {
  qorm::mfc::ShowInformation(text, this);
}

bool CBrevnikFindResultDialog::Ask(const std::wstring& text) {
  return qorm::mfc::AskYesNo(text, this) == qorm::mfc::IDYES;
}

// `password` is written only if the input is accepted, which DoModal reports as 1. The typed text
// in the input dialog is overwritten afterwards, so the copy has to come first.
bool CBrevnikFindResultDialog::AskPassword(const ConnectionSettings& settings,
                                           std::wstring& password) {
  qorm::mfc::CxInputDialog input(this, std::wstring(kWaitTitle),
                                 L"Brevnikサーバー " + qorm::string::Utf8ToWide(settings.server) +
                                     L" のユーザー " + qorm::string::Utf8ToWide(settings.user) +
                                     L" のパスワードを入力して下さい");
  input.masked = true;
  input.allow_empty_input = false;
  input.always_center_on_owner = true;
  const bool typed = input.DoModal() == 1;
  if (typed) password = input.value;
  std::fill(input.value.begin(), input.value.end(), L'\0');
  return typed;
}

void CBrevnikFindResultDialog::RowsCleared() {
  list_->DeleteAllItems();
  UpdateCount();
}

// Expects the new records to be in the search already, since the texts are read from there.
// Indices are absolute: first 50 and count 25 add rows for records 50 to 74. Scrolling to each new
// row keeps the latest one in view.
void CBrevnikFindResultDialog::RowsAppended(std::size_t first, std::size_t count) {
  for (std::size_t i = first; i < first + count; ++i) {
    const auto data = static_cast<std::intptr_t>(i);
    const int row =
        list_->AddItem(ResultCellText(search_.records()[i], list_->ColumnIdAt(0)), -1, data);
    list_->EnsureVisible(row);
  }
  list_->Refresh();
  UpdateCount();
}

}  // namespace Corvelle
