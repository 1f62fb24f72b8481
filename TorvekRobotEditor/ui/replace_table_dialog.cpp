/*
 * Builds the dialog in its constructor and then works on m_edit, which holds the rows being
 * edited. Input travels from the controls through ReadForm and BuildActionRow into m_edit, and
 * selecting a row sends it back through WriteForm. The list control takes its cell texts from
 * m_edit by a callback, so a step that changes the rows ends in FillList. Presets live in
 * m_presetFile and are written out by SaveActionPresets. Steps that would drop the rows ask
 * DiscardChecked first, and only OnOK hands the rows over to CurrentActionList.
 */
#include "TorvekRobotEditor/ui/replace_table_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <optional>

#include "TorvekRobotEditor/core/action_list_file.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/dialogs/input_dialog.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/select_file_dialog.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/string/number.h"

namespace robot_editor {
namespace {

constexpr int kListColorScheme = 103;
// Also the key under which the list's column layout is loaded and saved.
constexpr unsigned kTemplateId = 327;
constexpr wchar_t kListFilter[] = L"アクションリスト(*.lst)|*.lst||";
constexpr wchar_t kDiscardQuestion[] =
    L"アクションリストの内容が変更されています。\nこの変更を破棄しますか？";

// Appends one entry for each value from `first` to `last`, both included. With `first` at 0 the
// selection index equals the value, and ReadForm and WriteForm rely on that.
wxChoice* MakeChoice(wxWindow* parent, int id, int first, int last, std::wstring (*text)(int)) {
  auto* choice = new wxChoice(parent, id);
  for (int i = first; i <= last; ++i) choice->Append(text(i));
  choice->SetSelection(0);
  return choice;
}

// The number typed into the input box with `prompt`; nothing when it was cancelled.
std::optional<int> AskNumber(wxWindow* owner, const std::wstring& prompt) {
  qorm::mfc::CxInputDialog box(owner, std::nullopt, prompt);
  if (box.DoModal() != 1) return std::nullopt;
  // The number goes on without a range check here, so m_edit receives whatever position was typed.
  return qorm::string::TextToInt(std::wstring_view(box.value));
}

}  // namespace

// Create comes before the controls because they take this dialog as their parent. The fill calls
// stand near the end because they need m_list and m_presets to exist.
CReplaceTableDialog::CReplaceTableDialog(wxWindow* parent)
    : baseDialog(kTemplateId, parent), m_edit(CurrentActionList()) {
  m_presetFile.Load(ActionPresetPath());
  Create(L"一括置換");
  auto* column = new wxBoxSizer(wxVERTICAL);

  // The form.
  auto* form = new wxFlexGridSizer(2, 4, 8);
  // Column 0 holds the labels and keeps its width; the input fields in column 1 take up the extra
  // space.
  form->AddGrowableCol(1);
  m_find = new wxTextCtrl(this, IDC_TABLE_FIND, L"", wxDefaultPosition, wxSize(360, -1));
  form->Add(new wxStaticText(this, wxID_ANY, L"検索文字列:"), 0, wxALIGN_CENTER_VERTICAL);
  form->Add(m_find, 1, wxEXPAND);
  m_condition = MakeChoice(this, IDC_TABLE_CONDITION, 0, kConditionCount - 1, ConditionText);
  form->Add(new wxStaticText(this, wxID_ANY, L"検索条件:"), 0, wxALIGN_CENTER_VERTICAL);
  form->Add(m_condition, 0);
  for (int slot = 0; slot < kActionSlotCount; ++slot) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The last kind is kActionKindCount itself, not one less as with the conditions, so this
    // choice has kActionKindCount + 1 entries.
    wxChoice* kind = MakeChoice(this, kTableKindIds[slot], 0, kActionKindCount, ActionKindText);
    auto* text = new wxTextCtrl(this, kTableTextIds[slot], L"");
    // Picking a kind moves the focus to the text that belongs to it. The lambda holds the pointer
    // by value, since `text` is a local of this loop pass.
    kind->Bind(wxEVT_CHOICE, [text](wxCommandEvent&) { text->SetFocus(); });
    m_kinds[slot] = kind;
    m_texts[slot] = text;
    row->Add(kind, 0, wxRIGHT, 4);
    row->Add(text, 1, wxEXPAND);
    form->Add(new wxStaticText(this, wxID_ANY, wxString::Format(L"アクション%d:", slot + 1)), 0,
              wxALIGN_CENTER_VERTICAL);
    form->Add(row, 1, wxEXPAND);
  }
  m_comment = new wxTextCtrl(this, IDC_TABLE_COMMENT, L"");
  form->Add(new wxStaticText(this, wxID_ANY, L"コメント:"), 0, wxALIGN_CENTER_VERTICAL);
  form->Add(m_comment, 1, wxEXPAND);
  column->Add(form, 0, wxALL | wxEXPAND, 8);

