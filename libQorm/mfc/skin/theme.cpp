/*
 * Keeps the process-wide theme id, the skinned defaults and a fixed dark colour table.
 * SetColorTheme opens the table to readers the first time the dark id is stored, and lookups give
 * 0 until then. Whether a window is dark is a separate question that depends on the current id, so
 * the table can answer while another theme is active.
 */
#include "libQorm/mfc/skin/theme.h"

#include <algorithm>
#include <array>

namespace qorm::mfc {
namespace {

struct SkinColorEntry {
  int id;
  ColorRef value;
};

// The dark skin's colours, sorted by id.
constexpr std::array<SkinColorEntry, 27> kDarkTable = {{
    {101, Rgb(170, 170, 170)},
    {102, Rgb(95, 95, 95)},
    {201, Rgb(76, 74, 72)},
    {202, Rgb(53, 53, 53)},
    {203, Rgb(37, 37, 38)},
    {301, Rgb(53, 53, 53)},
    {302, Rgb(192, 192, 192)},
    {303, Rgb(87, 85, 83)},
    {304, Rgb(192, 192, 192)},
    {311, Rgb(170, 170, 170)},
    {312, Rgb(76, 74, 72)},
    {313, Rgb(95, 95, 95)},
    {314, Rgb(170, 170, 170)},
    {321, Rgb(170, 170, 170)},
    {322, Rgb(76, 74, 72)},
    {323, Rgb(95, 95, 95)},
    {324, Rgb(170, 170, 170)},
    {331, Rgb(255, 255, 255)},
    {332, Rgb(225, 225, 225)},
    {333, Rgb(16, 16, 16)},
    {334, Rgb(192, 192, 192)},
    {341, Rgb(0, 124, 249)},
    {342, Rgb(30, 142, 255)},
    {343, Rgb(160, 0, 80)},
    {371, 100},
    {381, 100},
    {901, Rgb(53, 53, 53)},
}};

struct ThemeState {
  int theme_id = 0;
  bool table_filled = false;
  bool dialog_skinned = true;
  bool sheet_skinned = true;
};

// One shared instance, created on first use, so calls made during static initialisation of other
// sources also find it ready.
ThemeState& State() {
  static ThemeState state;
  return state;
}

}  // namespace

void SetColorTheme(int theme_id) {
  State().theme_id = theme_id;
  // Set to true and not cleared again: after ids 3 and then 1, GetThemeColor(101) still gives its
  // grey while UseDarkSkin gives false.
  if (theme_id == kDarkThemeId) State().table_filled = true;
}

int GetColorTheme() {
  return State().theme_id;
}

ColorRef GetThemeColor(int id) {
  if (!State().table_filled) return 0;
  const auto* end = kDarkTable.end();
  // The binary search depends on the table staying sorted by id. It stops at the first id not
  // below the key, so the match must be checked: 325 stops at 331 and gives 0.
  const auto* it = std::lower_bound(kDarkTable.begin(), end, id,
                                    [](const SkinColorEntry& e, int key) { return e.id < key; });
  return it != end && it->id == id ? it->value : 0;
}

ColorRef GetSkinColor(int id) {
  return id == 302 || id == 334 ? 0 : GetThemeColor(id);
}

bool UseDarkSkin(bool skinned) {
  return skinned && State().theme_id == kDarkThemeId;
}

int ThemeIdFromVisualStyle(int setting, int os_version_code) {
  static constexpr int kIds[] = {VISUALSKIN_WINDOWS7,      VISUALSKIN_WINDOWS10,
                                 VISUALSKIN_WINDOWS10DARK, VISUALSKIN_OFFICEBLUE,
                                 VISUALSKIN_OFFICEBLACK,   VISUALSKIN_OFFICESILVER,
                                 VISUALSKIN_OFFICEAQUA};
  // The system version is tested before the setting: version 50 with setting 4 gives 1, not 101.
  if (os_version_code < 60) return VISUALSKIN_WINDOWS7;
  // Keeps the index within the seven entries of kIds; -1 and 7 both end here.
  if (setting < 0 || setting > 6) return VISUALSKIN_WINDOWS10DARK;
  return kIds[setting];
}

void SetDefaultDialogSkinned(bool skinned) {
  State().dialog_skinned = skinned;
}
bool GetDefaultDialogSkinned() {
  return State().dialog_skinned;
}
void SetDefaultSheetSkinned(bool skinned) {
  State().sheet_skinned = skinned;
}
bool GetDefaultSheetSkinned() {
  return State().sheet_skinned;
}

}  // namespace qorm::mfc
