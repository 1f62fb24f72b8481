/*
 * Moves the settings between the profile, the records in memory and the dialogs. Loading uses a
 * record's present values as fallbacks, so the record must hold its defaults beforehand; saving
 * gathers a whole record and passes it on in a single write. Each key is spelled once for loading
 * and once for saving, and the two must stay equal or a saved value is not found at the next
 * start. The icon size, skin and setup row helpers work on values and do not touch the profile.
 */
#include "TorvekVestrel/core/catalog_settings.h"

#include <algorithm>
#include <vector>

#include "libQorm/platform/profile.h"
#include "libQorm/util/property_tree.h"

namespace vestrel {

namespace {

constexpr wchar_t kSystem[] = L"System";
constexpr wchar_t kUserDefault[] = L"UserDefault";

qorm::platform::ProfileValue IntValue(const wchar_t* section, std::wstring entry, int value) {
  return {section, std::move(entry), std::to_wstring(value)};
}

// Shared by loading and saving so that their keys agree; group 3 gives "FilterItem3".
std::wstring FilterKey(int group) {
  return L"FilterItem" + std::to_wstring(group);
}

}  // namespace

std::wstring CatalogProfileName(int majorVersion) {
  return L"TorvekVestrel" + std::to_wstring(majorVersion);
}

int CatalogUserSettings::Filter(int group) const {
  // Uses find because operator[] would insert a missing group and cannot be called on a const map.
  const auto it = FilterItem.find(group);
  return it == FilterItem.end() ? 0 : it->second;
}

qorm::filesystem::Path DefaultDownloadPath() {
  return qorm::filesystem::Path::GetSpecialFolder(qorm::filesystem::kCommonDocuments)
      .Combine(L"VELMORA TorvekVestrel");
}

CatalogSettings& Settings() {
  // Built on the first call, which also runs DefaultDownloadPath for the member's default. Callers
  // get a reference to the same object, so a change made by one is seen by the others.
  static CatalogSettings settings;
  return settings;
}

// Takes the numbers as stored, without a range check; CatalogSkinOf accepts a VisualStyle outside
// 0-6.
void App_loadSystemSettings(qorm::platform::Profile& profile, CatalogSystemSettings& s) {
  s.VisualStyle = profile.GetInt(kSystem, L"VisualStyle", s.VisualStyle);
  s.NumberOfDaysOnNewItem =
      profile.GetInt(kSystem, L"NumberOfDaysOnNewItem", s.NumberOfDaysOnNewItem);
  s.FindBoxWidth = profile.GetInt(kSystem, L"FindBoxWidth", s.FindBoxWidth);
}

void App_loadUserDefault(qorm::platform::Profile& profile, CatalogUserSettings& u) {
  auto get = [&profile](const wchar_t* key, int& value) {
    value = profile.GetInt(kUserDefault, key, value);
  };
  get(L"AlwaysTop", u.AlwaysTop);
  get(L"SortItem", u.SortItem);
  get(L"SortType", u.SortType);
  get(L"IconSize", u.IconSize);
  get(L"IconSizeVeryLarge", u.IconSizeVeryLarge);
  get(L"IconSizeLarge", u.IconSizeLarge);
  get(L"IconSizeMiddle", u.IconSizeMiddle);
  get(L"IconSizeSmall", u.IconSizeSmall);
  get(L"IconSizeList", u.IconSizeList);
  get(L"IconSizeReport", u.IconSizeReport);
  // The fallback is the current version's own text, so Parse has a text to read even when the key
  // is missing.
  u.DBVer.Parse(profile.GetString(kUserDefault, L"DBVer", u.DBVer.ToText()));
  u.DownloadPath = profile.GetString(kUserDefault, L"DownloadPath", u.DownloadPath.GetText());
  for (int group = 0; group < kFilterGroupCount; ++group) {
    // Here -1 stands for "not stored", so a group without a key keeps the flag it had, such as 0
    // for group 4 in a fresh record.
    const int value = profile.GetInt(kUserDefault, FilterKey(group), -1);
    if (value != -1) u.FilterItem[group] = value;
  }
  // Group 0 is the name column, which SearchColumns includes whatever its flag says; this keeps
  // the record in step with that.
  u.FilterItem[0] = 1;
}

bool App_saveSystemSettings(qorm::platform::Profile& profile, const CatalogSystemSettings& s) {
  const qorm::platform::ProfileValue values[] = {
      IntValue(kSystem, L"VisualStyle", s.VisualStyle),
      IntValue(kSystem, L"NumberOfDaysOnNewItem", s.NumberOfDaysOnNewItem),
      IntValue(kSystem, L"FindBoxWidth", s.FindBoxWidth),
  };
  return profile.WriteStrings(values);
}

bool App_saveUserDefault(qorm::platform::Profile& profile, const CatalogUserSettings& u) {
  std::vector<qorm::platform::ProfileValue> values = {
      IntValue(kUserDefault, L"AlwaysTop", u.AlwaysTop),
      IntValue(kUserDefault, L"SortItem", u.SortItem),
      IntValue(kUserDefault, L"SortType", u.SortType),
      IntValue(kUserDefault, L"IconSize", u.IconSize),
      IntValue(kUserDefault, L"IconSizeVeryLarge", u.IconSizeVeryLarge),
      IntValue(kUserDefault, L"IconSizeLarge", u.IconSizeLarge),
      IntValue(kUserDefault, L"IconSizeMiddle", u.IconSizeMiddle),
      IntValue(kUserDefault, L"IconSizeSmall", u.IconSizeSmall),
      IntValue(kUserDefault, L"IconSizeList", u.IconSizeList),
      IntValue(kUserDefault, L"IconSizeReport", u.IconSizeReport),
      {kUserDefault, L"DBVer", u.DBVer.ToText()},
      {kUserDefault, L"DownloadPath", u.DownloadPath.GetText()},
  };
  // Walks the map instead of counting to kFilterGroupCount, so a flag for a group beyond 5 would
  // be written although loading does not read it.
  for (const auto& [group, flag] : u.FilterItem) {
    values.push_back(IntValue(kUserDefault, FilterKey(group), flag));
  }
  return profile.WriteStrings(values);
}

CatalogSkin CatalogSkinOf(int visualStyle) {
  static constexpr int kSkins[] = {1, 2, 3, 100, 101, 102, 103};
  // Must come before the table is indexed. Style 4 gives skin 101 with bitmap 112; style 7 gives
  // skin 3 without a bitmap, the same as style 2.
  if (visualStyle < 0 || visualStyle > 6) return {3, 0};
  return {kSkins[visualStyle], visualStyle >= 3 ? 112 : 0};
}

// The position in the array is the only link to the field, so this order, the one in SetIconSizes
// and kDefaultIconSizes must change together.
IconSizes GetIconSizes(const CatalogUserSettings& u) {
  return {u.IconSizeVeryLarge, u.IconSizeLarge, u.IconSizeMiddle,
          u.IconSizeSmall,     u.IconSizeList,  u.IconSizeReport};
}

// Stores the sizes unchecked; a caller that needs the dialog's limits asks IconSizesValid first.
// The chosen IconSize is left alone.
void SetIconSizes(CatalogUserSettings& u, const IconSizes& sizes) {
  u.IconSizeVeryLarge = sizes[0];
  u.IconSizeLarge = sizes[1];
  u.IconSizeMiddle = sizes[2];
  u.IconSizeSmall = sizes[3];
  u.IconSizeList = sizes[4];
  u.IconSizeReport = sizes[5];
}

bool IconSizesValid(const IconSizes& sizes) {
  return std::all_of(sizes.begin(), sizes.end(), [](int size) {
    // Both limits are included: 16 and 256 pass, 15 and 257 fail the whole set.
    return size >= kMinDialogIconSize && size <= kMaxDialogIconSize;
  });
}

void ApplyCatalogSetupRows(const qorm::util::PropertyTree& rows, CatalogSystemSettings& system) {
  auto read = [&rows](const CatalogSetupRow& row) {
    // The fallback is the row's default, not the value now in the record, so a missing key resets
    // that setting.
    return rows.GetInt(row.name, row.defaultValue);
  };
  // Rows are picked by position, so a reordering of kCatalogSetupRows must be repeated here. An
  // edited day count of 0 becomes 1, and a box width of 2000 becomes 1024.
  system.VisualStyle = std::clamp(read(kCatalogSetupRows[0]), 0, 6);
  system.NumberOfDaysOnNewItem = std::clamp(read(kCatalogSetupRows[1]), 1, 9999);
  system.FindBoxWidth = std::clamp(read(kCatalogSetupRows[2]), 50, 1024);
}

}  // namespace vestrel