  auto* options = new wxBoxSizer(wxHORIZONTAL);
  m_matchCase = new wxCheckBox(this, IDC_TABLE_MATCH_CASE, L"大文字と小文字を区別");
  m_wholeWord = new wxCheckBox(this, IDC_TABLE_WHOLE_WORD, L"単語単位で検索");
  m_regex = new wxCheckBox(this, IDC_TABLE_REGEX, L"正規表現");
  // The whole-word box cannot be used while the regex box is ticked. Disabling it leaves its tick
  // as it was, and ReadForm still reads that tick.
  m_regex->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    m_wholeWord->Enable(!m_regex->GetValue());
    event.Skip();
  });
  for (wxCheckBox* box : {m_matchCase, m_wholeWord, m_regex}) options->Add(box, 0, wxRIGHT, 12);
  column->Add(options, 0, wxLEFT | wxRIGHT, 8);

  auto* addRow = new wxBoxSizer(wxHORIZONTAL);
  auto* add = new wxButton(this, IDC_TABLE_ADD, L"アクションリストに追加(&A)");
  add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
  auto* addMenu = new wxButton(this, IDC_TABLE_ADD_MENU, L"▼", wxDefaultPosition,
                               wxSize(28, -1), wxBU_EXACTFIT);
  addMenu->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowAddMenu(); });
  auto* clear = new wxButton(this, IDC_TABLE_CLEAR, L"クリア");
  // The selection is dropped along with the form, so that the next add makes a new row without
  // asking whether to replace the selected one.
  clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    ClearForm();
    m_list->ClearSelection();
    m_find->SetFocus();
  });
  addRow->Add(add, 0);
  addRow->Add(addMenu, 0, wxRIGHT, 12);
  addRow->Add(clear, 0);
  column->Add(addRow, 0, wxALL, 8);

  // The presets and the list.
  auto* presetRow = new wxBoxSizer(wxHORIZONTAL);
  presetRow->Add(new wxStaticText(this, wxID_ANY, L"プリセット:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  // The entries are sorted, so an index here need not match the order of the names in the preset
  // file. Presets are therefore looked up by name.
  m_presets = new wxChoice(this, IDC_TABLE_PRESET, wxDefaultPosition, wxSize(200, -1), 0,
                           nullptr, wxCB_SORT);
  m_presets->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPresetChanged(); });
  presetRow->Add(m_presets, 0, wxRIGHT, 4);
  const struct {
    int id;
    const wchar_t* label;
    void (CReplaceTableDialog::*step)();
  } presetButtons[] = {{IDC_TABLE_NEW, L"新規", &CReplaceTableDialog::OnNew},
                       {IDC_TABLE_SAVE, L"保存...", &CReplaceTableDialog::OnSavePreset},
                       {IDC_TABLE_DELETE, L"削除", &CReplaceTableDialog::OnDeletePreset},
                       {IDC_TABLE_EXPORT, L"エクスポート...", &CReplaceTableDialog::OnExport},
                       {IDC_TABLE_IMPORT, L"インポート...", &CReplaceTableDialog::OnImport}};
  for (const auto& entry : presetButtons) {
    auto* button = new wxButton(this, entry.id, entry.label);
    // The member pointer is copied for the lambda, because the table is a local array that is gone
    // when the button is pressed.
    const auto step = entry.step;
    button->Bind(wxEVT_BUTTON, [this, step](wxCommandEvent&) { (this->*step)(); });
    presetRow->Add(button, 0, wxRIGHT, 4);
  }
  column->Add(presetRow, 0, wxLEFT | wxRIGHT, 8);

  m_list = new qorm::mfc::CxListCtrl(this, IDC_TABLE_LIST, wxDefaultPosition, wxSize(760, 220),
                                     wxLC_SINGLE_SEL);
  m_list->SetColorScheme(kListColorScheme);
  m_list->EnableFullRowSelect();
  for (const std::wstring& title : ActionListColumnTitles()) {
    m_list->AddColumn(title, wxLIST_FORMAT_LEFT, 80);
  }
  m_list->SetEmptyText(kActionListEmptyText);
  // The callback works out the texts from m_edit on demand, so no copy of them has to be kept in
  // step. A row number beyond the current rows gives an empty text instead of reading past the
  // end.
  m_list->SetTextCallback([this](int row, std::intptr_t, int cell) {
    const auto& rows = m_edit.Rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) return std::wstring();
    return ActionListCells(rows[static_cast<std::size_t>(row)], row)[static_cast<std::size_t>(cell)];
  });
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    const int row = static_cast<int>(event.GetIndex());
    if (row >= 0 && row < static_cast<int>(m_edit.Rows().size())) {
      WriteForm(FormOfRow(m_edit.Rows()[static_cast<std::size_t>(row)]));
    }
  });
  // The chosen command comes back to the dialog as a wxEVT_MENU event and is handled by the
  // bindings below. The shortcuts in the labels are plain text; the keys themselves are handled in
  // OnCharHook and in the list's key handler.
  m_list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) {
    if (SelectedRow() < 0) return;
    wxMenu menu;
    menu.Append(ID_TABLE_ROW_UP, L"順位を上げる (Ctrl+Up)");
    menu.Append(ID_TABLE_ROW_DOWN, L"順位を下げる (Ctrl+Down)");
    menu.Append(ID_TABLE_ROW_TOP, L"順位を最上位に移動");
    menu.Append(ID_TABLE_ROW_BOTTOM, L"順位を最下位に移動");
    menu.Append(ID_TABLE_ROW_MOVE_TO, L"順位を指定位置に移動 (Ctrl+G) ...");
    menu.AppendSeparator();
    menu.Append(ID_TABLE_ROW_DELETE, L"削除 (Delete)");
    PopupMenu(&menu);
  });
  for (int command : {ID_TABLE_ROW_UP, ID_TABLE_ROW_DOWN, ID_TABLE_ROW_TOP, ID_TABLE_ROW_BOTTOM,
                      ID_TABLE_ROW_MOVE_TO}) {
    Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { OnMove(command); }, command);
  }
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteRow(); }, ID_TABLE_ROW_DELETE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAddWithMode(AddMode::kTop); }, ID_TABLE_ADD_TOP);
  // With no rows there is no position to choose, so the row is simply appended and no number is
  // asked for.
  Bind(wxEVT_MENU,
       [this](wxCommandEvent&) {
         OnAddWithMode(m_edit.Rows().empty() ? AddMode::kAppend : AddMode::kAtPosition);
       },
       ID_TABLE_ADD_AT);
  // Delete is handled on the list alone and not in OnCharHook, because in the text fields the same
  // key has to erase characters.
  m_list->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_DELETE && !event.HasAnyModifiers()) {
      OnDeleteRow();
      return;
    }
    event.Skip();
  });
  column->Add(m_list, 1, wxALL | wxEXPAND, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, L"次へ >"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(column);
  Bind(wxEVT_CHAR_HOOK, &CReplaceTableDialog::OnCharHook, this);

  m_list->LoadColumnLayout(kTemplateId);
  FillList(-1);
  FillPresets({});
  OnInitDialog();
  m_find->SetFocus();
}

