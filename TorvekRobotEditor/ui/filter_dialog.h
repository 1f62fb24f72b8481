// The filter dialog (template 344 "ロボットコードフィルター"): the built-in filters and the
// plug-in filters in a list with check boxes, the presets of "Filter.lst", and the options
// to preview the result and to back up the files.
#pragma once

#include <string>
#include <vector>

#include "TorvekRobotEditor/core/text_filters.h"
#include "TorvekRobotEditor/ui/base_dialog.h"
#include "libQorm/filesystem/ini_file.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;

namespace qorm::mfc {
class CxListCtrl;
}

namespace robot_editor {

inline constexpr int IDC_FILTER_LIST = 1015;
inline constexpr int IDC_FILTER_SAVE = 1016;
inline constexpr int IDC_FILTER_DELETE = 1017;
inline constexpr int IDC_FILTER_LABEL = 1020;
inline constexpr int IDC_FILTER_PRESET = 1042;
inline constexpr int IDC_FILTER_PREVIEW = 1044;
inline constexpr int IDC_FILTER_BACKUP = 1046;

class CFilterDialog : public baseDialog {
 public:
  static constexpr unsigned kTemplateId = 344;

  // The presets are read from "Filter.lst" here.
  explicit CFilterDialog(wxWindow* parent);
  ~CFilterDialog() override;

  // Set by the caller before the dialog runs.
  bool m_previewAvailable = true;
  bool m_backupAvailable = true;
  // The option values: read from the remembered values when the dialog runs (1 by default),
  // forced off when unavailable.
  bool m_preview = true;
  bool m_backup = true;
  // The ticked filters when the dialog opens (the remembered "SelectFilterID") and, after
  // "次へ >", the filters to run in list order.
  std::vector<int> m_ids;

  // Applies the options, builds the list (plug-ins loaded, each failure reported) and the
  // preset choice; ShowModal does it first.
  void PrepareList();
  int ShowModal() override;

  // The steps of the buttons and the preset list, for the tests as for the clicks.
  void OnPresetChanged();
  void SavePreset(const std::wstring& name);
  void OnSavePreset();
  void OnDeletePreset();

  const std::vector<FilterEntry>& GetEntries() const { return m_entries; }
  qorm::mfc::CxListCtrl* GetList() const { return m_list; }
  wxChoice* GetPresetCombo() const { return m_presets; }
  std::wstring GetLabelText() const;

 protected:
  // None ticked: the warning "実行するフィルターが選択されていません" and the dialog stays.
  void OnOK() override;

 private:
  void BuildEntries();
  void FillList();
  void FillPresets(const std::wstring& select);
  std::wstring SelectedPreset() const;
  std::vector<int> TickedIds() const;
  void ShowDescription();

  qorm::filesystem::IniFile m_presetFile;
  std::vector<FilterEntry> m_entries;
  qorm::mfc::CxListCtrl* m_list = nullptr;
  wxChoice* m_presets = nullptr;
  wxStaticText* m_label = nullptr;
  wxCheckBox* m_previewBox = nullptr;
  wxCheckBox* m_backupBox = nullptr;
};

}  // namespace robot_editor
