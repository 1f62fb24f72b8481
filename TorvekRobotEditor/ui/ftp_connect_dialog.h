// The FTP connect dialog: address, user, password, options and the named presets.
#pragma once

#include "TorvekRobotEditor/core/ftp_presets.h"
#include "TorvekRobotEditor/ui/base_dialog.h"

class wxButton;
class wxCheckBox;
class wxTextCtrl;

namespace qorm::mfc {
class CxComboBox;
class CxSelectFolderEditCtrl;
}  // namespace qorm::mfc

namespace robot_editor {

inline constexpr int IDD_FTP_CONNECT = 355;
inline constexpr int IDC_FTP_PRESET_MENU = 1050;
inline constexpr int IDC_FTP_PRESETS = 1053;
inline constexpr int IDC_FTP_ADDRESS = 1020;
inline constexpr int IDC_FTP_USER = 1019;
inline constexpr int IDC_FTP_PASSWORD = 1056;
inline constexpr int IDC_FTP_BINARY = 1057;
inline constexpr int IDC_FTP_LOCAL_FOLDER = 1058;
inline constexpr int IDC_FTP_ANONYMOUS = 1059;
// The preset menu's items stand for 32848, 32850 and 32852 (menu ids stop at 32767).
inline constexpr int ID_FTP_PRESET_ADD = 21211;
inline constexpr int ID_FTP_PRESET_DELETE = 21212;
inline constexpr int ID_FTP_PRESET_UPDATE = 21213;

// Loads its last values (the password from the secret store), keeps them when it closes in
// any way, and keeps its presets in "ftppreset.ini" of the preset folder with their passwords
// in the secret store. Without a store, passwords are not kept: they are asked for.
class CFTPConnectDialog : public baseDialog {
 public:
  explicit CFTPConnectDialog(wxWindow* parent);

  // The values of the dialog; on OK the connection's.
  FtpConnectSettings m_settings;
  FtpPresets m_presets;

  // The preset commands, as the preset menu runs them.
  void AddPreset();
  void DeletePreset();
  void UpdatePreset();
  // Shows the preset of combo item `index`.
  void ChoosePreset(int index);

  // Keeps the last values, however the dialog ends.
  void EndModal(int code) override;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void ReadFields();
  void ShowFields();
  void ApplyAnonymousRule();
  void FillPresetCombo(const std::wstring& select);
  bool SavePresets();
  // Stores the fields as preset `name` (its password in the store), saves and selects it.
  void PutPreset(const std::wstring& name);
  void KeepLastValues();
  std::wstring SelectedPresetName() const;

  qorm::mfc::CxComboBox* m_combo = nullptr;
  wxButton* m_menuButton = nullptr;
  wxTextCtrl* m_address = nullptr;
  wxTextCtrl* m_user = nullptr;
  wxTextCtrl* m_password = nullptr;
  qorm::mfc::CxSelectFolderEditCtrl* m_localFolder = nullptr;
  wxCheckBox* m_anonymous = nullptr;
  wxCheckBox* m_binary = nullptr;
  bool m_kept = false;
};

}  // namespace robot_editor
