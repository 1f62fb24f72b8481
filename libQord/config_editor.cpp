/*
 * Shows a modal editor for named settings: the widgets live here, while the rows and the rules
 * about them belong to model_. The caller adds rows and texts, runs DoModal, and then reads values
 * back with GetProperty or GetChangedProperty. The list shows a filtered copy of the model, and
 * every item carries its model row index as item data. An edit goes from the menu or an activated
 * item through ChangeSelected into the model and back to that one item, while a new find text
 * rebuilds the whole list.
 */
#include "libQord/config_editor.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <memory>

#include "libQord/icons.h"
#include "libQord/input_dialog.h"
#include "libQord/input_value.h"
#include "libQorm/mfc/app/win_app.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/platform/screen_scale.h"

namespace qord {
namespace {

constexpr unsigned kTemplateId = 1022;
constexpr wchar_t kDefaultTitle[] = L"設定エディタ";
constexpr wchar_t kDefaultContent[] =
    L"詳細な設定項目を変更することができます。\n設定内容の変更は慎重に行って下さい。";
constexpr wchar_t kCautionText[] =
    L"アプリケーションの動作に関する詳細な設定を変更することができます。\n"
    L"設定内容の変更は慎重に行って下さい。";
constexpr wchar_t kDiscardQuestion[] = L"変更された内容を破棄しますか？";

// The list's columns: heading and the sample text it is sized to.
struct ColumnSpec {
  const wchar_t* heading;
  const wchar_t* sample;
};
// The order fixes the column numbers below: Build adds the columns in turn, and SetList and
// UpdateList write cells by those numbers. Moving an entry means changing its constant too.
constexpr ColumnSpec kColumns[] = {
    {L"設定名", L"XXXXX.XXXXX.XXXXX.XXXXX.XXXXX"},
    {L"値", L"XXXXX"},
    {L"既定値", L"XXXXX"},
    {L"説明", L""},
};
constexpr int kNameColumn = 0;
constexpr int kValueColumn = 1;
constexpr int kDefaultColumn = 2;
constexpr int kDescriptionColumn = 3;

// A std::wstring or std::wstring_view must not be made from a null pointer, so null becomes an
// empty text. For the title and the content, DoModal then takes empty as a request for the default
// text.
const wchar_t* TextOf(const wchar_t* text) {
  return text != nullptr ? text : L"";
}

}  // namespace

CConfigEditor::CConfigEditor(wxWindow* parent) : CxDLLDialog(kTemplateId, parent) {
  SetInitialSize(qorm::mfc::ScaleX(800), qorm::mfc::ScaleY(600));
  SetCenterOnStart(true);
}

CConfigEditor::~CConfigEditor() = default;

void CConfigEditor::SetWindowTitle(const wchar_t* title) {
  title_ = TextOf(title);
}

void CConfigEditor::SetContentText(const wchar_t* text) {
  content_ = TextOf(text);
}

void CConfigEditor::EnableCautionMessage(int enable) {
  caution_ = enable != 0;
}

// Rows go into the model only. A row added while the list is filled appears at the next SetList,
// not at once.
void CConfigEditor::AddSeparator(const wchar_t* title) {
  model_.AddSeparator(TextOf(title));
}

void CConfigEditor::AddProperty(const wchar_t* name, const wchar_t* value,
                                const wchar_t* default_value, const wchar_t* description) {
  model_.AddProperty(TextOf(name), TextOf(value), TextOf(default_value), TextOf(description));
}

void CConfigEditor::AddProperty(const wchar_t* name, int value, int default_value,
                                const wchar_t* description) {
  model_.AddProperty(TextOf(name), value, default_value, TextOf(description));
}

void CConfigEditor::AddProperty(const wchar_t* name, std::uint32_t value,
                                std::uint32_t default_value, const wchar_t* description) {
  model_.AddProperty(TextOf(name), value, default_value, TextOf(description));
}

void CConfigEditor::AddProperty(const wchar_t* name, double value, double default_value,
                                const wchar_t* description) {
  model_.AddProperty(TextOf(name), value, default_value, TextOf(description));
}

// Reads the model as it stands, whichever button closed the dialog. Cancel does not put values
// back, so the result of DoModal tells whether the edits were accepted.
void CConfigEditor::GetProperty(qorm::util::PropertyTree& tree) const {
  model_.GetProperty(tree);
}

void CConfigEditor::GetChangedProperty(qorm::util::PropertyTree& tree) const {
  model_.GetChangedProperty(tree);
}

// Runs once per dialog, after the window exists, because the controls are its children. Texts that
// may differ between runs are set in DoModal instead.
void CConfigEditor::Build() {
  const int gap = qorm::mfc::ScaleX(7);
  auto* find_label = new wxStaticText(this, wxID_ANY, L"検索(&F): ");
  find_edit_ = new qorm::mfc::CxEdit(this, kFindItem);
  auto* clear = new qorm::mfc::CxButton(this, kClearItem, L"クリア");
  // Single selection is what lets SelectedRow ask for just one index.
  list_ = new qorm::mfc::CxListCtrl(this, kListItem, wxDefaultPosition, wxDefaultSize,
                                    wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | wxBORDER_THEME);
  auto* icon = new wxStaticBitmap(this, wxID_ANY,
                                  LibraryIcon(kIconInformation, qorm::mfc::ScaleX(32)));
  content_label_ = new wxStaticText(this, kContentItem, wxString());
  auto* ok = new qorm::mfc::CxButton(this, wxID_OK, "OK");
  auto* cancel = new qorm::mfc::CxButton(this, wxID_CANCEL, L"キャンセル");

  auto menu = std::make_unique<wxMenu>();
  menu->Append(kModifyCommand, L"値を変更...");
  menu->AppendSeparator();
  menu->Append(kRestoreCommand, L"変更前の値に戻す");
  menu->Append(kInitCommand, L"既定値に戻す");
  // The menu is handed over to the list; `menu` is empty afterwards.
  list_->SetContextMenu(std::move(menu));
  for (const ColumnSpec& column : kColumns) list_->AddColumnFitText(column.heading, column.sample);

  auto* find_row = new wxBoxSizer(wxHORIZONTAL);
  find_row->Add(find_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap / 2);
  find_row->Add(find_edit_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  find_row->Add(clear, 0, wxALIGN_CENTER_VERTICAL);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(icon, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  bottom->Add(content_label_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  bottom->Add(ok, 0, wxALIGN_BOTTOM | wxRIGHT, gap);
  bottom->Add(cancel, 0, wxALIGN_BOTTOM);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(find_row, 0, wxEXPAND | wxALL, gap);
  column->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);
  column->Add(bottom, 0, wxEXPAND | wxALL, gap);
  SetSizer(column);
  ok->SetDefault();

  find_edit_->Bind(wxEVT_TEXT, &CConfigEditor::OnEnChangeFindString, this);
  Bind(wxEVT_BUTTON, &CConfigEditor::OnBnClickedClearFindString, this, kClearItem);
  // Activation covers Enter on an item as well as a double click.
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &CConfigEditor::OnNMDblclkList, this, kListItem);
  // These events ask for the state of each command, so the menu follows the selected row without
  // being updated by hand.
  Bind(wxEVT_UPDATE_UI, &CConfigEditor::OnUpdatePopupMenu, this, kModifyCommand);
  Bind(wxEVT_UPDATE_UI, &CConfigEditor::OnUpdatePopupMenu, this, kRestoreCommand);
  Bind(wxEVT_UPDATE_UI, &CConfigEditor::OnUpdatePopupMenu, this, kInitCommand);
  Bind(wxEVT_MENU, &CConfigEditor::OnPopupMenuModify, this, kModifyCommand);
  Bind(wxEVT_MENU, &CConfigEditor::OnPopupMenuRestore, this, kRestoreCommand);
  Bind(wxEVT_MENU, &CConfigEditor::OnPopupMenuInit, this, kInitCommand);
  Bind(wxEVT_CHAR_HOOK, &CConfigEditor::OnCharHook, this);
}

std::intptr_t CConfigEditor::DoModal() {
  // Must be read before CreateOnce: afterwards the handle exists on a first run too, and Build
  // would be skipped.
  const bool first = GetHandle() == nullptr;
  if (!CreateOnce(title_.empty() ? kDefaultTitle : title_.c_str(),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)) {
    return -1;
  }
  if (first) Build();
  // SetLabelText shows an '&' in the caller's text as it is, where SetLabel would take it for a
  // mnemonic.
  content_label_->SetLabelText(content_.empty() ? kDefaultContent : content_.c_str());
  // A dialog shown again does not get the one-shot start again: fill the list now.
  if (!first) SetList();
  // Deferred until pending events are handled, so the focus is set once the modal loop is running.
  CallAfter([this] {
    if (find_edit_ != nullptr) find_edit_->SetFocus();
  });
  return RunModal();
}

// The list is filled before the caution box, which waits for an answer, so the rows are already in
// place behind it.
void CConfigEditor::OnInitDialogEx() {
  SetList();
  if (caution_) qorm::mfc::AppMessageBox(kCautionText, qorm::mfc::MB_ICONWARNING);
}

// Rebuilds all items, which drops the selection. The colours are worked out again here and kept in
// colors_ for UpdateList, so a skin change takes effect at the next refill.
void CConfigEditor::SetList() {
  if (list_ == nullptr) return;
  colors_ = ConfigEditorColorsFor(GetSkinSource().UseDarkSkin(IsSkinned()));
  wxBusyCursor wait;
  {
    // The inner block ends the redraw lock before Refresh and Update below; inside the lock they
    // could not paint the new rows.
    wxWindowUpdateLocker no_redraw(list_);
    list_->ClearSelection();
    list_->DeleteAllItems();
    // Colours belong to list positions, and after filtering the same position may show another
    // row.
    list_->ClearCellColors();
    const auto& rows = model_.rows();
    // Item and row numbers drift apart under a filter. With separator 0 and settings 1 and 2, a
    // find text that matches only setting 2 gives items 0 and 1 for rows 0 and 2, so item 1 stores
    // 2.
    for (const int i : model_.VisibleRows(find_)) {
      const PROPERTY& row = rows[static_cast<std::size_t>(i)];
      const int n = list_->InsertItem(list_->GetItemCount(), row.name);
      list_->SetItemData(n, i);
      // A separator has only a name, so all four cells get the background and the value cells stay
      // blank.
      if (!row.IsSetting()) {
        for (const int column : {kNameColumn, kValueColumn, kDefaultColumn, kDescriptionColumn}) {
          list_->SetCellBkColor(n, column, colors_.separator_background);
        }
        continue;
      }
      list_->SetItemText(n, kValueColumn, row.value);
      list_->SetItemText(n, kDefaultColumn, row.default_value);
      list_->SetItemText(n, kDescriptionColumn, row.description);
      if (const auto color = ConfigEditorModel::ValueColor(row, colors_)) {
        list_->SetCellTextColor(n, kValueColumn, *color);
      }
    }
    list_->AutoSizeColumn(-1);
  }
  list_->Refresh();
  list_->Update();
}

// `n` is a list position, not a model row. The name is not rewritten, since no command changes it.
// The item also stays when its new value no longer matches the find text; the next refill decides
// that.
void CConfigEditor::UpdateList(int n, const PROPERTY& row) {
  if (list_ == nullptr || !row.IsSetting()) return;
  list_->SetItemText(n, kValueColumn, row.value);
  list_->SetItemText(n, kDefaultColumn, row.default_value);
  list_->SetItemText(n, kDescriptionColumn, row.description);
  // The old colour has to go first, because ValueColor may return none. A value changed from 5 to
  // 7 and restored to 5, with default 5, would otherwise keep the changed colour.
  list_->ClearCellTextColors(n);
  if (const auto color = ConfigEditorModel::ValueColor(row, colors_)) {
    list_->SetCellTextColor(n, kValueColumn, *color);
  }
  list_->AutoSizeColumn(-1);
}

// Translates the list position into a model row through the item data; the result must not be used
// as a list position.
int CConfigEditor::SelectedRow() const {
  if (list_ == nullptr) return -1;
  const int n = list_->GetSelectedIndex();
  return n < 0 ? -1 : static_cast<int>(list_->GetItemData(n));
}

// `change` receives the model row, or -1 without a selection, and returns whether it set a value.
// It must return false for -1, because the lines after the check use the row as an index.
template <class Change>
void CConfigEditor::ChangeSelected(Change change) {
  const int row = SelectedRow();
  if (!change(row)) return;
  UpdateList(list_->GetSelectedIndex(), model_.rows()[static_cast<std::size_t>(row)]);
}

void CConfigEditor::Modify() {
  ChangeSelected([this](int row) {
    // No request comes back for a separator or a missing selection, so activating a separator
    // opens nothing.
    const auto request = model_.ModifyRequest(row);
    if (!request) return false;
    CInputDialog input(this);
    input.SetWindowTitle(request->title.c_str());
    input.SetContentText(request->content.c_str());
    input.SetLabelText(request->label.c_str());
    input.SetText(request->value.c_str());
    if (input.DoModal() != qorm::mfc::IDOK) return false;
    // The text is stored as typed, without any check of its format.
    return model_.SetValue(row, input.GetText());
  });
}

void CConfigEditor::OnEnChangeFindString(wxCommandEvent& /*event*/) {
  const std::wstring text = find_edit_->GetValue().ToStdWstring();
  // Skips the rebuild when the text did not really change, which also keeps the selection.
  if (text == find_) return;
  find_ = text;
  SetList();
}

void CConfigEditor::OnBnClickedClearFindString(wxCommandEvent& /*event*/) {
  // SetValue sends a text event, and that event refills the list through OnEnChangeFindString.
  // ChangeValue sends none and would leave the old filter in force.
  find_edit_->SetValue(wxString());
  find_edit_->SetFocus();
}

void CConfigEditor::OnNMDblclkList(wxListEvent& /*event*/) {
  Modify();
}

void CConfigEditor::OnUpdatePopupMenu(wxUpdateUIEvent& event) {
  // Without a selection the row is -1, which the model refuses for all three commands.
  const int row = SelectedRow();
  switch (event.GetId()) {
    case kModifyCommand:
      event.Enable(model_.CanModify(row));
      break;
    case kRestoreCommand:
      event.Enable(model_.CanRestore(row));
      break;
    case kInitCommand:
      event.Enable(model_.CanInit(row));
      break;
    default:
      event.Skip();
  }
}

void CConfigEditor::OnPopupMenuModify(wxCommandEvent& /*event*/) {
  Modify();
}

void CConfigEditor::OnPopupMenuRestore(wxCommandEvent& /*event*/) {
  ChangeSelected([this](int row) { return model_.Restore(row); });
}

void CConfigEditor::OnPopupMenuInit(wxCommandEvent& /*event*/) {
  ChangeSelected([this](int row) { return model_.Init(row); });
}

// The hook sees keys before the focused control does, so Alt+F works from the list too. Other keys
// must be skipped or they would never reach their control.
void CConfigEditor::OnCharHook(wxKeyEvent& event) {
  // Alt+F empties the find box and puts the focus there.
  if (event.AltDown() && (event.GetKeyCode() == 'F' || event.GetKeyCode() == 'f')) {
    find_edit_->SetValue(wxString());
    find_edit_->SetFocus();
    return;
  }
  event.Skip();
}

void CConfigEditor::OnOK() {
  // An unchanged editor reports Cancel.
  if (model_.OkResult() == qorm::mfc::IDOK) {
    CxDLLDialog::OnOK();
  } else {
    CxDLLDialog::OnCancel();
  }
}

void CConfigEditor::OnCancel() {
  // Asks only while some value differs from its initial one, so an edit that was undone closes
  // without a question. No is the default button, so a hasty Enter keeps the editor open.
  if (IsModify() &&
      qorm::mfc::AppMessageBox(kDiscardQuestion, qorm::mfc::MB_YESNO | qorm::mfc::MB_ICONWARNING |
                                                     qorm::mfc::MB_DEFBUTTON2) != qorm::mfc::IDYES) {
    return;
  }
  CxDLLDialog::OnCancel();
}

}  // namespace qord
