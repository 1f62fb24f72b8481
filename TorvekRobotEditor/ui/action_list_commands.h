// The view commands of the action list: 32783 (the editor dialog, the preview, the result
// put into the document) and 32830 (a preset run without windows, for the batch run).
#pragma once

#include <functional>
#include <string>

class CTorvekRobotEditorView;

namespace robot_editor {

// Registers both commands with the view. `presetName` gives the preset 32830 runs (the name
// from the command line).
void RegisterActionListCommands(std::function<std::wstring()> presetName);

// 32783: the editor dialog and the preview until 実行 applies the result, or the user
// cancels; "< 戻る" in the preview shows the editor dialog again. Always done.
bool OnReplaceTable(CTorvekRobotEditorView& view);

// 32830: runs the preset `name` of "Action.lst" over the view's text and applies the result
// as one undo step. Fails, without a message, when the file cannot be read or the preset is
// missing or has no rows.
bool OnRunReplacePreset(CTorvekRobotEditorView& view, const std::wstring& name);

}  // namespace robot_editor
