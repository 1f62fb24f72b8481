// The settings editor: named settings under separator rows in a four-column list, a find
// filter, and Modify / Restore / Init through the context menu.
#pragma once

#include <cstdint>
#include <string>

#include "libQord/config_editor_model.h"
#include "libQord/dll_dialog.h"

class wxListEvent;
class wxStaticText;
class wxTextCtrl;
class wxUpdateUIEvent;

namespace qorm::mfc {
class CxListCtrl;
}
namespace qorm::util {
class PropertyTree;
}

namespace qord {

class QORD_API CConfigEditor : public CxDLLDialog {
 public:
  using PROPERTY = ConfigProperty;

  // Context-menu commands (menu ids stay below 0x7fff, the toolkit's limit).
  static constexpr int kModifyCommand = 2776;
  static constexpr int kRestoreCommand = 2772;
  static constexpr int kInitCommand = 2774;
  // Items.
  static constexpr int kListItem = 1002;
  static constexpr int kContentItem = 1019;
  static constexpr int kFindItem = 1023;
  static constexpr int kClearItem = 1024;

  // Template 1022; opens with 800 x 600 pixels at 96 DPI until a placement is stored.
  explicit CConfigEditor(wxWindow* parent = nullptr);
  ~CConfigEditor() override;

  void SetWindowTitle(const wchar_t* title);
  void SetContentText(const wchar_t* text);
  // With the flag set, a caution message shows once the editor is on screen.
  void EnableCautionMessage(int enable);

  void AddSeparator(const wchar_t* title);
  void AddProperty(const wchar_t* name, const wchar_t* value, const wchar_t* default_value,
                   const wchar_t* description);
  void AddProperty(const wchar_t* name, int value, int default_value, const wchar_t* description);
  void AddProperty(const wchar_t* name, std::uint32_t value, std::uint32_t default_value,
                   const wchar_t* description);
  void AddProperty(const wchar_t* name, double value, double default_value,
                   const wchar_t* description);

  // 1 (IDOK) only when a value was changed, else 2 (IDCANCEL); -1 when the window cannot be
  // made.
  std::intptr_t DoModal() override;

  // Every setting (only the changed ones) into `tree`: key = name, value = current text.
  void GetProperty(qorm::util::PropertyTree& tree) const;
  void GetChangedProperty(qorm::util::PropertyTree& tree) const;

 protected:
  // Refills the list from the rows under the find text.
  void SetList();
  // Redraws list row `n` from `row` (settings only).
  void UpdateList(int n, const PROPERTY& row);
  int IsModify() const { return model_.IsModify() ? 1 : 0; }

  void OnInitDialogEx() override;
  void OnOK() override;
  void OnCancel() override;

  // Handlers, bound to the items' events and the context menu's commands.
  void OnEnChangeFindString(wxCommandEvent& event);
  void OnBnClickedClearFindString(wxCommandEvent& event);
  void OnNMDblclkList(wxListEvent& event);
  void OnUpdatePopupMenu(wxUpdateUIEvent& event);
  void OnPopupMenuModify(wxCommandEvent& event);
  void OnPopupMenuRestore(wxCommandEvent& event);
  void OnPopupMenuInit(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

 private:
  void Build();
  // The row index of the first selected list item; -1 when none.
  int SelectedRow() const;
  void Modify();
  // Applies `change` to the selected row and redraws its list item.
  template <class Change>
  void ChangeSelected(Change change);

  ConfigEditorModel model_;
  bool caution_ = false;
  std::wstring title_;
  std::wstring content_;
  std::wstring find_;
  ConfigEditorColors colors_{};

  qorm::mfc::CxListCtrl* list_ = nullptr;
  wxTextCtrl* find_edit_ = nullptr;
  wxStaticText* content_label_ = nullptr;
};

}  // namespace qord
