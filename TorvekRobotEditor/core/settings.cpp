/*
 * Moves the editor's settings between a profile and plain structs held in one object for the whole
 * process. Loading passes each current scalar value to the profile as the fallback, so a fresh
 * struct keeps its defaults where nothing is stored. Saving collects a record's values first and
 * hands them over in a single write. Setup rows only change the struct in memory; they reach the
 * profile with a later Save.
 */
#include "TorvekRobotEditor/core/settings.h"

#include <algorithm>
#include <string>

#include "libQorm/platform/profile.h"
#include "libQorm/util/property_tree.h"

namespace robot_editor {
namespace {

constexpr const wchar_t* kSystem = L"System";
constexpr const wchar_t* kUserDefault = L"UserDefault";
constexpr const wchar_t* kExtAssoc = L"ExtAssoc";
// What GetString gives for an entry the profile does not hold: a stored value is one line of
// the file, so it never holds a line break.
constexpr const wchar_t* kMissing = L"\n";

qorm::platform::ProfileValue IntValue(const wchar_t* section, std::wstring entry, int value) {
  return {section, std::move(entry), std::to_wstring(value)};
}

}  // namespace

// Built with the defaults at the first call; later calls return the same object, so a change
// through one reference shows everywhere.
EditorSettings& Settings() {
  static EditorSettings settings;
  return settings;
}

std::wstring EditorProfileName(int majorVersion) {
  return L"TorvekRobotCodeEditor" + std::to_wstring(majorVersion);
}

void SystemSettings::Load(qorm::platform::Profile& profile) {
  VisualStyle = profile.GetInt(kSystem, L"VisualStyle", VisualStyle);
  LineSpacing = profile.GetInt(kSystem, L"LineSpacing", LineSpacing);
  LeftMargin = profile.GetInt(kSystem, L"LeftMargin", LeftMargin);
  WheelScrollLine = profile.GetInt(kSystem, L"WheelScrollLine", WheelScrollLine);
}

bool SystemSettings::Save(qorm::platform::Profile& profile) const {
  const qorm::platform::ProfileValue values[] = {
      IntValue(kSystem, L"VisualStyle", VisualStyle),
      IntValue(kSystem, L"LineSpacing", LineSpacing),
      IntValue(kSystem, L"LeftMargin", LeftMargin),
      IntValue(kSystem, L"WheelScrollLine", WheelScrollLine),
  };
  return profile.WriteStrings(values);
}

void LoadUserDefault(qorm::platform::Profile& profile, UserDefaultSettings& view,
                     ExtAssocSettings& assoc) {
  view.DisplayLineNo = profile.GetInt(kUserDefault, L"DisplayLineNo", view.DisplayLineNo);
  // The gutter is built that many digits wide: a line number never needs more than ten.
  view.LineNoKeta = std::clamp(profile.GetInt(kUserDefault, L"LineNoKeta", view.LineNoKeta),
                               kMinLineNoKeta, kMaxLineNoKeta);
  view.FontSize = profile.GetInt(kUserDefault, L"FontSize", view.FontSize);
  view.FontName = profile.GetString(kUserDefault, L"FontName", view.FontName);
  // The pairs have no fallback: the list is emptied first, so loading twice does not double it.
  assoc.pairs.clear();
  // Only the upper end is limited here; a Count of zero or below simply gives no pass through the
  // loop.
  const int count = std::min(profile.GetInt(kExtAssoc, L"Count", 0), kMaxExtAssocPairs);
  for (int i = 1; i <= count; ++i) {
    const std::wstring n = std::to_wstring(i);
    // kMissing tells an absent key from one stored empty: with Ext2 stored empty and App2 absent,
    // the pair is kept with two empty texts and reading goes on.
    std::wstring ext = profile.GetString(kExtAssoc, L"Ext" + n, kMissing);
    std::wstring app = profile.GetString(kExtAssoc, L"App" + n, kMissing);
    // A count larger than the pairs written ends at the first pair with neither key.
    if (ext == kMissing && app == kMissing) break;
    if (ext == kMissing) ext.clear();
    if (app == kMissing) app.clear();
    assoc.pairs.push_back({std::move(ext), std::move(app)});
  }
}

bool SaveUserDefault(qorm::platform::Profile& profile, const UserDefaultSettings& view,
                     const ExtAssocSettings& assoc) {
  std::vector<qorm::platform::ProfileValue> values = {
      IntValue(kUserDefault, L"DisplayLineNo", view.DisplayLineNo),
      IntValue(kUserDefault, L"LineNoKeta", view.LineNoKeta),
      IntValue(kUserDefault, L"FontSize", view.FontSize),
      {kUserDefault, L"FontName", view.FontName},
      IntValue(kExtAssoc, L"Count", static_cast<int>(assoc.pairs.size())),
  };
  // Raised before use, so the keys start at 1 as LoadUserDefault expects.
  int n = 0;
  for (const ExtAssocPair& pair : assoc.pairs) {
    const std::wstring number = std::to_wstring(++n);
    values.push_back({kExtAssoc, L"Ext" + number, pair.ext});
    values.push_back({kExtAssoc, L"App" + number, pair.app});
  }
  return profile.WriteStrings(values);
}

void ApplySetupRows(const qorm::util::PropertyTree& rows, SystemSettings& system) {
  auto read = [&rows](const SetupRow& row) { return rows.GetInt(row.name, row.defaultValue); };
  // Rows are taken by position, so this order must match kSetupRows. A LineSpacing of 0 becomes 1
  // and 250 becomes 100. LeftMargin has no row and keeps its value.
  system.VisualStyle = std::clamp(read(kSetupRows[0]), 0, 6);
  system.LineSpacing = std::clamp(read(kSetupRows[1]), 1, 100);
  system.WheelScrollLine = std::clamp(read(kSetupRows[2]), 1, 20);
}

}  // namespace robot_editor
