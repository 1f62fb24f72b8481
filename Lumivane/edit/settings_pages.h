// The values of the settings sheet's two pages (the system page "基本" and the display page
// "表示"): filled from section "UserDefault", checked against their ranges, stored back.
#pragma once

#include <array>
#include <string>

#include "Lumivane/doc/viewer_profile.h"

namespace lumivane {

class CLumivaneDoc;

// A number field's accepted range, both ends included.
struct SettingRange {
  double min;
  double max;
};

// The system page: save folder, sync window, backups, tool direction, modelling tolerance.
struct SetupSystemValues {
  static constexpr SettingRange kModelingToleranceArcRange{0.01, 1.0};

  std::wstring defaultFolder;
  int enableSyncDoneWindow = 1;
  int enableBAKFile = 1;
  int importToolDir = 0;  // 0 inward, 1 outward
  double modelingToleranceArc = 0.02;

  static SetupSystemValues From(const UserDefaultSettings& settings);
};

// The display page: nine colours, back faces, animation, display tolerance, tool length.
struct SetupDispValues {
  static constexpr std::size_t kColorCount = 9;
  static constexpr SettingRange kTolerance2DArcRange{0.001, 1.0};
  static constexpr SettingRange kDefaultToolLengthRange{0.0, 9999.999};
  // The colours "初期化" puts back, in the page's order: paths linear, joint and arc, model,
  // backgrounds 1 and 2, selection, marker, vector.
  static constexpr std::array<int, kColorCount> kDefaultColors{
      65280, 12632256, 65535, 12615680, 2105376, 8421504, 16711935, 12632256, 96};

  std::array<int, kColorCount> colors = kDefaultColors;
  int enableCulling = 0;
  int enableAnimation = 1;
  double tolerance2DArc = 0.1;
  double defaultToolLength = 50.0;

  static SetupDispValues From(const UserDefaultSettings& settings);
  // "初期化": the nine colours back to their defaults; the other values stay.
  void ResetColors() { colors = kDefaultColors; }
};

// OK of the sheet: every value into `settings` (the folder through its folder setter), then
// hints 2, 8 and 12 to `doc` (display lists rebuilt, simulation reset, redraw).
void StoreSetupSheet(const SetupSystemValues& system, const SetupDispValues& disp,
                     UserDefaultSettings& settings, CLumivaneDoc& doc);

}  // namespace lumivane
