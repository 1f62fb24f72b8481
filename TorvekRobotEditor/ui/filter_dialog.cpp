/*
 * Offers the built-in and plug-in filters in a list with check boxes and hands the ticked ones to
 * the caller as IDs. The constructor builds the controls and reads the remembered values, the
 * caller then sets the availability flags, and ShowModal applies them through PrepareList before
 * the dialog appears. Each row carries the ID of its filter as item data, and the ticks, the
 * presets and the remembered selection are all matched by this ID, not by row.
 */
#include "TorvekRobotEditor/ui/filter_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "TorvekRobotEditor/core/action_list_file.h"
#include "TorvekRobotEditor/core/filter_presets.h"
#include "TorvekRobotEditor/core/plugin_host.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/dialogs/input_dialog.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {

namespace {

constexpr int kListColorScheme = 103;

}  // namespace

CFilterDialog::CFilterDialog(wxWindow* parent) : baseDialog(kTemplateId, parent) {
  // The presets stay in this copy while the dialog lives; saving and deleting change the copy
  // first and then write it to the file.
  m_presetFile.Load(FilterPresetPath());
  Create(L"ロボットコードフィルター");
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* presetRow = new wxBoxSizer(wxHORIZONTAL);
  presetRow->Add(new wxStaticText(this, wxID_ANY, L"プリセット:"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  // wxCB_SORT orders the names itself, so a position here says nothing about the order of the
  // sections; the code therefore goes by name.
  m_presets = new wxChoice(this, IDC_FILTER_PRESET, wxDefaultPosition, wxSize(220, -1), 0,
                           nullptr, wxCB_SORT);
  m_presets->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPresetChanged(); });
  presetRow->Add(m_presets, 0, wxRIGHT, 4);
  auto* save = new wxButton(this, IDC_FILTER_SAVE, L"保存...");
  save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSavePreset(); });
  auto* remove = new wxButton(this, IDC_FILTER_DELETE, L"削除");
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeletePreset(); });
  presetRow->Add(save, 0, wxRIGHT, 4);
  presetRow->Add(remove, 0);
  column->Add(presetRow, 0, wxALL, 8);

  // Single selection concerns the highlighted row, which drives the description; several rows can
  // still be ticked.
  m_list = new qorm::mfc::CxListCtrl(this, IDC_FILTER_LIST, wxDefaultPosition, wxSize(460, 220),
                                     wxLC_SINGLE_SEL);
  m_list->SetColorScheme(kListColorScheme);
  m_list->EnableFullRowSelect();
  m_list->EnableCheckBoxes();
  m_list->AddColumn(L"フィルター名", wxLIST_FORMAT_LEFT, 320);
  m_list->AddColumn(L"対象機種", wxLIST_FORMAT_LEFT, 100);
  m_list->LoadColumnLayout(kTemplateId);
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    ShowDescription();
    event.Skip();
  });
  column->Add(m_list, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);

  m_label = new wxStaticText(this, IDC_FILTER_LABEL, L"", wxDefaultPosition, wxSize(460, 48));
  column->Add(m_label, 0, wxALL | wxEXPAND, 8);

  m_previewBox = new wxCheckBox(this, IDC_FILTER_PREVIEW, L"実行前に結果を確認");
  m_backupBox = new wxCheckBox(this, IDC_FILTER_BACKUP, L"元のファイルをバックアップ");
  column->Add(m_previewBox, 0, wxLEFT | wxRIGHT, 8);
  column->Add(m_backupBox, 0, wxALL, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, L"次へ >"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(column);

  // Read here and not in PrepareList, so a caller can replace these values between construction
  // and ShowModal.
  m_preview = ReadDialogInt(L"EnablePreview", 1) != 0;
  m_backup = ReadDialogInt(L"EnableBackup", 1) != 0;
  qorm::string::ParseIntList(m_ids, ReadDialogString(L"SelectFilterID"));
}

