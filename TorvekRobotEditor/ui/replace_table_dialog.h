// The action-list editor (template 327 "一括置換"): rows built from a form, ordered in a
// list, kept as presets in "Action.lst", exported to and imported from ".lst" files. "次へ >"
// makes the list the current action list.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "TorvekRobotEditor/core/action_list_form.h"
#include "TorvekRobotEditor/ui/base_dialog.h"
#include "libQorm/filesystem/ini_file.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;
class wxKeyEvent;

namespace qorm::mfc {
class CxListCtrl;
}

namespace robot_editor {

inline constexpr int IDC_TABLE_FIND = 1005;
inline constexpr int IDC_TABLE_MATCH_CASE = 1006;
inline constexpr int IDC_TABLE_WHOLE_WORD = 1007;
inline constexpr int IDC_TABLE_ADD = 1013;
inline constexpr int IDC_TABLE_PRESET = 1014;
inline constexpr int IDC_TABLE_LIST = 1015;
inline constexpr int IDC_TABLE_SAVE = 1016;
inline constexpr int IDC_TABLE_DELETE = 1017;
inline constexpr int IDC_TABLE_COMMENT = 1020;
inline constexpr int IDC_TABLE_REGEX = 1030;
inline constexpr int IDC_TABLE_NEW = 1049;
inline constexpr int IDC_TABLE_CLEAR = 1050;
inline constexpr int IDC_TABLE_EXPORT = 1051;
inline constexpr int IDC_TABLE_IMPORT = 1052;
inline constexpr int IDC_TABLE_CONDITION = 1053;
inline constexpr int IDC_TABLE_ADD_MENU = 1054;  // the drop-down half of the add button
inline constexpr std::array<int, kActionSlotCount> kTableKindIds = {1021, 1022, 1024, 1026, 1028};
inline constexpr std::array<int, kActionSlotCount> kTableTextIds = {1019, 1023, 1025, 1027, 1029};
// Commands of menu 328 (32801, 32803, 32832, 32833, 32835, 32799; 32837, 32838), each less
// 10000: wx takes menu ids up to 32767 only.
inline constexpr int ID_TABLE_ROW_UP = 22801;
inline constexpr int ID_TABLE_ROW_DOWN = 22803;
inline constexpr int ID_TABLE_ROW_TOP = 22832;
inline constexpr int ID_TABLE_ROW_BOTTOM = 22833;
inline constexpr int ID_TABLE_ROW_MOVE_TO = 22835;
inline constexpr int ID_TABLE_ROW_DELETE = 22799;
inline constexpr int ID_TABLE_ADD_TOP = 22837;
inline constexpr int ID_TABLE_ADD_AT = 22838;

class CReplaceTableDialog : public baseDialog {
 public:
  // Starts from the current action list; the presets are read from "Action.lst".
  explicit CReplaceTableDialog(wxWindow* parent);
  ~CReplaceTableDialog() override;

  const ActionListEdit& GetEdit() const { return m_edit; }
  qorm::mfc::CxListCtrl* GetList() const { return m_list; }
  wxChoice* GetPresetCombo() const { return m_presets; }
  // The form as the user filled it in, and the form shown anew.
  ActionForm ReadForm() const;
  void WriteForm(const ActionForm& form);

  // The steps of the buttons and commands, also for tests.
  void OnAdd();
  void OnAddWithMode(AddMode mode);
  void OnPresetChanged();
  void ShowAddMenu();

 protected:
  void OnOK() override;
  void OnCancel() override;

 private:
  void FillList(int select);
  void FillPresets(const std::wstring& select);
  void ClearForm();
  bool DiscardChecked();
  int SelectedRow() const;
  void OnMove(int command);
  void OnDeleteRow();
  void OnNew();
  void OnSavePreset();
  void OnDeletePreset();
  void OnExport();
  void OnImport();
  void OnCharHook(wxKeyEvent& event);
  std::wstring SelectedPreset() const;

  ActionListEdit m_edit;
  qorm::filesystem::IniFile m_presetFile;
  AddMode m_addMode = AddMode::kAppend;
  int m_presetShown = -1;  // the preset index to put back when the discard is declined

  wxTextCtrl* m_find = nullptr;
  wxChoice* m_condition = nullptr;
  std::array<wxChoice*, kActionSlotCount> m_kinds{};
  std::array<wxTextCtrl*, kActionSlotCount> m_texts{};
  wxTextCtrl* m_comment = nullptr;
  wxCheckBox* m_matchCase = nullptr;
  wxCheckBox* m_wholeWord = nullptr;
  wxCheckBox* m_regex = nullptr;
  wxChoice* m_presets = nullptr;
  qorm::mfc::CxListCtrl* m_list = nullptr;
};

}  // namespace robot_editor
