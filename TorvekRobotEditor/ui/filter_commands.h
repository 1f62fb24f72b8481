// The view commands of the text filters: 32797 (the filter dialog and the preview over the
// document), 32825 (the filter dialog over chosen files on disk) and 32798 (a preset run by
// name without dialogs, for the batch run).
#pragma once

#include <functional>
#include <string>

class CTorvekRobotEditorView;
class wxWindow;

namespace robot_editor {

// Registers the three commands with the view, and the script functions' dialogs over
// `owner()` (the main window). `presetName` gives the preset 32798 runs.
void RegisterFilterCommands(std::function<std::wstring()> presetName,
                            std::function<wxWindow*()> owner);

// 32797: the filter dialog, the filters over the document's lines and, with the preview
// option, the preview until 実行 applies the result as one undo step. A plug-in that fails
// leaves the document as it was and shows the caution with Python's message. Always done.
bool OnFilterDocument(CTorvekRobotEditorView& view);

// 32825: the file selection, the filter dialog and the run over the files in a wait window
// with Cancel; then the count, the files that could not be processed and the first plug-in
// failure. Always done.
bool OnFilterFiles(CTorvekRobotEditorView& view);

// 32798: runs the preset `name` of "Filter.lst" over the document and applies the result
// when a line was recorded. Fails with a warning shown when the file is missing or the preset
// names no filter, and without a message when a plug-in filter of the preset is not installed
// or fails (the document is then unchanged); the reason is kept for the caller
// (LastFilterPresetError).
bool OnRunFilterPreset(CTorvekRobotEditorView& view, const std::wstring& name);

// Why the last 32798 failed; empty after one that was done.
const std::wstring& LastFilterPresetError();

}  // namespace robot_editor