// This body runs before the base classes destroy the child windows, so m_list still exists here.
CReplaceTableDialog::~CReplaceTableDialog() { m_list->SaveColumnLayout(kTemplateId); }

// The dialog gets wxEVT_CHAR_HOOK before the focused control gets the key. Returning without Skip
// uses the key up, so Enter does not also press the default button.
void CReplaceTableDialog::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    // Enter anywhere adds the row, unless a button has the focus.
    wxWindow* focus = FindFocus();
    // With no focused window the cast gives null as well, so Enter then adds the row too.
    if (dynamic_cast<wxButton*>(focus) == nullptr) {
      OnAdd();
      return;
    }
  }
  // Ctrl+Up, Ctrl+Down and Ctrl+G work wherever the focus is. Any other key leaves `command` at 0
  // and is passed on, as are combinations that include Alt.
  if (event.ControlDown() && !event.AltDown()) {
    const int command = key == WXK_UP     ? ID_TABLE_ROW_UP
                        : key == WXK_DOWN ? ID_TABLE_ROW_DOWN
                        : key == 'G'      ? ID_TABLE_ROW_MOVE_TO
                                          : 0;
    if (command != 0) {
      OnMove(command);
      return;
    }
  }
  event.Skip();
}

ActionForm CReplaceTableDialog::ReadForm() const {
  ActionForm form;
  form.findText = m_find->GetValue().ToStdWstring();
  form.condition = m_condition->GetSelection();
  for (int slot = 0; slot < kActionSlotCount; ++slot) {
    form.kinds[slot] = m_kinds[slot]->GetSelection();
    form.texts[slot] = m_texts[slot]->GetValue().ToStdWstring();
  }
  form.comment = m_comment->GetValue().ToStdWstring();
  form.matchCase = m_matchCase->GetValue();
  form.wholeWord = m_wholeWord->GetValue();
  form.regex = m_regex->GetValue();
  return form;
}

