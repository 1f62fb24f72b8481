// The process-wide skin: theme id, dark colour table and the skinned-flag defaults.
#pragma once

#include <cstdint>

namespace qorm {

// The seven visual skins; the values are the theme ids stored by mfc::SetColorTheme.
enum VISUALSKIN : int {
  VISUALSKIN_WINDOWS7 = 1,
  VISUALSKIN_WINDOWS10 = 2,
  VISUALSKIN_WINDOWS10DARK = 3,
  VISUALSKIN_OFFICEBLUE = 100,
  VISUALSKIN_OFFICEBLACK = 101,
  VISUALSKIN_OFFICESILVER = 102,
  VISUALSKIN_OFFICEAQUA = 103,
};

}  // namespace qorm

namespace qorm::mfc {

// A colour as 0x00BBGGRR (red in the low byte), the layout the profile and the colour
// tables use.
using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}
constexpr int RedOf(ColorRef c) {
  return static_cast<int>(c & 0xff);
}
constexpr int GreenOf(ColorRef c) {
  return static_cast<int>((c >> 8) & 0xff);
}
constexpr int BlueOf(ColorRef c) {
  return static_cast<int>((c >> 16) & 0xff);
}

// The theme id under which the dark colours apply.
inline constexpr int kDarkThemeId = VISUALSKIN_WINDOWS10DARK;

// Stores the process-wide theme id. Theme 3 fills the dark colour table; any other id leaves
// the table as it is (values stay, but nothing uses them while the id is not 3). Never fails.
void SetColorTheme(int theme_id);

// The stored theme id; 0 until SetColorTheme is called.
int GetColorTheme();

// The dark table's value for `id` (e.g. 901 window background, 101 text); 0 for an id that
// is not in the table and for every id before theme 3 was first chosen. Ids 371 and 381 hold
// the number 100 (the dark colour scheme of lists and property grids), not a colour.
ColorRef GetThemeColor(int id);

// The skin colour table as the tool library reads it: GetThemeColor, except that 302 and 334
// give 0 there.
ColorRef GetSkinColor(int id);

// True when a window whose own skinned flag is `skinned` draws the dark skin: the flag is on
// and the stored theme id is 3.
bool UseDarkSkin(bool skinned);

// The theme id for a program's visual style setting: 0..6 give 1, 2, 3, 100, 101, 102, 103;
// any other value gives 3. Systems older than version code 60
// always give 1.
int ThemeIdFromVisualStyle(int setting, int os_version_code = 100);

// The skinned flag that new dialogs (and new property sheets) start with; both start on.
// Programs set them at start-up, before building any dialog.
void SetDefaultDialogSkinned(bool skinned);
bool GetDefaultDialogSkinned();
void SetDefaultSheetSkinned(bool skinned);
bool GetDefaultSheetSkinned();

}  // namespace qorm::mfc
