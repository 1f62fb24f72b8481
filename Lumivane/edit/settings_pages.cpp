/*
 * Carries the settings between the user defaults and the two value structs behind the settings
 * sheet. The From functions copy values out, and StoreSetupSheet writes both pages back together
 * before it notifies the views. Both directions use one table of colour members, so a colour keeps
 * its index. No range is tested here; callers must do that before storing.
 */
#include "Lumivane/edit/settings_pages.h"

#include "Lumivane/doc/lumivane_doc.h"

namespace lumivane {

namespace {

// The colour members of the settings in the page's order.
constexpr std::array<int UserDefaultSettings::*, SetupDispValues::kColorCount> kColorMembers{
    &UserDefaultSettings::ColorPath,        &UserDefaultSettings::ColorRapidPath,
    &UserDefaultSettings::ColorArcPath,     &UserDefaultSettings::ColorModel,
    &UserDefaultSettings::ColorBack1b,      &UserDefaultSettings::ColorBack2b,
    &UserDefaultSettings::ColorSelect,      &UserDefaultSettings::ColorCurrentMarker,
    &UserDefaultSettings::ColorVectorMarker};

}  // namespace

SetupSystemValues SetupSystemValues::From(const UserDefaultSettings& settings) {
  SetupSystemValues values;
  values.defaultFolder = settings.GetFolder(UserDefaultSettings::Folder::kDefault);
  values.enableSyncDoneWindow = settings.EnableSyncDoneWindow;
  values.enableBAKFile = settings.EnableBAKFile;
  values.importToolDir = settings.ImportToolDir;
  values.modelingToleranceArc = settings.ModelingToleranceArc;
  return values;
}

SetupDispValues SetupDispValues::From(const UserDefaultSettings& settings) {
  SetupDispValues values;
  // The table's order must match kDefaultColors, or a reset followed by a store would put colours
  // on the wrong settings: index 2 is ColorArcPath and its default is 65535.
  for (std::size_t i = 0; i < kColorCount; ++i) values.colors[i] = settings.*kColorMembers[i];
  values.enableCulling = settings.EnableCulling;
  values.enableAnimation = settings.EnableAnimation;
  values.tolerance2DArc = settings.Tolerance2DArc;
  values.defaultToolLength = settings.DefaultToolLength;
  return values;
}

void StoreSetupSheet(const SetupSystemValues& system, const SetupDispValues& disp,
                     UserDefaultSettings& settings, CLumivaneDoc& doc) {
  settings.SetFolder(UserDefaultSettings::Folder::kDefault, system.defaultFolder);
  settings.EnableSyncDoneWindow = system.enableSyncDoneWindow;
  settings.EnableBAKFile = system.enableBAKFile;
  settings.ImportToolDir = system.importToolDir;
  settings.ModelingToleranceArc = system.modelingToleranceArc;
  for (std::size_t i = 0; i < SetupDispValues::kColorCount; ++i) {
    settings.*kColorMembers[i] = disp.colors[i];
  }
  settings.EnableCulling = disp.enableCulling;
  settings.EnableAnimation = disp.enableAnimation;
  settings.Tolerance2DArc = disp.tolerance2DArc;
  settings.DefaultToolLength = disp.defaultToolLength;
  // Sent after the last assignment, so a view that reads the settings while handling a hint finds
  // the new values.
  for (const int hint : {2, 8, 12}) doc.UpdateViewsWithHint(hint);
}

}  // namespace lumivane
