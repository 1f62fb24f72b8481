// The catalogue's settings: the "System" and "UserDefault" records of the profile, the limits
// of the setup dialog and the settings editor, and the skin a VisualStyle selects.
#pragma once

#include <array>
#include <map>
#include <string>

#include "libQorm/filesystem/path.h"
#include "libQorm/util/version.h"

namespace qorm::platform {
class Profile;
}
namespace qorm::util {
class PropertyTree;
}

namespace vestrel {

// The maker under which the profile is kept, and the profile name of a major version
// ("TorvekVestrel1").
inline constexpr wchar_t kProfileMaker[] = L"Torvek";
std::wstring CatalogProfileName(int majorVersion);

// Section "System".
struct CatalogSystemSettings {
  int VisualStyle = 2;             // 0 Windows 7 ... 6 Office Aqua
  int NumberOfDaysOnNewItem = 30;  // age limit of the new-items node, in days
  int FindBoxWidth = 279;          // pixels of the ribbon's search box
};

// The number of keyword-search field groups (FilterItem0 ... FilterItem5).
inline constexpr int kFilterGroupCount = 6;

// The default download folder: the common documents folder (special folder 13) joined with
// "VELMORA TorvekVestrel"; empty when that folder is unknown.
qorm::filesystem::Path DefaultDownloadPath();

// Section "UserDefault".
struct CatalogUserSettings {
  int AlwaysTop = 1;
  int SortItem = 0;  // 0 name, 1 description, 2 maker, 3 category, 4 date
  int SortType = 0;  // 0 ascending, else descending
  int IconSize = 1;  // 0 very large, 1 large, 2 middle, 3 small
  int IconSizeVeryLarge = 192;
  int IconSizeLarge = 128;
  int IconSizeMiddle = 80;
  int IconSizeSmall = 48;
  int IconSizeList = 64;
  int IconSizeReport = 48;
  qorm::util::Version DBVer;  // program version that last prepared the database
  qorm::filesystem::Path DownloadPath = DefaultDownloadPath();
  std::map<int, int> FilterItem = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 1}};

  // The flag of search group `group` (0 when the group has none).
  int Filter(int group) const;
};

// The two records while the program runs: read once at start-up, written once at exit.
struct CatalogSettings {
  CatalogSystemSettings system;
  CatalogUserSettings user;
};
CatalogSettings& Settings();

// Read "System" / "UserDefault" with the current values as fallbacks (a missing key or a
// text that is no integer keeps the value). DBVer is parsed with Version::Parse. Each
// "FilterItem%d" is read with the fallback -1 and kept when it is not -1; group 0 is then
// set to 1 whatever was stored.
void App_loadSystemSettings(qorm::platform::Profile& profile, CatalogSystemSettings& system);
void App_loadUserDefault(qorm::platform::Profile& profile, CatalogUserSettings& user);
// Write the records in one step each (DBVer as Version::ToText, every filter flag). False,
// with nothing written, when the profile refuses.
bool App_saveSystemSettings(qorm::platform::Profile& profile, const CatalogSystemSettings& system);
bool App_saveUserDefault(qorm::platform::Profile& profile, const CatalogUserSettings& user);

// The skin of a VisualStyle value: 0-6 give the skin values 1, 2, 3, 100, 101, 102, 103, any
// other value 3; the application button's bitmap is 112 for the Office skins (VisualStyle
// 3-6), else 0 (none).
struct CatalogSkin {
  int skin = 3;
  int app_button_bitmap = 0;
};
CatalogSkin CatalogSkinOf(int visualStyle);

// The setup dialog's six icon sizes in the order very large, large, middle, small, list,
// report; "初期化" puts kDefaultIconSizes into its boxes, and each box must hold 16-256.
using IconSizes = std::array<int, 6>;
inline constexpr IconSizes kDefaultIconSizes = {192, 128, 80, 48, 64, 48};
inline constexpr int kMinDialogIconSize = 16;
inline constexpr int kMaxDialogIconSize = 256;
IconSizes GetIconSizes(const CatalogUserSettings& user);
void SetIconSizes(CatalogUserSettings& user, const IconSizes& sizes);
// True when every size lies in 16-256 (the dialog keeps itself open otherwise).
bool IconSizesValid(const IconSizes& sizes);

// A row of the settings editor behind "詳細設定...": key, default and description.
struct CatalogSetupRow {
  const wchar_t* name;
  int defaultValue;
  const wchar_t* description;
};
inline constexpr wchar_t kCatalogSetupSeparator[] = L"【基本】";
inline constexpr CatalogSetupRow kCatalogSetupRows[] = {
    {L"VisualStyle", 2,
     L"ユーザーインターフェーススタイル (0:Windows7, 1:Windows10, 2:Windows10 Dark, "
     L"3:Office Blue, 4:Office Black, 5:Office Silver, 6:Office Aqua)"},
    {L"NumberOfDaysOnNewItem", 30, L"新着に表示する日数"},
    {L"FindBoxWidth", 279, L"検索テキストBOXの幅"},
};
// Shown after every OK of the settings editor.
inline constexpr wchar_t kRestartNotice[] =
    L"設定内容を変更した場合はアプリケーションを再起動する必要があります。";

// Takes the rows edited in the settings editor into `system`: each key as an int (missing or
// not an integer: the row's default), VisualStyle clamped to 0-6, NumberOfDaysOnNewItem to
// 1-9999, FindBoxWidth to 50-1024.
void ApplyCatalogSetupRows(const qorm::util::PropertyTree& rows, CatalogSystemSettings& system);

}  // namespace vestrel
