// The one-pane change preview (template 339 "実行確認"): the finished text of a tool with
// its changed lines in red; 実行 accepts, "< 戻る" goes back to the tool's dialog.
#pragma once

#include <string>
#include <vector>

#include "TorvekRobotEditor/ui/base_dialog.h"

class wxStaticText;

namespace qorm::mfc {
class CxRichEditCtrl;
}

namespace robot_editor {

inline constexpr int IDC_PREVIEW_BACK = 1009;
inline constexpr int IDC_PREVIEW_LABEL = 1032;
inline constexpr int IDC_PREVIEW_OTHER_LABEL = 1033;
inline constexpr int IDC_PREVIEW_PANE = 1035;

// The label after the changed lines are coloured: "%s    (変更箇所  %d)".
std::wstring ChangedLinesLabel(const std::wstring& label, int count);

class CPreviewDialog : public baseDialog {
 public:
  explicit CPreviewDialog(wxWindow* parent);

  // Set by the caller before the dialog runs.
  std::wstring m_text;
  // Changed lines, -1 standing for the last line; indices outside the text colour nothing
  // but are counted.
  std::vector<int> m_lines;
  // Set by "< 戻る" (the dialog then ends as cancelled).
  bool m_back = false;

  qorm::mfc::CxRichEditCtrl* GetPane() const { return m_pane; }

 // Fills the pane, colours the changed lines and the label, then runs modally.
  int ShowModal() override;

 private:
  void ColourLines();

  qorm::mfc::CxRichEditCtrl* m_pane = nullptr;
  wxStaticText* m_label = nullptr;
};

}  // namespace robot_editor
