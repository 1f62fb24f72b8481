/*
 * Edits the settings for an FTP connection and keeps them as named presets and as the last used
 * values. m_settings is the working copy: ReadFields takes it from the controls, ShowFields puts
 * it back, and the caller reads it after the dialog closes. Passwords are looked up and stored
 * separately in the secret store, under one key for each preset and one for the last values.
 * Showing the fields does not apply the anonymous rule, so ApplyAnonymousRule has to follow each
 * ShowFields.
 */
#include "TorvekRobotEditor/ui/ftp_connect_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "TorvekRobotEditor/core/preset_folder.h"
#include "TorvekRobotEditor/ui/editor_pictures.h"
#include "libQorm/mfc/dialogs/input_dialog.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/select_folder_edit.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/mfc/skin/skinned_controls.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/secret_store.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {

namespace {

std::filesystem::path PresetFilePath() { return PresetFile(kFtpPresetFileName).ToFsPath(); }

// Adds a label and an edit as two cells. The grid has two columns, so each call fills exactly one
// row.
wxTextCtrl* AddEdit(wxWindow* parent, wxFlexGridSizer* grid, int id, const wchar_t* label,
                    long style = 0) {
  grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  auto* edit = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(280, -1), style);
  grid->Add(edit, 1, wxEXPAND | wxALL, 4);
  return edit;
}

}  // namespace

CFTPConnectDialog::CFTPConnectDialog(wxWindow* parent) : baseDialog(IDD_FTP_CONNECT, parent) {
  Create(L"FTPサーバーに接続");
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* presetRow = new wxBoxSizer(wxHORIZONTAL);
  presetRow->Add(new wxStaticText(this, wxID_ANY, L"プリセット："), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_combo = new qorm::mfc::CxComboBox(this, IDC_FTP_PRESETS, wxEmptyString, wxDefaultPosition,
                                      wxDefaultSize, wxArrayString(), wxCB_READONLY);
  presetRow->Add(m_combo, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_menuButton = new wxButton(this, IDC_FTP_PRESET_MENU, L"▼", wxDefaultPosition, wxDefaultSize,
                              wxBU_EXACTFIT);
  presetRow->Add(m_menuButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  column->Add(presetRow, 0, wxEXPAND | wxALL, 4);
  column->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  m_address = AddEdit(this, grid, IDC_FTP_ADDRESS, L"接続先アドレス：");
  m_user = AddEdit(this, grid, IDC_FTP_USER, L"ユーザー名：");
  m_password = AddEdit(this, grid, IDC_FTP_PASSWORD, L"パスワード：", wxTE_PASSWORD);
  grid->Add(new wxStaticText(this, wxID_ANY, L"ローカルフォルダ："), 0,
            wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_localFolder = new qorm::mfc::CxSelectFolderEditCtrl(this, IDC_FTP_LOCAL_FOLDER, wxEmptyString,
                                                        wxDefaultPosition, wxSize(280, -1));
  grid->Add(m_localFolder, 1, wxEXPAND | wxALL, 4);
  column->Add(grid, 0, wxEXPAND | wxALL, 4);

  auto* checks = new wxBoxSizer(wxHORIZONTAL);
  m_binary = new wxCheckBox(this, IDC_FTP_BINARY, L"バイナリモード");
  m_anonymous = new wxCheckBox(this, IDC_FTP_ANONYMOUS, L"匿名");
  checks->Add(m_binary, 0, wxALL, 4);
  checks->AddStretchSpacer();
  checks->Add(m_anonymous, 0, wxALL, 4);
  column->Add(checks, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, L"接続");
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizer(column);
  SetResizeDirections(true, false);

  // The other fields are read first so that m_settings holds what was typed; the rule then clears
  // user and password if the box is now checked.
  m_anonymous->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    ReadFields();
    ApplyAnonymousRule();
  });
  m_combo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ChoosePreset(m_combo->GetSelection()); });
  m_menuButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    wxMenu menu;
    menu.Append(ID_FTP_PRESET_ADD, L"プリセットに追加");
    menu.Append(ID_FTP_PRESET_DELETE, L"プリセットから削除");
    menu.AppendSeparator();
    menu.Append(ID_FTP_PRESET_UPDATE, L"プリセットを更新");
    // Deleting and updating act on the chosen preset, so they need a selection; adding does not.
    const bool selected = m_combo->GetSelection() >= 0;
    menu.Enable(ID_FTP_PRESET_DELETE, selected);
    menu.Enable(ID_FTP_PRESET_UPDATE, selected);
    // The position is in the dialog's coordinates, just below the button. PopupMenu returns only
    // when the menu has closed, so the menu can be a local object.
    PopupMenu(&menu, m_menuButton->GetPosition() + wxPoint(0, m_menuButton->GetSize().y));
  });
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { AddPreset(); }, ID_FTP_PRESET_ADD);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeletePreset(); }, ID_FTP_PRESET_DELETE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { UpdatePreset(); }, ID_FTP_PRESET_UPDATE);
  OnInitDialog();
  Fit();
}

