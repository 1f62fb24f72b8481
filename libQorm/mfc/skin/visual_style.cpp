/*
 * Maps a theme id to a filled-in style record that the ribbon and docking code can read without
 * knowing the skins. The light skins share one builder and differ in its arguments, while the dark
 * skin is assembled from the dark table. Each call returns a fresh copy, so a later theme change
 * does not alter a style already handed out.
 */
#include "libQorm/mfc/skin/visual_style.h"

namespace qorm::mfc {
namespace {

// A light skin: flat Windows look (office_style -1 or 3 for the Windows 10 skin) or one of
// the glossy Office colour styles.
VisualSkinStyle LightStyle(int theme_id, int office_style, bool windows_look, ColorRef primary,
                           ColorRef secondary, ColorRef tertiary, ColorRef caption) {
  VisualSkinStyle s;
  s.theme_id = theme_id;
  s.office_style = office_style;
  s.windows7_look = windows_look;
  // The one flag windows_look sets the flat look, the text button, its width and its face, so
  // these cannot disagree in a light skin.
  s.text_button = windows_look;
  s.button_width = windows_look ? 72 : 45;
  s.button_height = 45;
  s.ribbon_primary = primary;
  s.ribbon_secondary = secondary;
  s.ribbon_tertiary = tertiary;
  s.ribbon_text = Rgb(0, 0, 0);
  // The Windows skins' button is a coloured face with light text; the Office skins show the
  // caller's bitmap on the ribbon's own background.
  s.button_face = windows_look ? tertiary : primary;
  s.dock_background = primary;
  s.dock_active_caption = secondary;
  s.dock_inactive_caption = caption;
  s.dock_caption_text = Rgb(0, 0, 0);
  // The caption argument serves twice, as the inactive caption and as the border.
  s.dock_border = caption;
  return s;
}

}  // namespace

std::optional<VisualSkinStyle> GetVisualSkinStyle(int theme_id) {
  switch (theme_id) {
    case VISUALSKIN_WINDOWS7:
      return LightStyle(theme_id, -1, true, Rgb(223, 233, 245), Rgb(168, 210, 253),
                        Rgb(25, 121, 202), Rgb(218, 218, 218));
    // Office style 3 is also used by the silver skin, so office_style alone does not identify a
    // skin; theme_id does.
    case VISUALSKIN_WINDOWS10:
      // The flat light skin: ribbon background 245,246,247, highlights 168,210,253 and the
      // application button 25,121,202.
      return LightStyle(theme_id, 3, true, Rgb(245, 246, 247), Rgb(168, 210, 253),
                        Rgb(25, 121, 202), Rgb(218, 218, 218));
    case VISUALSKIN_WINDOWS10DARK: {
      VisualSkinStyle s;
      s.theme_id = theme_id;
      s.office_style = 1;
      s.windows7_look = true;
      s.dark = true;
      s.text_button = true;
      s.button_width = 72;
      s.button_height = 45;
      // The colours are copied at this moment. Before theme 3 was first set each lookup gives 0,
      // and the style would be black throughout.
      s.ribbon_primary = GetThemeColor(202);
      s.ribbon_secondary = GetThemeColor(201);
      s.ribbon_tertiary = GetThemeColor(203);
      s.ribbon_text = GetThemeColor(101);
      s.button_face = GetThemeColor(303);
      s.dock_background = GetThemeColor(202);
      s.dock_active_caption = GetThemeColor(201);
      // Same colour as the dock background, (53, 53, 53), so only the active caption at (76, 74,
      // 72) stands out.
      s.dock_inactive_caption = GetThemeColor(202);
      s.dock_caption_text = GetThemeColor(101);
      s.dock_border = GetThemeColor(203);
      return s;
    }
    case VISUALSKIN_OFFICEBLUE:
      return LightStyle(theme_id, 0, false, Rgb(194, 216, 241), Rgb(255, 223, 114), Rgb(0, 0, 0),
                        Rgb(158, 190, 228));
    case VISUALSKIN_OFFICEBLACK:
      return LightStyle(theme_id, 1, false, Rgb(136, 136, 136), Rgb(255, 223, 114), Rgb(0, 0, 0),
                        Rgb(100, 100, 100));
    // The Office style numbers do not follow the theme ids: 102 takes style 3 and 103 takes style
    // 2.
    case VISUALSKIN_OFFICESILVER:
      return LightStyle(theme_id, 3, false, Rgb(208, 212, 221), Rgb(255, 223, 114), Rgb(0, 0, 0),
                        Rgb(180, 186, 198));
    case VISUALSKIN_OFFICEAQUA:
      return LightStyle(theme_id, 2, false, Rgb(180, 208, 220), Rgb(255, 223, 114), Rgb(0, 0, 0),
                        Rgb(150, 186, 200));
    default:
      return std::nullopt;
  }
}

std::wstring ApplicationButtonText(bool japanese) {
  return japanese ? L"ファイル" : L"File";
}

}  // namespace qorm::mfc
