// The two-pane preview of an action list (template 330 "実行確認"): the text before with
// the matches acted on, the text after with what the rows inserted, one shared scroll bar
// that keeps both panes on the same first line; 実行 hands the text after to the caller.
#pragma once

#include <string>
#include <vector>

#include "TorvekRobotEditor/core/action_list.h"
#include "TorvekRobotEditor/ui/base_dialog.h"

class wxScrollBar;
class wxStaticText;
class wxButton;
class wxKeyEvent;
class wxMouseEvent;
class wxScrollEvent;

namespace qorm::mfc {
class CxRichEditCtrl;
}

namespace robot_editor {

inline constexpr int IDC_TABLE_PREVIEW_BEFORE = 1022;
inline constexpr int IDC_TABLE_PREVIEW_AFTER = 1023;
inline constexpr int IDC_TABLE_PREVIEW_BAR = 1024;
// Bit 0 of m_options: check the text after for Japanese characters.
inline constexpr int kPreviewCheckJapanese = 1;

class CReplaceTablePreviewDialog : public baseDialog {
 public:
  explicit CReplaceTablePreviewDialog(wxWindow* parent);

  bool m_back = false;               // set by "< 戻る"
  std::wstring m_text;               // the input; the text after once 実行 was pressed
  std::vector<ActionRow> m_rows;
  int m_options = 0;

  // Fills both panes, runs the rows, colours the runs and sets the labels (実行 disabled
  // when nothing changed), then runs modally; the engine's messages show over it.
  int ShowModal() override;

  qorm::mfc::CxRichEditCtrl* GetBeforePane() const { return m_before; }
  qorm::mfc::CxRichEditCtrl* GetAfterPane() const { return m_after; }
  wxScrollBar* GetScrollBar() const { return m_bar; }
  // Makes `line` the first visible line of both panes, kept between 0 and the after pane's
  // lines less its visible lines, and moves the bar with them.
  void ScrollPanesTo(int line);

 private:
  void UpdateScrollBar();
  int MaxFirstLine() const;
  int VisibleLines() const;
  void OnCharHook(wxKeyEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnBar(wxScrollEvent& event);

  qorm::mfc::CxRichEditCtrl* m_before = nullptr;
  qorm::mfc::CxRichEditCtrl* m_after = nullptr;
  wxScrollBar* m_bar = nullptr;
  wxStaticText* m_changes = nullptr;
  wxStaticText* m_others = nullptr;
  wxButton* m_run = nullptr;
  std::wstring m_result;
};

// The action list run without a window (batch and command line): the text after, with the
// engine's messages shown over `parent` as in the preview.
std::wstring RunActionListUnseen(const std::wstring& text, const std::vector<ActionRow>& rows,
                                 int options, wxWindow* parent);

}  // namespace robot_editor