// ChangeValue, SetSelection and SetValue raise no change events, so filling the form does not set
// off the handlers of its controls.
void CReplaceTableDialog::WriteForm(const ActionForm& form) {
  m_find->ChangeValue(form.findText);
  // Values outside the choice fall back to entry 0. A condition equal to kConditionCount is
  // already outside, whereas a kind equal to kActionKindCount below is still valid.
  m_condition->SetSelection(form.condition >= 0 && form.condition < kConditionCount ? form.condition : 0);
  for (int slot = 0; slot < kActionSlotCount; ++slot) {
    const int kind = form.kinds[slot];
    m_kinds[slot]->SetSelection(kind >= 0 && kind <= kActionKindCount ? kind : 0);
    m_texts[slot]->ChangeValue(form.texts[slot]);
  }
  m_comment->ChangeValue(form.comment);
  m_matchCase->SetValue(form.matchCase);
  m_wholeWord->SetValue(form.wholeWord);
  m_regex->SetValue(form.regex);
  // The regex handler does not run for a value set by code, so its effect on the whole-word box is
  // repeated here.
  m_wholeWord->Enable(!form.regex);
}

// Writes a default-built form. The list selection stays as it is, so callers that want it gone
// clear it themselves.
void CReplaceTableDialog::ClearForm() {
  WriteForm(ActionForm());
}

int CReplaceTableDialog::SelectedRow() const { return m_list->GetSelectedIndex(); }

// Brings the list into line with m_edit and selects row `select`; a negative number selects
// nothing. The count is set first so that a newly added row exists before it is selected. Refresh
// is needed because a replaced or moved row changes texts while the count stays the same.
void CReplaceTableDialog::FillList(int select) {
  m_list->SetItemCountEx(static_cast<int>(m_edit.Rows().size()));
  for (int column = 0; column < kActionListColumnCount; ++column) m_list->AutoSizeColumn(column);
  m_list->Refresh();
  if (select >= 0) {
    m_list->SelectItem(select);
  } else {
    m_list->ClearSelection();
  }
}