CFilterDialog::~CFilterDialog() {
  // An option that was unavailable has been forced off and must not be stored. With a remembered
  // EnableBackup of 1, filtering a document shows the box off, yet the stored 1 stays for the next
  // run over files. This runs after Cancel as well.
  if (m_previewAvailable) WriteDialogInt(L"EnablePreview", m_previewBox->GetValue() ? 1 : 0);
  if (m_backupAvailable) WriteDialogInt(L"EnableBackup", m_backupBox->GetValue() ? 1 : 0);
  m_list->SaveColumnLayout(kTemplateId);
}

void CFilterDialog::PrepareList() {
  if (!m_previewAvailable) m_preview = false;
  if (!m_backupAvailable) m_backup = false;
  m_previewBox->SetValue(m_preview);
  m_previewBox->Enable(m_previewAvailable);
  m_backupBox->SetValue(m_backup);
  m_backupBox->Enable(m_backupAvailable);
  // The entries come first, since the rows and their ticks are made from them.
  BuildEntries();
  FillList();
  // No preset is selected at the start, because the ticks come from m_ids and need not match one.
  FillPresets({});
  if (!IsPluginHostAvailable()) m_label->SetLabel(kPluginsUnavailableText);
}

int CFilterDialog::ShowModal() {
  PrepareList();
  OnInitDialog();
  const int result = baseDialog::ShowModal();
  // Copied back after Cancel too, so the caller has to look at the result before using the
  // options.
  m_preview = m_previewBox->GetValue();
  m_backup = m_backupBox->GetValue();
  return result;
}

// Starts over from the built-in filters, so a second PrepareList does not list entries twice. A
// plug-in that fails to load is reported, and those that did load are still added.
void CFilterDialog::BuildEntries() {
  m_entries = BuiltInFilters();
  std::vector<PluginLoadFailure> failures;
  const std::vector<FilterEntry> plugins = ListPluginFilters(failures);
  for (const PluginLoadFailure& failure : failures) {
    qorm::mfc::ShowCautionMessage(ScriptLoadFailedMessage(failure), this);
  }
  m_entries.insert(m_entries.end(), plugins.begin(), plugins.end());
}

// Rows are added in the order of m_entries, so row and entry index are equal. ShowDescription
// relies on this; sorting the rows would break it.
void CFilterDialog::FillList() {
  m_list->DeleteAllItems();
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const FilterEntry& entry = m_entries[i];
    const int row = m_list->AddItem(entry.name, -1, entry.id);
    m_list->SetItemText(row, 1, entry.robotType);
    // A remembered ID without an entry is passed over. With 3 and 900 remembered and no entry for
    // 900, only 3 is ticked, and confirming that as it is forgets 900.
    const bool ticked = std::find(m_ids.begin(), m_ids.end(), entry.id) != m_ids.end();
    m_list->SetCheckAll(row, ticked);
  }
  for (int c = 0; c < m_list->GetColumnCount(); ++c) m_list->AutoSizeColumn(c);
}

void CFilterDialog::FillPresets(const std::wstring& select) {
  std::vector<std::wstring> names;
  m_presetFile.GetSectionNames(names);
  m_presets->Clear();
  for (const std::wstring& name : names) m_presets->Append(name);
  // Looked up by name after filling because the control sorts. The match respects case, and a name
  // that is not there leaves nothing selected.
  m_presets->SetSelection(select.empty() ? wxNOT_FOUND : m_presets->FindString(select, true));
}

std::wstring CFilterDialog::SelectedPreset() const {
  const int index = m_presets->GetSelection();
  return index == wxNOT_FOUND ? std::wstring() : m_presets->GetString(index).ToStdWstring();
}

// Translates the ticked rows to filter IDs, the form used by presets and callers.
std::vector<int> CFilterDialog::TickedIds() const {
  std::vector<int> rows;
  m_list->GetCheckedItems(rows);
  std::vector<int> ids;
  for (int row : rows) ids.push_back(static_cast<int>(m_list->GetItemData(row)));
  return ids;
}

std::wstring CFilterDialog::GetLabelText() const { return m_label->GetLabel().ToStdWstring(); }

