#include "libQord/text_editor_toolbar.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>

#include <array>

#include "libQorm/platform/screen_scale.h"

namespace qord {
namespace {

// The library's string table entries of the toolbar's tooltips.
struct ToolText {
  int id;
  const wchar_t* text;
};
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

// The buttons in order; 0 stands for a separator. Each has its stock picture, or failing
// that a letter drawn here.
struct ToolButton {
  int id;
  const char* art;
  const wchar_t* letter;
  double letter_scale;
};
constexpr std::array<ToolButton, 17> kButtons = {{
    {kEditCutCommand, wxART_CUT, L"X", 0.8},
    {kEditCopyCommand, wxART_COPY, L"C", 0.8},
    {kEditPasteCommand, wxART_PASTE, L"V", 0.8},
    {0, nullptr, nullptr, 0},
    {kEditUndoCommand, wxART_UNDO, L"↶", 0.9},
    {kEditRedoCommand, wxART_REDO, L"↷", 0.9},
    {0, nullptr, nullptr, 0},
    {kEditFindCommand, wxART_FIND, L"F", 0.8},
    {kEditFindNextCommand, nullptr, L"↓", 0.9},
    {kEditFindPrevCommand, nullptr, L"↑", 0.9},
    {kEditTopCommand, nullptr, L"⤒", 0.9},
    {kEditJumpCommand, nullptr, L"#", 0.8},
    {kEditBottomCommand, nullptr, L"⤓", 0.9},
    {0, nullptr, nullptr, 0},
    {kEditFontSmallCommand, nullptr, L"A", 0.6},
    {kEditFontLargeCommand, nullptr, L"A", 1.0},
    {kEditFontCommand, nullptr, L"F", 0.8},
}};

// A letter in dark grey on a transparent square of `size` pixels.
wxBitmap LetterBitmap(const wchar_t* letter, double scale, int size) {
  wxBitmap bitmap(size, size, 32);
  bitmap.UseAlpha();
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxFont font(wxFontInfo(size * scale * 0.9).Bold());
    dc.SetFont(font);
    dc.SetTextForeground(wxColour(60, 60, 60));
    const wxSize extent = dc.GetTextExtent(letter);
    dc.DrawText(letter, (size - extent.x) / 2, (size - extent.y) / 2);
  }
  // White becomes transparent, so the letter sits on the toolbar's own background.
  wxImage image = bitmap.ConvertToImage();
  if (!image.HasAlpha()) image.InitAlpha();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int grey = (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
      image.SetAlpha(x, y, static_cast<unsigned char>(255 - grey));
      image.SetRGB(x, y, 60, 60, 60);
    }
  }
  return wxBitmap(image);
}

wxBitmap ButtonBitmap(const ToolButton& button, int size) {
  if (button.art != nullptr) {
    const wxBitmap stock = wxArtProvider::GetBitmap(button.art, wxART_TOOLBAR, wxSize(size, size));
    if (stock.IsOk()) return stock;
  }
  return LetterBitmap(button.letter, button.letter_scale, size);
}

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
  SetToolBitmapSize(wxSize(size, size));
  for (const ToolButton& button : kButtons) {
    if (button.id == 0) {
      AddSeparator();
    } else {
      AddTool(button.id, wxString(), ButtonBitmap(button, size), TextEditorToolTip(button.id));
    }
  }
  Realize();
}

CTextEditorToolBar::~CTextEditorToolBar() = default;

}  // namespace qord
