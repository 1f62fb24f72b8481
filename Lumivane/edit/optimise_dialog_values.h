// The values of the optimise dialog (template 341) and the result dialog (template 343).
#pragma once

#include <functional>
#include <string>

#include "Lumivane/scene/path_optimize.h"

namespace lumivane {

// The closed range a numeric field accepts.
struct ValueRange {
  double low;
  double high;
  bool Contains(double value) const { return value >= low && value <= high; }
  double Clamp(double value) const { return value < low ? low : value > high ? high : value; }
};

// The eleven remembered settings of the optimise dialog, stored in section "DialogData" under
// "Dialog:341" with the names of the members' comments.
struct OptimizeDialogValues {
  static constexpr unsigned kTemplateId = 341;
  static constexpr ValueRange kToleranceXYZRange{0.001, 9999.999};
  static constexpr ValueRange kToleranceIJKRange{0.0, 180.0};
  static constexpr ValueRange kToleranceFeedRange{0.0, 999999.0};
  static constexpr ValueRange kToleranceArcRange{0.001, 9999.999};
  static constexpr ValueRange kToleranceArcIJKRange{0.0, 180.0};

  int enableXY = 1;               // "EnableXY"
  int enableZ = 1;                // "EnableZ"
  int enableXYZ = 1;              // "EnableXYZ"
  int enableArc = 0;              // "EnableArc"
  int enable3DArc = 0;            // "Enable3DArc"
  double toleranceXYZ = 0.04;     // "ToleranceXYZ"
  double toleranceIJK = 10.0;     // "ToleranceIJK"
  double toleranceFeed = 20.0;    // "ToleranceFeed"
  double toleranceArc = 0.01;     // "ToleranceArc"
  double toleranceArcIJK = 0.0;   // "ToleranceArcIJK"
  int arcBreak = 0;               // "ArcBreak": 0 none, 1 at 180 degrees, 2 at 90

  // The stored values; the defaults above for what is not stored.
  static OptimizeDialogValues Load();
  // Writes all eleven; true when every one was written.
  bool Store() const;
  // The optimiser's settings; `sectionOnly` for the point editor's section.
  OptimizeSettings ToSettings(bool sectionOnly) const;
};

inline constexpr wchar_t kOptimizeDialogTitle[] = L"パスポイント最適化";
inline constexpr wchar_t kOptimizeSectionTitle[] = L"区間最適化";
inline constexpr wchar_t kOptimizeSectionFooter[] = L"選択区間を最適化します";
inline constexpr wchar_t kArcCautionCaption[] = L"ご注意下さい";
inline constexpr wchar_t kArcCautionText[] =
    L"指定された条件に該当する移動を円弧化します。\n指定された条件によっては意図しない円弧が生成"
    L"されてしまう可能性がありますので必ず最適化後のパスをご確認下さい。\n\n実行しますか？";

// The first step of the optimise dialog's OK. With the arc filter checked the caution is
// asked (`askCaution` shows it and answers true for Yes) and only Yes lets OK go on. Without
// it, the texts of the two arc fields are read as numbers, brought into their ranges and
// written back with three decimals, so the disabled fields never block OK. True when OK goes
// on to the range checks.
bool PrepareOptimizeOk(bool arcFilterChecked, std::wstring& arcText, std::wstring& arcIJKText,
                       const std::function<bool()>& askCaution);

// The result dialog (template 343): the reduction in percent, 100 − after / before × 100
// truncated toward zero (0 for no points before), and its sentence.
int OptimizeReduction(int before, int after);
std::wstring OptimizeResultText(int before, int after);
inline constexpr wchar_t kOptimizeResultTitle[] = L"最適化結果";
inline constexpr wchar_t kOptimizeResultBeforeLabel[] = L"元データ";
inline constexpr wchar_t kOptimizeResultAfterLabel[] = L"最適化後";

}  // namespace lumivane
