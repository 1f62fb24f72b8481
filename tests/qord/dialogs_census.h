// Every command of the shared library's dialogs that a toolbar, a key or a menu offers, as
// data: where the user reaches it, its caption, the states in which it must be enabled, the
// state it is clicked in, and what the click must do.
#pragma once

#include <wx/defs.h>

#include <vector>

#include "libQord/config_editor.h"
#include "libQord/diff_dialog.h"
#include "libQord/text_editor_toolbar.h"

namespace qord::census {

// The text editor's states.
enum TextState : unsigned {
  kPlain = 1u << 0,     // the text as handed in, caret at the start, nothing selected
  kSelected = 1u << 1,  // its first word selected
  kEdited = 1u << 2,    // a letter typed at the end: undo possible, caret at the end
  kUndone = 1u << 3,    // that letter undone: redo possible
  kReadOnly = 1u << 4,  // the editor opened read-only
};
inline constexpr unsigned kAllTextStates = (kReadOnly << 1) - 1;

// The settings editor's states: which row of the list is selected.
enum SettingState : unsigned {
  kSeparatorRow = 1u << 0,  // a separator
  kAtDefault = 1u << 1,     // a setting at its initial value, which is its default
  kNotDefault = 1u << 2,    // a setting at its initial value, which is not its default
  kChanged = 1u << 3,       // that setting put to its default: no longer its initial value
};

// The difference viewer's one state: four difference blocks, the row between the second
// and the third selected.
enum DiffState : unsigned {
  kBetweenBlocks = 1u << 0,
};

enum class Place {
  kTool,         // a button of the text editor's toolbar
  kKey,          // a key pressed in the text editor's text
  kSettingMenu,  // an item of the settings list's right-click menu
  kDiffButton,   // a navigation button of the difference viewer
  kDiffKey,      // a key pressed in the difference viewer
};

enum class Effect {
  kDialog,         // a modal dialog opens (the font chooser included)
  kTextChanged,    // the text changes
  kCopied,         // the selection is on the clipboard, the text unchanged
  kQuiet,          // before any search: no dialog, no change (only a beep)
  kCaretAtStart,   // the caret at the start of the text
  kCaretAtEnd,     // the caret at the end of the text
  kFontSize,       // the text's font size changes
  kRestored,       // the setting shows its initial value again
  kDefaulted,      // the setting shows its default value
  kFirstBlock,     // the first difference block selected
  kPrevBlock,      // the block before the selected row selected
  kNextBlock,      // the block after the selected row selected
  kLastBlock,      // the last difference block selected
};

struct Row {
  Place place;
  int id;  // command id; for a key, the key code
  const wchar_t* caption;
  unsigned enabledIn;
  unsigned clickIn;  // one state
  Effect effect;
  int modifiers = wxMOD_NONE;  // keys only
};

inline const std::vector<Row>& TextEditorCommands() {
  // Every toolbar button has a handler, so each stays enabled, read-only included.
  static const std::vector<Row> rows = {
      {Place::kTool, kEditCutCommand, L"切り取り (Ctrl+X)", kAllTextStates, kSelected,
       Effect::kTextChanged},
      {Place::kTool, kEditCopyCommand, L"コピー (Ctrl+C)", kAllTextStates, kSelected,
       Effect::kCopied},
      {Place::kTool, kEditPasteCommand, L"貼り付け (Ctrl+V)", kAllTextStates, kPlain,
       Effect::kTextChanged},
      {Place::kTool, kEditUndoCommand, L"元に戻す (Ctrl+Z)", kAllTextStates, kEdited,
       Effect::kTextChanged},
      {Place::kTool, kEditRedoCommand, L"やり直し (Ctrl + Y)", kAllTextStates, kUndone,
       Effect::kTextChanged},
      {Place::kTool, kEditFindCommand, L"検索 (Ctrl+F)", kAllTextStates, kPlain, Effect::kDialog},
      {Place::kTool, kEditFindNextCommand, L"次を検索 (F3)", kAllTextStates, kPlain,
       Effect::kQuiet},
      {Place::kTool, kEditFindPrevCommand, L"前を検索 (Shift+F3)", kAllTextStates, kPlain,
       Effect::kQuiet},
      {Place::kTool, kEditTopCommand, L"先頭へ (Ctrl+Home)", kAllTextStates, kEdited,
       Effect::kCaretAtStart},
      {Place::kTool, kEditJumpCommand, L"指定行へ (Ctrl+G)", kAllTextStates, kPlain,
       Effect::kDialog},
      {Place::kTool, kEditBottomCommand, L"末尾へ (Ctrl+End)", kAllTextStates, kPlain,
       Effect::kCaretAtEnd},
      {Place::kTool, kEditFontSmallCommand, L"文字サイズを小さく", kAllTextStates, kPlain,
       Effect::kFontSize},
      {Place::kTool, kEditFontLargeCommand, L"文字サイズを大きく", kAllTextStates, kPlain,
       Effect::kFontSize},
      {Place::kTool, kEditFontCommand, L"表示フォントを変更", kAllTextStates, kPlain,
       Effect::kDialog},
      {Place::kKey, 'X', L"Ctrl+X", kAllTextStates, kSelected, Effect::kTextChanged,
       wxMOD_CONTROL},
      {Place::kKey, 'C', L"Ctrl+C", kAllTextStates, kSelected, Effect::kCopied, wxMOD_CONTROL},
      {Place::kKey, 'V', L"Ctrl+V", kAllTextStates, kPlain, Effect::kTextChanged, wxMOD_CONTROL},
      {Place::kKey, 'F', L"Ctrl+F", kAllTextStates, kPlain, Effect::kDialog, wxMOD_CONTROL},
      {Place::kKey, 'G', L"Ctrl+G", kAllTextStates, kPlain, Effect::kDialog, wxMOD_CONTROL},
      {Place::kKey, WXK_F3, L"F3", kAllTextStates, kPlain, Effect::kQuiet},
      {Place::kKey, WXK_F3, L"Shift+F3", kAllTextStates, kPlain, Effect::kQuiet, wxMOD_SHIFT},
      {Place::kKey, WXK_TAB, L"Tab", kAllTextStates, kPlain, Effect::kTextChanged},
  };
  return rows;
}

inline const std::vector<Row>& SettingsEditorCommands() {
  static const std::vector<Row> rows = {
      {Place::kSettingMenu, CConfigEditor::kModifyCommand, L"値を変更...",
       kAtDefault | kNotDefault | kChanged, kAtDefault, Effect::kDialog},
      {Place::kSettingMenu, CConfigEditor::kRestoreCommand, L"変更前の値に戻す", kChanged, kChanged,
       Effect::kRestored},
      {Place::kSettingMenu, CConfigEditor::kInitCommand, L"既定値に戻す", kNotDefault, kNotDefault,
       Effect::kDefaulted},
  };
  return rows;
}

inline const std::vector<Row>& DiffViewerCommands() {
  static const std::vector<Row> rows = {
      {Place::kDiffButton, CDiffDialog::kTopItem, L"最初のブロック(&T)", kBetweenBlocks,
       kBetweenBlocks, Effect::kFirstBlock},
      {Place::kDiffButton, CDiffDialog::kPrevItem, L"前のブロック(&B)", kBetweenBlocks,
       kBetweenBlocks, Effect::kPrevBlock},
      {Place::kDiffButton, CDiffDialog::kNextItem, L"次のブロック(&N)", kBetweenBlocks,
       kBetweenBlocks, Effect::kNextBlock},
      {Place::kDiffButton, CDiffDialog::kLastItem, L"最後のブロック(&L)", kBetweenBlocks,
       kBetweenBlocks, Effect::kLastBlock},
      {Place::kDiffKey, WXK_HOME, L"Ctrl+Home", kBetweenBlocks, kBetweenBlocks,
       Effect::kFirstBlock, wxMOD_CONTROL},
      {Place::kDiffKey, WXK_UP, L"Ctrl+Up", kBetweenBlocks, kBetweenBlocks, Effect::kPrevBlock,
       wxMOD_CONTROL},
      {Place::kDiffKey, WXK_DOWN, L"Ctrl+Down", kBetweenBlocks, kBetweenBlocks,
       Effect::kNextBlock, wxMOD_CONTROL},
      {Place::kDiffKey, WXK_END, L"Ctrl+End", kBetweenBlocks, kBetweenBlocks, Effect::kLastBlock,
       wxMOD_CONTROL},
      {Place::kDiffKey, 'T', L"T", kBetweenBlocks, kBetweenBlocks, Effect::kFirstBlock},
      {Place::kDiffKey, 'B', L"B", kBetweenBlocks, kBetweenBlocks, Effect::kPrevBlock},
      {Place::kDiffKey, 'N', L"N", kBetweenBlocks, kBetweenBlocks, Effect::kNextBlock},
      {Place::kDiffKey, 'L', L"L", kBetweenBlocks, kBetweenBlocks, Effect::kLastBlock},
  };
  return rows;
}

}  // namespace qord::census
