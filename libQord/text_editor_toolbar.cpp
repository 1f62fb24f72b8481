/*
 * Builds the editor's toolbar from two constant tables, one giving button order and pictures, the
 * other the tooltips. The constructor walks the button table and looks up each tooltip by command
 * id through TextEditorToolTip. A new button therefore needs an entry in both tables, or it
 * appears with an empty tooltip.
 */
#include "libQord/text_editor_toolbar.h"

#include <array>

#include "libQorm/mfc/skin/pictures.h"
#include "libQorm/platform/screen_scale.h"

namespace qord {
namespace {

// The library's string table entries of the toolbar's tooltips.
struct ToolText {
  int id;
  const wchar_t* text;
};
// The array size must match the list: an extra entry does not compile, while a missing one leaves
// an entry with id 0 and a null text, from which no string may be built.
constexpr std::array<ToolText, 14> kToolTexts = {{
    {kEditCutCommand, L"切り取り (Ctrl+X)"},
    {kEditCopyCommand, L"コピー (Ctrl+C)"},
    {kEditPasteCommand, L"貼り付け (Ctrl+V)"},
    {kEditUndoCommand, L"元に戻す (Ctrl+Z)"},
    {kEditRedoCommand, L"やり直し (Ctrl + Y)"},
    {kEditFindCommand, L"検索 (Ctrl+F)"},
    {kEditFindNextCommand, L"次を検索 (F3)"},
    {kEditFindPrevCommand, L"前を検索 (Shift+F3)"},
    {kEditTopCommand, L"先頭へ (Ctrl+Home)"},
    {kEditJumpCommand, L"指定行へ (Ctrl+G)"},
    {kEditBottomCommand, L"末尾へ (Ctrl+End)"},
    {kEditFontSmallCommand, L"文字サイズを小さく"},
    {kEditFontLargeCommand, L"文字サイズを大きく"},
    {kEditFontCommand, L"表示フォントを変更"},
}};

// The buttons in order with their pictures; 0 stands for a separator.
constexpr qorm::mfc::PictureName kButtons[] = {
    {kEditCutCommand, "edit-cut"},
    {kEditCopyCommand, "edit-copy"},
    {kEditPasteCommand, "edit-paste"},
    {0, nullptr},
    {kEditUndoCommand, "edit-undo"},
    {kEditRedoCommand, "edit-redo"},
    {0, nullptr},
    {kEditFindCommand, "edit-find"},
    {kEditFindNextCommand, "qorm-find-next"},
    {kEditFindPrevCommand, "qorm-find-previous"},
    {kEditTopCommand, "go-top"},
    {kEditJumpCommand, "go-jump"},
    {kEditBottomCommand, "go-bottom"},
    {0, nullptr},
    {kEditFontSmallCommand, "qorm-font-smaller"},
    {kEditFontLargeCommand, "qorm-font-larger"},
    {kEditFontCommand, "font-select"},
};

}  // namespace

std::wstring TextEditorToolTip(int id) {
  for (const ToolText& entry : kToolTexts) {
    if (entry.id == id) return entry.text;
  }
  return {};
}

CTextEditorToolBar::CTextEditorToolBar(wxWindow* parent, int id)
    : wxToolBar(parent, id, wxDefaultPosition, wxDefaultSize,
                wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER) {
  const int size = qorm::mfc::ScaleX(16);
  // Set before the tools are added, so that the toolbar lays them out for the scaled picture size.
  SetToolBitmapSize(wxSize(size, size));
  for (const qorm::mfc::PictureName& button : kButtons) {
    // Separators carry a null picture name, so they must be sorted out before a picture is loaded.
    if (button.id == 0) {
      AddSeparator();
    } else {
      AddTool(button.id, wxString(), qorm::mfc::LoadPictureBundle(button.icon, size),
              TextEditorToolTip(button.id));
    }
  }
  // wxToolBar needs this call after the last tool is added; without it the new tools may not show.
  Realize();
}

CTextEditorToolBar::~CTextEditorToolBar() = default;

}  // namespace qord
