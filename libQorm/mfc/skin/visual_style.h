// What each visual skin selects: ribbon look and colours, dock colours, application button.
#pragma once

#include <optional>
#include <string>

#include "libQorm/mfc/skin/theme.h"

namespace qorm::mfc {

// The colours and parts one skin gives the ribbon bar, the docking panes and the
// application button.
struct VisualSkinStyle {
  int theme_id = 0;
  // The Office 2007 colour style the skin is modelled on (0 Luna Blue, 1 Obsidian Black,
  // 2 Aqua, 3 Silver), or -1 for the plain Windows 7 skin.
  int office_style = -1;
  // The flat "Windows 7 look" of the bar (skins 1 to 3); off for the Office skins, which
  // draw the glossy look.
  bool windows7_look = false;
  // The dark skin: controls take their colours from the dark table.
  bool dark = false;
  // The application button shows a text ("ファイル" / "File") instead of the caller's bitmap.
  bool text_button = false;
  // Application button size at 96 DPI (scale with ScaleX / ScaleY).
  int button_width = 0;
  int button_height = 0;
  // Ribbon colour scheme: background, highlight and accent.
  ColorRef ribbon_primary = 0;
  ColorRef ribbon_secondary = 0;
  ColorRef ribbon_tertiary = 0;
  // Text of tabs, panel captions and buttons.
  ColorRef ribbon_text = 0;
  // Application button face.
  ColorRef button_face = 0;
  // Docking panes: background and sashes, captions, caption text and borders.
  ColorRef dock_background = 0;
  ColorRef dock_active_caption = 0;
  ColorRef dock_inactive_caption = 0;
  ColorRef dock_caption_text = 0;
  ColorRef dock_border = 0;
};

// The style of a theme id of VISUALSKIN; empty for any other id. The dark skin's colours are
// read from the dark table (GetThemeColor), so ask after SetColorTheme(3).
std::optional<VisualSkinStyle> GetVisualSkinStyle(int theme_id);

// The text of the Windows skins' application button: "ファイル" under a Japanese user
// interface, else "File".
std::wstring ApplicationButtonText(bool japanese);

}  // namespace qorm::mfc
