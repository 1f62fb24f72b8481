// Putting a tool's result into the editor (the whole text as one undo step) and the panes of
// the change previews, which look like the editor.
#pragma once

#include <string_view>
#include <vector>

#include "TorvekRobotEditor/core/action_list_engine.h"

namespace qorm::mfc {
class CxRichEditCtrl;
}

namespace robot_editor {

// Replaces the whole text of the control by `text` ("\n" line ends) as one undo step, with
// drawing off; the editor's font face is applied again, the caret goes to 0 and the control
// is repainted.
void ReplaceEditorText(qorm::mfc::CxRichEditCtrl& ctrl, std::wstring_view text);

// A preview pane with the editor's font, size, line spacing and gutter (grey numbers on a
// darker grey), holding `text`; its undo buffer is empty.
void SetUpPreviewPane(qorm::mfc::CxRichEditCtrl& pane, std::wstring_view text);

// Makes every run bold in its colour; the selection is collapsed at 0 afterwards.
void ApplyStyleRuns(qorm::mfc::CxRichEditCtrl& pane, const std::vector<StyleRun>& runs);

}  // namespace robot_editor
