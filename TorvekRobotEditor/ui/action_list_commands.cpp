/*
 * Connects the action list to the editor view, once with dialogs and once unattended. Both
 * commands take the control's whole text, run the rows over it and hand the result to
 * ReplaceEditorText; cancelling or failing returns before that call, leaving the text alone.
 */
#include "TorvekRobotEditor/ui/action_list_commands.h"

#include <wx/app.h>

#include "TorvekRobotEditor/core/action_list_file.h"
#include "TorvekRobotEditor/core/batch_run.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/replace_editor_text.h"
#include "TorvekRobotEditor/ui/replace_table_dialog.h"
#include "TorvekRobotEditor/ui/replace_table_preview_dialog.h"
#include "libQorm/filesystem/ini_file.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"

namespace robot_editor {

void RegisterActionListCommands(std::function<std::wstring()> presetName) {
  CTorvekRobotEditorView::RegisterCommand(ID_TOOL_REPLACE_DIALOG, OnReplaceTable);
  CTorvekRobotEditorView::RegisterCommand(
      ID_TOOL_REPLACE_PRESET, [presetName = std::move(presetName)](CTorvekRobotEditorView& view) {
        // The name is asked for when the command runs, not at registration; an empty function
        // gives an empty name.
        return OnRunReplacePreset(view, presetName ? presetName() : std::wstring());
      });
}

bool OnReplaceTable(CTorvekRobotEditorView& view) {
  qorm::mfc::CxRichEditCtrl& ctrl = *view.GetRichEditCtrl();
  wxWindow* parent = view.GetFrame();
  for (;;) {
    {
      // The inner scope destroys the editor dialog before the preview opens.
      CReplaceTableDialog dialog(parent);
      if (dialog.ShowModal() != wxID_OK) return true;
    }
    CReplaceTablePreviewDialog preview(parent);
    // Text and rows are fetched anew on each round, after the editor dialog has closed.
    preview.m_text = ctrl.GetText().ToStdWstring();
    preview.m_rows = CurrentActionList();
    if (preview.ShowModal() == wxID_OK) {
      ReplaceEditorText(ctrl, preview.m_text);
      return true;
    }
    // m_back tells a return to the editor dialog from a cancel.
    if (!preview.m_back) return true;
  }
}

bool OnRunReplacePreset(CTorvekRobotEditorView& view, const std::wstring& name) {
  qorm::filesystem::IniFile presets;
  if (presets.Load(ActionPresetPath()) != 0) return false;
  const std::vector<ActionRow> rows = LoadActionListPreset(presets, name);
  if (rows.empty()) return false;
  qorm::mfc::CxRichEditCtrl& ctrl = *view.GetRichEditCtrl();
  const std::wstring text =
      RunActionListUnseen(ctrl.GetText().ToStdWstring(), rows, 0, view.GetFrame());
  ReplaceEditorText(ctrl, text);
  return true;
}

}  // namespace robot_editor
