/*
 * Puts whole texts into rich edit controls and applies the editor's font settings and colours to
 * them. Texts go in as UTF-8.
 */
#include "TorvekRobotEditor/ui/replace_editor_text.h"

#include <wx/string.h>

#include "TorvekRobotEditor/core/settings.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"

namespace robot_editor {

void ReplaceEditorText(qorm::mfc::CxRichEditCtrl& ctrl, std::wstring_view text) {
  // The length passed on is in bytes, not characters: "あ" counts as 3.
  const std::string bytes = wxString(text.data(), text.size()).utf8_string();
  ctrl.Freeze();
  // Groups the replacement into one undo step, so a single undo brings the old text back.
  ctrl.BeginUndoAction();
  ctrl.SetTargetRange(0, ctrl.GetLength());
  ctrl.ReplaceTargetRaw(bytes.data(), static_cast<int>(bytes.size()));
  ctrl.EndUndoAction();
  ctrl.SetFontName(Settings().view.FontName);
  ctrl.SetSel(0, 0);
  ctrl.SetFirstVisibleLine(0);
  ctrl.Thaw();
  ctrl.Refresh();
}

void SetUpPreviewPane(qorm::mfc::CxRichEditCtrl& pane, std::wstring_view text) {
  const EditorSettings& settings = Settings();
  pane.SetFontName(settings.view.FontName);
  pane.SetFontPointSize(settings.view.FontSize);
  pane.SetLineSpacing(settings.system.LineSpacing);
  pane.SetLineNumberDigits(settings.view.LineNoKeta);
  pane.m_lineNumberColor = qorm::mfc::Rgb(192, 192, 192);
  pane.m_gutterColor = qorm::mfc::Rgb(128, 128, 128);
  pane.SetTextUtf8(wxString(text.data(), text.size()).utf8_string());
  pane.SetFontName(settings.view.FontName);
}

void ApplyStyleRuns(qorm::mfc::CxRichEditCtrl& pane, const std::vector<StyleRun>& runs) {
  // The read-only state is lifted for the styling and then put back as it was found.
  const bool readOnly = pane.GetReadOnly();
  pane.SetReadOnly(false);
  for (const StyleRun& run : runs) {
    // A run with start 10 and length 4 selects 10 to 14. Where runs overlap, the later one's
    // colour wins.
    pane.SetSel(run.start, run.start + run.length);
    pane.SetSelectionBold();
    pane.SetSelectionColor(RunStyleColor(run.style));
  }
  pane.SetSel(0, 0);
  pane.SetReadOnly(readOnly);
}

}  // namespace robot_editor