// Rebuilds the choice from the sections of m_presetFile. An empty `select` leaves no preset
// chosen, and a name is matched with its case. No choice event follows, so the rows in m_edit are
// not reloaded and m_presetShown has to be set here.
void CReplaceTableDialog::FillPresets(const std::wstring& select) {
  std::vector<std::wstring> names;
  m_presetFile.GetSectionNames(names);
  m_presets->Clear();
  for (const std::wstring& name : names) m_presets->Append(name);
  m_presets->SetSelection(select.empty() ? wxNOT_FOUND : m_presets->FindString(select, true));
  m_presetShown = m_presets->GetSelection();
}

std::wstring CReplaceTableDialog::SelectedPreset() const {
  const int index = m_presets->GetSelection();
  return index == wxNOT_FOUND ? std::wstring() : m_presets->GetString(index).ToStdWstring();
}

// True means the caller may go on and drop the rows. Only Yes counts as consent, and No is the
// preset answer.
bool CReplaceTableDialog::DiscardChecked() {
  if (!m_edit.NeedsDiscardQuestion()) return true;
  return qorm::mfc::AskYesNoCaution(kDiscardQuestion, this, qorm::mfc::IDNO) == qorm::mfc::IDYES;
}

void CReplaceTableDialog::ShowAddMenu() {
  wxMenu menu;
  menu.Append(ID_TABLE_ADD_TOP, L"最上位に追加");
  menu.Append(ID_TABLE_ADD_AT, L"指定位置に追加...");
  // The menu opens under the left edge of the main add button, not of the arrow. The button is a
  // direct child of the dialog, so its position is already in the coordinates PopupMenu expects.
  wxWindow* button = FindWindow(IDC_TABLE_ADD);
  PopupMenu(&menu, button->GetPosition() + wxPoint(0, button->GetSize().y));
}

// The mode holds for one OnAdd call. It is put back also after a refused or cancelled add, so the
// add button and Enter append again.
void CReplaceTableDialog::OnAddWithMode(AddMode mode) {
  m_addMode = mode;
  OnAdd();
  m_addMode = AddMode::kAppend;
}

// Checks the form before anything else, so a refused form changes neither the list nor the fields,
// and the user can correct it.
void CReplaceTableDialog::OnAdd() {
  ActionRow row;
  const FormProblem problem = BuildActionRow(ReadForm(), row);
  if (problem == FormProblem::kNoFindText) {
    qorm::mfc::ShowWarningMessage(FormProblemMessage(problem), this);
    m_find->SetFocus();
    return;
  }
  if (problem != FormProblem::kNone) {
    qorm::mfc::ShowError(FormProblemMessage(problem), this, kAddRefusedCaption);
    return;
  }
  // With row 2 selected, Yes replaces row 2 and `index` stays 2, so the adding part is skipped
  // whatever m_addMode says. No sets `index` to -1, and the row is added as if nothing were
  // selected. Any other answer leaves everything as it was.
  int index = SelectedRow();
  if (index >= 0) {
    const int answer = qorm::mfc::ShowMessageTaskDialog(
        this,
        L"選択されているアクションリストの項目を置き換えますか？\n\n[はい] 現在の選択項目を更新します\n[いいえ] アクションリストに新しく追加します",
        L"",
        qorm::mfc::TDCBF_YES_BUTTON | qorm::mfc::TDCBF_NO_BUTTON | qorm::mfc::TDCBF_CANCEL_BUTTON,
        qorm::mfc::IDYES, 0);
    if (answer != qorm::mfc::IDYES && answer != qorm::mfc::IDNO) return;
    if (answer == qorm::mfc::IDYES) {
      m_edit.Replace(index, std::move(row));
    } else {
      index = -1;
    }
  }
  if (index < 0) {
    int position = 0;
    if (m_addMode == AddMode::kAtPosition) {
      const std::optional<int> asked = AskNumber(this, L"追加する順位を入力してください");
      // Cancelling the number box ends the step before `row` is moved, with the form still filled
      // in.
      if (!asked) return;
      position = *asked;
    }
    index = m_edit.Add(std::move(row), m_addMode, position);
  }
  FillList(index);
  m_list->EnsureVisible(index);
  // Clearing comes after FillList, so the form ends up blank even if selecting the row has just
  // filled it.
  ClearForm();
  m_find->SetFocus();
}