void CFilterDialog::ShowDescription() {
  const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // Covers both no selected row (-1) and a row beyond the entries.
  if (row < 0 || row >= static_cast<long>(m_entries.size())) return;
  const FilterEntry& entry = m_entries[static_cast<std::size_t>(row)];
  std::wstring text;
  // Only entries with a plug-in path get the file name on a line of its own above the description.
  if (!entry.pluginPath.empty()) {
    text = qorm::filesystem::Path(entry.pluginPath).GetFileName() + L":\n";
  }
  text += entry.description + L" (" + entry.robotType + L")";
  m_label->SetLabel(text);
}

void CFilterDialog::OnPresetChanged() {
  // Row -1 addresses all rows. Clearing first makes the ticks equal the preset instead of adding
  // it to what was ticked before.
  m_list->SetCheckAll(-1, false);
  for (const int id : FilterPresetIds(m_presetFile, SelectedPreset())) {
    const int row = m_list->FindItemByData(id);
    // IDs without a row are skipped. A preset of 1, 2 and 900 without a row for 900 ticks two
    // rows, and saving it again under its name then keeps just those two.
    if (row >= 0) m_list->SetCheckAll(row, true);
  }
}

void CFilterDialog::SavePreset(const std::wstring& name) {
  // The cleaned name is the one compared, stored and selected; if nothing remains of it, no preset
  // is saved.
  const std::wstring cleaned = CleanPresetName(name);
  if (cleaned.empty()) return;
  std::vector<std::wstring> names;
  m_presetFile.GetSectionNames(names);
  // The question is asked only when the name is already in use, as && stops at the first false
  // part.
  if (std::find(names.begin(), names.end(), cleaned) != names.end() &&
      qorm::mfc::AskYesNo(kPresetOverwriteQuestion, this) != qorm::mfc::IDYES) {
    return;
  }
  // The copy in memory changes before the file is written. If writing fails, the warning appears
  // but the preset can still be chosen until the dialog is destroyed.
  SetFilterPreset(m_presetFile, cleaned, TickedIds());
  if (SaveFilterPresets(m_presetFile, FilterPresetPath()) != 0) {
    qorm::mfc::ShowWarningMessage(L"ファイルの保存でエラーが発生しました。", this);
  }
  // Selecting from code sends no wxEVT_CHOICE, so OnPresetChanged does not run and the ticks stay
  // as they are.
  FillPresets(cleaned);
}

void CFilterDialog::OnSavePreset() {
  qorm::mfc::CxInputDialog box(this, std::wstring(L"プリセット名"), L"プリセット名を入力して下さい。");
  box.LoadBoxIcon();
  // Offers the selected preset's name, so storing changed ticks under it takes only a
  // confirmation.
  box.value = SelectedPreset();
  if (box.DoModal() != 1) return;
  SavePreset(box.value);
}

void CFilterDialog::OnDeletePreset() {
  const std::wstring name = SelectedPreset();
  if (name.empty()) return;
  if (qorm::mfc::AskYesNo(kPresetDeleteQuestion, this) != qorm::mfc::IDYES) return;
  m_presetFile.DeleteSection(name);
  if (SaveFilterPresets(m_presetFile, FilterPresetPath()) != 0) {
    qorm::mfc::ShowWarningMessage(L"ファイルの保存でエラーが発生しました。", this);
  }
  // Only the preset choice is refilled; the ticks of the deleted preset remain in the list.
  FillPresets({});
}

void CFilterDialog::OnOK() {
  const std::vector<int> ids = TickedIds();
  if (ids.empty()) {
    qorm::mfc::ShowWarningMessage(kNoFilterSelectedText, this);
    // Returning without the base handler is what keeps the dialog open, with m_ids unchanged.
    return;
  }
  m_ids = ids;
  // Stored on OK only, so Cancel keeps the selection remembered before.
  WriteDialogString(L"SelectFilterID", qorm::string::JoinIntList(ids));
  baseDialog::OnOK();
}

}  // namespace robot_editor