// Loads everything into m_settings and m_presets before touching the fields. The password comes
// from the secret store after the other last values, because LoadFtpLastValues is given the whole
// structure and could otherwise overwrite it.
bool CFTPConnectDialog::OnInitDialog() {
  LoadFtpLastValues(qorm::platform::ApplicationProfile(), GetPlacementKey(), m_settings);
  m_settings.password =
      LookupFtpPassword(qorm::platform::ApplicationSecretStore(), FtpLastSecret());
  baseDialog::OnInitDialog();
  SetDialogIcon(LoadEditorBitmap(IDR_MAINFRAME, wxSize(32, 32)));
  SetCenterOnStart(true, GetParent());
  // The preset button as high as the combo box, plus 2 pixels.
  m_menuButton->SetMinSize(wxSize(m_menuButton->GetBestSize().x, m_combo->GetBestSize().y + 2));
  LoadFtpPresets(PresetFilePath(), m_presets);
  FillPresetCombo(L"");
  ShowFields();
  ApplyAnonymousRule();
  return true;
}

void CFTPConnectDialog::ReadFields() {
  m_settings.address = m_address->GetValue().ToStdWstring();
  m_settings.user = m_user->GetValue().ToStdWstring();
  m_settings.password = m_password->GetValue().ToStdWstring();
  m_settings.localPath = m_localFolder->GetValue().ToStdWstring();
  m_settings.anonymous = m_anonymous->GetValue();
  m_settings.binary = m_binary->GetValue();
}

// ChangeValue and the check boxes' SetValue send no events, so filling the fields does not set off
// the handlers.
void CFTPConnectDialog::ShowFields() {
  m_address->ChangeValue(m_settings.address);
  m_user->ChangeValue(m_settings.user);
  m_password->ChangeValue(m_settings.password);
  m_localFolder->ChangeValue(m_settings.localPath);
  m_anonymous->SetValue(m_settings.anonymous);
  m_binary->SetValue(m_settings.binary);
}

// Checking the box empties user and password in both m_settings and the controls, so the two stay
// in step. Unchecking enables the fields again but does not bring the old text back.
void CFTPConnectDialog::ApplyAnonymousRule() {
  const bool anonymous = m_anonymous->GetValue();
  if (anonymous) {
    m_settings.user.clear();
    m_settings.password.clear();
    m_user->ChangeValue(L"");
    m_password->ChangeValue(L"");
  }
  m_user->Enable(!anonymous);
  m_password->Enable(!anonymous);
}

// Rebuilds the combo box from the map and selects the entry named `select`. Without a match the
// selection stays at -1 and no preset is chosen.
void CFTPConnectDialog::FillPresetCombo(const std::wstring& select) {
  m_combo->Clear();
  int selection = -1;
  for (const auto& [name, preset] : m_presets) {
    const int index = m_combo->Append(name);
    if (name == select) selection = index;
  }
  m_combo->SetSelection(selection);
}

std::wstring CFTPConnectDialog::SelectedPresetName() const {
  const int index = m_combo->GetSelection();
  return index < 0 ? std::wstring() : m_combo->GetString(index).ToStdWstring();
}

// Replaces all of m_settings with the preset, so unsaved edits in the fields are lost. An index
// out of range or a name that is not in the map changes nothing.
void CFTPConnectDialog::ChoosePreset(int index) {
  if (index < 0 || index >= static_cast<int>(m_combo->GetCount())) return;
  m_combo->SetSelection(index);
  const std::wstring name = m_combo->GetString(index).ToStdWstring();
  const auto it = m_presets.find(name);
  if (name.empty() || it == m_presets.end()) return;
  m_settings = it->second;
  // This has to follow the assignment above, which would otherwise replace the looked-up password
  // with the preset's own.
  m_settings.password =
      LookupFtpPassword(qorm::platform::ApplicationSecretStore(), FtpPresetSecret(name));
  ShowFields();
  ApplyAnonymousRule();
}