// Serves the context menu and the Ctrl keys. Each move returns the row's new index, which becomes
// the selection, so repeated key presses carry the same row along. A negative index ends the step
// without a redraw.
void CReplaceTableDialog::OnMove(int command) {
  const int row = SelectedRow();
  if (row < 0 || m_edit.Rows().size() < 2) return;
  int moved = -1;
  switch (command) {
    case ID_TABLE_ROW_UP: moved = m_edit.MoveUp(row); break;
    case ID_TABLE_ROW_DOWN: moved = m_edit.MoveDown(row); break;
    case ID_TABLE_ROW_TOP: moved = m_edit.MoveTop(row); break;
    case ID_TABLE_ROW_BOTTOM: moved = m_edit.MoveBottom(row); break;
    case ID_TABLE_ROW_MOVE_TO: {
      const std::optional<int> asked = AskNumber(this, L"移動先の順位を入力してください");
      if (!asked) return;
      moved = m_edit.MoveTo(row, *asked);
      break;
    }
    default: return;
  }
  if (moved < 0) return;
  // The first row on view is noted before the list is refilled and is shown again afterwards. The
  // moved row comes last, so it is the one in view if both do not fit.
  const long top = m_list->GetTopItem();
  FillList(moved);
  m_list->EnsureVisible(std::max<long>(top, 0));
  m_list->EnsureVisible(moved);
}

void CReplaceTableDialog::OnDeleteRow() {
  const int row = SelectedRow();
  if (row < 0) return;
  if (qorm::mfc::AskYesNoCaution(L"このアクションを削除します。\nよろしいですか？", this,
                                 qorm::mfc::IDYES) != qorm::mfc::IDYES) {
    return;
  }
  // Delete returns the row to select next, and FillList takes a negative result as no selection.
  FillList(m_edit.Delete(row));
}

void CReplaceTableDialog::OnNew() {
  if (!DiscardChecked()) return;
  m_edit.Load({});
  m_presets->SetSelection(wxNOT_FOUND);
  // SetSelection raises no event, so m_presetShown has to be brought up to date by hand.
  m_presetShown = wxNOT_FOUND;
  ClearForm();
  FillList(-1);
}

// The choice already shows the new entry when this runs. If entry 2 was shown and 4 is picked,
// declining puts 2 back, while accepting stores 4 and loads its rows.
void CReplaceTableDialog::OnPresetChanged() {
  if (!DiscardChecked()) {
    m_presets->SetSelection(m_presetShown);
    return;
  }
  m_presetShown = m_presets->GetSelection();
  m_edit.Load(LoadActionListPreset(m_presetFile, SelectedPreset()));
  FillList(-1);
}

void CReplaceTableDialog::OnSavePreset() {
  if (m_edit.Rows().empty()) {
    qorm::mfc::ShowWarningMessage(
        L"アクションリストが空です。\nプリセット登録を行う前にアクションリストを作成して下さい。", this);
    m_find->SetFocus();
    return;
  }
  qorm::mfc::CxInputDialog box(this, std::wstring(L"プリセット名"), L"プリセット名を入力して下さい。");
  box.LoadBoxIcon();
  box.value = SelectedPreset();
  if (box.DoModal() != 1) return;
  // The name is cleaned before the search for an existing preset, so the comparison uses the same
  // name that is written as the section.
  const std::wstring name = CleanPresetName(box.value);
  if (name.empty()) return;
  std::vector<std::wstring> names;
  m_presetFile.GetSectionNames(names);
  if (std::find(names.begin(), names.end(), name) != names.end() &&
      qorm::mfc::AskYesNoCaution(L"その名前のプリセットはすでに存在しています。\n上書きしますか？", this,
                                 qorm::mfc::IDNO) != qorm::mfc::IDYES) {
    return;
  }
  // This puts the rows into m_presetFile under the name; the call after it writes the file out.
  WriteActionList(m_presetFile, name, m_edit.Rows());
  if (SaveActionPresets(m_presetFile, ActionPresetPath()) != 0) {
    qorm::mfc::ShowWarningMessage(L"ファイルの保存でエラーが発生しました。", this);
  }
  FillPresets(name);
  m_edit.SetSaved();
}

