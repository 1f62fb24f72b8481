// Dialog 363 "拡張子関連付け": the list of extensions and the programs that open them, and
// command 32857, which applies the edited list to the desktop.
#pragma once

#include <string>
#include <vector>

#include "TorvekRobotEditor/core/ext_assoc_rules.h"
#include "TorvekRobotEditor/ui/base_dialog.h"

namespace qorm::mfc {
class CxListCtrl;
}

namespace robot_editor {

inline constexpr int IDC_ASSOC_LIST = 1015;
inline constexpr int IDC_ASSOC_ADD = 1037;
inline constexpr int IDC_ASSOC_DELETE = 1051;
inline constexpr int IDC_ASSOC_NOTE = 1070;

class CExtAssocDialog : public baseDialog {
 public:
  // A working copy of `pairs`; `editorProgram` is the program that "this editor" stands for.
  CExtAssocDialog(wxWindow* parent, std::vector<ExtAssocPair> pairs, std::wstring editorProgram);

  const std::vector<ExtAssocPair>& GetPairs() const { return m_pairs; }
  qorm::mfc::CxListCtrl* GetList() const { return m_list; }

  // What Add does after the edit dialog closed with OK: the range or the extension with the
  // dialog's program (or this editor's); the list is refilled and shows its last row.
  void AddPairs(const ExtAssocEditModel& model);
  // What Edit does after the edit dialog closed with OK for the pair of row `row`: its program
  // becomes the dialog's (or this editor's); the top row shown stays.
  void ChangePair(int row, const ExtAssocEditModel& model);
  // Removes the pairs of the selected rows after the question (Yes); nothing without a
  // selection.
  void DeleteSelected();

  // The column layout is remembered however the dialog ends.
  void EndModal(int code) override;

 private:
  void OnAdd();
  void OnEdit();
  // Refills the list from the pairs; returns nothing, keeps no selection.
  void Fill();

  std::vector<ExtAssocPair> m_pairs;
  std::wstring m_editorProgram;
  qorm::mfc::CxListCtrl* m_list = nullptr;
};

// Command 32857: the dialog over a copy of the stored pairs; after OK the change goes through
// `apply` (qorm::os::SetExtAssoc), and the stored pairs become the dialog's only when it
// succeeds, else the warning "拡張子の関連付けに失敗しました" is shown.
void RunExtAssocCommand(wxWindow* owner, ExtAssocSettings& stored, const ExtAssocApply& apply);

}  // namespace robot_editor
