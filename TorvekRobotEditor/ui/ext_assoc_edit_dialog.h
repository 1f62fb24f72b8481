// Dialog 365 "拡張子とアプリケーションの設定": one extension or a numbered range, and the
// program that opens it (this editor or another).
#pragma once

#include <string>

#include "TorvekRobotEditor/core/ext_assoc_rules.h"
#include "TorvekRobotEditor/ui/base_dialog.h"

class wxRadioButton;
class wxSpinButton;
class wxTextCtrl;

namespace qorm::mfc {
class CxSelectFileEditCtrl;
}

namespace robot_editor {

inline constexpr int IDC_ASSOC_LABEL_EXT = 1061;
inline constexpr int IDC_ASSOC_LABEL_APP = 1062;
inline constexpr int IDC_ASSOC_MODE_EXT = 1027;
inline constexpr int IDC_ASSOC_EXT_GROUP = 1066;
inline constexpr int IDC_ASSOC_EXT = 1020;
inline constexpr int IDC_ASSOC_MODE_RANGE = 1003;
inline constexpr int IDC_ASSOC_RANGE_GROUP = 1067;
inline constexpr int IDC_ASSOC_RANGE_START = 1019;
inline constexpr int IDC_ASSOC_RANGE_END = 1063;
inline constexpr int IDC_ASSOC_SPIN_START = 1064;
inline constexpr int IDC_ASSOC_SPIN_END = 1065;
inline constexpr int IDC_ASSOC_THIS_EDITOR = 1004;
inline constexpr int IDC_ASSOC_OTHER_APP = 1069;
inline constexpr int IDC_ASSOC_APP = 1068;

class CExtAssocEditDialog : public baseDialog {
 public:
  // Empty for a new pair; with an extension, that of an existing pair, which stays fixed.
  // `otherApp` chooses another program, `app`.
  CExtAssocEditDialog(wxWindow* parent, const std::wstring& ext = L"",
                      bool otherApp = false, const std::wstring& app = L"");

  // The values; after OK the checked ones (the extension trimmed, without leading dots).
  const ExtAssocEditModel& GetModel() const { return m_model; }
  // Switches between one extension and a range, as the radio buttons do.
  void SetRangeMode(bool range);
  // Chooses this editor or another program, as the radio buttons do.
  void SetOtherApp(bool other);

 protected:
  // Reads the controls and checks them; a refused value shows its warning, moves the focus
  // where the check says and keeps the dialog open.
  void OnOK() override;

 private:
  // The controls' enabled and checked states from the values.
  void UpdateStates();
  // The controls into the values; false (with the warning shown) when a range number is no
  // integer.
  bool Exchange();

  ExtAssocEditModel m_model;
  wxRadioButton* m_modeExt = nullptr;
  wxRadioButton* m_modeRange = nullptr;
  wxRadioButton* m_thisEditor = nullptr;
  wxRadioButton* m_otherApp = nullptr;
  wxTextCtrl* m_ext = nullptr;
  wxTextCtrl* m_start = nullptr;
  wxTextCtrl* m_end = nullptr;
  wxSpinButton* m_spinStart = nullptr;
  wxSpinButton* m_spinEnd = nullptr;
  qorm::mfc::CxSelectFileEditCtrl* m_app = nullptr;
};

}  // namespace robot_editor