void CReplaceTableDialog::OnDeletePreset() {
  const std::wstring name = SelectedPreset();
  if (name.empty()) return;
  if (qorm::mfc::AskYesNoCaution(L"このプリセットを削除します。\nよろしいですか？", this,
                                 qorm::mfc::IDNO) != qorm::mfc::IDYES) {
    return;
  }
  m_presetFile.DeleteSection(name);
  if (SaveActionPresets(m_presetFile, ActionPresetPath()) != 0) {
    qorm::mfc::ShowWarningMessage(L"ファイルの保存でエラーが発生しました。", this);
  }
  // The rows in m_edit are left alone, so the actions of the deleted preset stay in the list with
  // no preset shown.
  FillPresets({});
}

// The preset's name is offered as the file name. SetSaved is not called here, since an export does
// not store the rows as a preset.
void CReplaceTableDialog::OnExport() {
  if (m_edit.Rows().empty()) {
    qorm::mfc::ShowWarningMessage(
        L"アクションリストが空です。\nエクスポートを行う前にアクションリストを作成して下さい。", this);
    return;
  }
  qorm::mfc::CxSelectFileDialog dialog(false, L"lst", SelectedPreset(), this);
  dialog.SetFilter(kListFilter);
  if (dialog.DoModal() != qorm::mfc::IDOK) return;
  if (ExportActionList(dialog.GetPathName().ToFsPath(), m_edit.Rows()) == 0) {
    qorm::mfc::ShowInformation(L"エクスポートが完了しました。", this);
  } else {
    qorm::mfc::ShowWarningMessage(
        L"ファイルの保存でエラーが発生しました。\nエクスポートに失敗しました。", this);
  }
}

void CReplaceTableDialog::OnImport() {
  if (!DiscardChecked()) return;
  qorm::mfc::CxSelectFileDialog dialog(true, L"lst", {}, this);
  dialog.SetFilter(kListFilter);
  if (dialog.DoModal() != qorm::mfc::IDOK) return;
  std::vector<ActionRow> rows = ImportActionList(dialog.GetPathName().ToFsPath());
  if (rows.empty()) {
    qorm::mfc::ShowWarningMessage(L"このファイルにはエクスポートされたアクションは含まれていません", this);
    return;
  }
  // The rows are taken over only once they have been read, so a cancelled file dialog or a file
  // without actions leaves the list and form untouched.
  m_edit.Import(std::move(rows));
  m_presets->SetSelection(wxNOT_FOUND);
  m_presetShown = wxNOT_FOUND;
  ClearForm();
  FillList(-1);
}

// An empty list keeps the dialog open, because the base OnOK is not reached. No discard question
// is needed, as the rows live on in the current action list.
void CReplaceTableDialog::OnOK() {
  if (m_edit.Rows().empty()) {
    qorm::mfc::ShowWarningMessage(
        L"アクションリストが空です。\nアクションを実行する前にアクションリストを作成して下さい。", this);
    m_find->SetFocus();
    return;
  }
  CurrentActionList() = m_edit.Rows();
  baseDialog::OnOK();
}

// CurrentActionList is not written on this path, and declining the question keeps the dialog open.
void CReplaceTableDialog::OnCancel() {
  if (!DiscardChecked()) return;
  baseDialog::OnCancel();
}

}  // namespace robot_editor
