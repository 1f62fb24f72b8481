// The view commands of the FANUC keyword conversion: 32806 (the document with a preview),
// 32810 (".ls" files on disk), 32869 and 32870 (the document without windows, for the batch
// run), and 32807, the Yaskawa JBI merge.
#pragma once

class CTorvekRobotEditorView;

namespace robot_editor {

// Registers the five commands with the view.
void RegisterRobotToolCommands();

// 32806: the direction dialog, then the two-pane preview (checking for Japanese left after
// Japanese to English) until 実行 applies the result as one undo step; "< 戻る" shows the
// direction dialog again. Always done.
bool OnFanucConvert(CTorvekRobotEditorView& view);

// 32810: the batch dialog, then the files converted in a wait window with Cancel, each backed
// up first when asked and written back only where lines changed; then the count and the
// files that could not be converted. Always done.
bool OnFanucBatchConvert(CTorvekRobotEditorView& view);

// 32869 and 32870: the document converted without a window (the engine's messages shown
// once); the result applied as one undo step. Done unless the view has no editor.
bool OnFanucConvertEnToJp(CTorvekRobotEditorView& view);
bool OnFanucConvertJpToEn(CTorvekRobotEditorView& view);

// 32807: the merge dialog, the second job read in its own encoding, the merged text in the
// preview until 実行 applies it; an unreadable job shows "指定されたファイルを開くことができません
// でした。" and the dialog again, as does "< 戻る". Always done.
bool OnYaskawaMerge(CTorvekRobotEditorView& view);

}  // namespace robot_editor