bool CFTPConnectDialog::SavePresets() {
  // A result of 0 means success. On failure the user is warned, while m_presets keeps the change
  // for as long as the dialog is open.
  if (SaveFtpPresets(PresetFilePath(), m_presets) == 0) return true;
  qorm::mfc::ShowWarningMessage(L"FTP接続先プリセットの保存に失敗しました", this);
  return false;
}

// Stores the current m_settings under `name`, replacing a preset that has it already, so callers
// run ReadFields first and ask about overwriting where they want to. Only the copy gets the name.
// An anonymous preset is remembered with an empty password.
void CFTPConnectDialog::PutPreset(const std::wstring& name) {
  FtpConnectSettings preset = m_settings;
  preset.name = name;
  m_presets[name] = preset;
  RememberFtpPassword(qorm::platform::ApplicationSecretStore(), FtpPresetSecret(name), name,
                      preset.anonymous ? L"" : preset.password);
  SavePresets();
  FillPresetCombo(name);
}

void CFTPConnectDialog::AddPreset() {
  ReadFields();
  if (m_settings.address.empty()) return;
  qorm::mfc::CxInputDialog input(this, std::wstring(L"プリセット登録"), L"登録名を入力して下さい");
  input.allow_empty_input = false;
  // The suggested name is that of the chosen preset, so accepting it leads to the overwrite
  // question below.
  input.value = m_combo->GetValue().ToStdWstring();
  if (input.DoModal() != 1) return;
  // Names are stored trimmed: " A " and "A" are the same preset. Input of blanks alone is not
  // empty to the input dialog but is empty here, hence the second check.
  const std::wstring name(qorm::string::Trim(input.value));
  if (name.empty()) return;
  if (m_presets.count(name) != 0 &&
      qorm::mfc::AskYesNoCaution(L"同名のプリセットが存在します。\n上書きしますか？", this,
                                 qorm::mfc::IDYES) != qorm::mfc::IDYES) {
    return;
  }
  PutPreset(name);
}

void CFTPConnectDialog::DeletePreset() {
  // A copy of the name is needed, since refilling the combo box below clears the selection it came
  // from.
  const std::wstring name = SelectedPresetName();
  if (name.empty()) return;
  if (qorm::mfc::AskYesNoCaution(L"選択されているプリセットを削除します。\nよろしいですか？",
                                 this, qorm::mfc::IDYES) != qorm::mfc::IDYES) {
    return;
  }
  m_presets.erase(name);
  // Passes an empty password under the preset's key, as PutPreset does for an anonymous one. The
  // fields keep showing the deleted preset's values.
  RememberFtpPassword(qorm::platform::ApplicationSecretStore(), FtpPresetSecret(name), name, L"");
  SavePresets();
  FillPresetCombo(L"");
}

// Overwrites the chosen preset with the fields as they stand, without asking. With no selection or
// an empty address nothing is stored, though m_settings has been read by then.
void CFTPConnectDialog::UpdatePreset() {
  const std::wstring name = SelectedPresetName();
  ReadFields();
  if (name.empty() || m_settings.address.empty()) return;
  PutPreset(name);
}

// Runs once, on the first EndModal. It reads the fields itself because a cancelled dialog has not
// been through OnOK, so edits are remembered after a cancel too.
void CFTPConnectDialog::KeepLastValues() {
  if (m_kept) return;
  m_kept = true;
  ReadFields();
  SaveFtpLastValues(qorm::platform::ApplicationProfile(), GetPlacementKey(), m_settings);
  RememberFtpPassword(qorm::platform::ApplicationSecretStore(), FtpLastSecret(), L"FTP",
                      m_settings.anonymous ? L"" : m_settings.password);
}

void CFTPConnectDialog::OnOK() {
  ReadFields();
  if (!m_settings.anonymous) {
    // The user name is tested first: with both fields empty the focus goes to the user name, and
    // to the password only when that alone is missing.
    wxTextCtrl* empty = m_settings.user.empty()       ? m_user
                        : m_settings.password.empty() ? m_password
                                                      : nullptr;
    if (empty != nullptr) {
      wxBell();
      empty->SetFocus();
      // Returning without the base call keeps the dialog open.
      return;
    }
  }
  baseDialog::OnOK();
}

void CFTPConnectDialog::EndModal(int code) {
  // The values are read from the controls, so this comes before the base class ends the dialog.
  KeepLastValues();
  baseDialog::EndModal(code);
}

}  // namespace robot_editor
