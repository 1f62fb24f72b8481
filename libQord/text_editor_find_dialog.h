// The text editor's find dialog: the text to find, case, whole word, regular expression and
// direction.
#pragma once

#include <cstdint>
#include <string>

#include "libQord/dll_dialog.h"

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

namespace qord {

class CTextEditorFindDialog : public baseDialog {
 public:
  static constexpr int kFindItem = 1027;
  static constexpr int kMatchCaseItem = 1008;
  static constexpr int kWholeWordItem = 1028;
  static constexpr int kRegexItem = 1029;
  static constexpr int kUpItem = 1030;
  static constexpr int kDownItem = 1031;

  // Template 1031, key "qord.Dialog:1031"; the parent is the editor.
  explicit CTextEditorFindDialog(wxWindow* parent);
  ~CTextEditorFindDialog() override;

  // 1 (IDOK) with the values read from the window, 2 (IDCANCEL), -1 when the window cannot
  // be made.
  std::intptr_t DoModal();

  std::wstring m_findText;
  bool m_matchCase = false;
  bool m_wholeWord = false;
  bool m_regex = false;
  int m_direction = 1;  // 0 up, 1 down

 protected:
  void OnOK() override;

 private:
  void Build();

  wxTextCtrl* edit_ = nullptr;
  wxCheckBox* match_case_ = nullptr;
  wxCheckBox* whole_word_ = nullptr;
  wxCheckBox* regex_ = nullptr;
  wxRadioButton* up_ = nullptr;
  wxRadioButton* down_ = nullptr;
};

}  // namespace qord
