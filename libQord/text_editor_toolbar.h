// The text editor's toolbar: its fifteen commands with their tooltips, in order with their
// separators.
#pragma once

#include <wx/toolbar.h>

#include <string>

namespace qord {

// Commands of the text editor, as the toolbar and the keys send them.
inline constexpr int kEditCutCommand = 32788;
inline constexpr int kEditCopyCommand = 32789;
inline constexpr int kEditPasteCommand = 32790;
inline constexpr int kEditUndoCommand = 32791;
inline constexpr int kEditRedoCommand = 32792;
inline constexpr int kEditFindCommand = 1032;
inline constexpr int kEditFindNextCommand = 32771;
inline constexpr int kEditFindPrevCommand = 32781;
inline constexpr int kEditTopCommand = 32782;
inline constexpr int kEditJumpCommand = 32783;
inline constexpr int kEditBottomCommand = 32784;
inline constexpr int kEditFontSmallCommand = 32785;
inline constexpr int kEditFontLargeCommand = 32786;
inline constexpr int kEditFontCommand = 32787;

// The tooltip of command `id` from the library's string table; empty for any other id.
std::wstring TextEditorToolTip(int id);

// A flat toolbar without gripper that carries the editor's commands. Every button stays
// enabled, read-only included: each has a handler in the editor. Its command events go up
// to the editor dialog, its owner.
class CTextEditorToolBar : public wxToolBar {
 public:
  // Creates the toolbar with id `id` on `parent` and adds the commands.
  CTextEditorToolBar(wxWindow* parent, int id);
  ~CTextEditorToolBar() override;
};

}  // namespace qord
