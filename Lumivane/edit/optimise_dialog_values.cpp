/*
 * Keeps the optimise dialog's settings in the application profile, hands them to the optimiser and
 * works out the result dialog's figures. `Load` and `Store` share small helpers that build each
 * profile entry from the dialog's template id and a value name, so a name must be spelled alike in
 * both or the setting is written but not found again. `Load`, `Store` and `ToSettings` pass
 * numbers on without checking them against the ranges; here only `PrepareOptimizeOk` applies
 * ranges, and only to the two arc tolerances.
 */
#include "Lumivane/edit/optimise_dialog_values.h"

#include <cmath>

#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"
#include "libQorm/string/format.h"
#include "libQorm/string/number.h"

namespace lumivane {

namespace {

// Every entry name is built here from `kTemplateId`, so a changed id would leave values stored
// earlier unread.
std::wstring Entry(std::wstring_view name) {
  return qorm::mfc::DialogDataEntry(
      qorm::mfc::DialogPlacementKey(OptimizeDialogValues::kTemplateId), name);
}

int ReadInt(std::wstring_view name, int fallback) {
  return qorm::platform::ApplicationProfile().GetInt(qorm::mfc::kDialogDataSection, Entry(name),
                                                     fallback);
}

double ReadDouble(std::wstring_view name, double fallback) {
  return qorm::mfc::GetProfileDouble(qorm::mfc::kDialogDataSection, Entry(name), fallback);
}

bool WriteInt(std::wstring_view name, int value) {
  return qorm::platform::ApplicationProfile().WriteInt(qorm::mfc::kDialogDataSection,
                                                       Entry(name), value);
}

bool WriteDouble(std::wstring_view name, double value) {
  return qorm::mfc::WriteProfileDouble(qorm::mfc::kDialogDataSection, Entry(name), value);
}

// The field's text read as a number, clamped into `range` and written back with 3 decimals.
void ClampField(std::wstring& text, const ValueRange& range) {
  // With the arc tolerance's range (0.001 to 9999.999) "0" becomes "0.001" and "12000" becomes
  // "9999.999". Three decimals are just enough to show the lower limit.
  const double value = range.Clamp(qorm::string::TextToDouble(text));
  text = qorm::string::FormatText(L"%.3f", value);
}

}  // namespace

OptimizeDialogValues OptimizeDialogValues::Load() {
  // An untouched instance supplies the fallbacks, so the defaults stand in one place, the member
  // initialisers.
  const OptimizeDialogValues d;
  OptimizeDialogValues v;
  v.enableXY = ReadInt(L"EnableXY", d.enableXY);
  v.enableZ = ReadInt(L"EnableZ", d.enableZ);
  v.enableXYZ = ReadInt(L"EnableXYZ", d.enableXYZ);
  v.enableArc = ReadInt(L"EnableArc", d.enableArc);
  v.enable3DArc = ReadInt(L"Enable3DArc", d.enable3DArc);
  v.toleranceXYZ = ReadDouble(L"ToleranceXYZ", d.toleranceXYZ);
  v.toleranceIJK = ReadDouble(L"ToleranceIJK", d.toleranceIJK);
  v.toleranceFeed = ReadDouble(L"ToleranceFeed", d.toleranceFeed);
  v.toleranceArc = ReadDouble(L"ToleranceArc", d.toleranceArc);
  v.toleranceArcIJK = ReadDouble(L"ToleranceArcIJK", d.toleranceArcIJK);
  v.arcBreak = ReadInt(L"ArcBreak", d.arcBreak);
  return v;
}

bool OptimizeDialogValues::Store() const {
  bool ok = WriteInt(L"EnableXY", enableXY);
  // The write stands to the left of `&&` so that it runs even after an earlier one failed. With
  // `ok` first, one failure would skip all the writes after it.
  ok = WriteInt(L"EnableZ", enableZ) && ok;
  ok = WriteInt(L"EnableXYZ", enableXYZ) && ok;
  ok = WriteInt(L"EnableArc", enableArc) && ok;
  ok = WriteInt(L"Enable3DArc", enable3DArc) && ok;
  ok = WriteDouble(L"ToleranceXYZ", toleranceXYZ) && ok;
  ok = WriteDouble(L"ToleranceIJK", toleranceIJK) && ok;
  ok = WriteDouble(L"ToleranceFeed", toleranceFeed) && ok;
  ok = WriteDouble(L"ToleranceArc", toleranceArc) && ok;
  ok = WriteDouble(L"ToleranceArcIJK", toleranceArcIJK) && ok;
  ok = WriteInt(L"ArcBreak", arcBreak) && ok;
  return ok;
}

OptimizeSettings OptimizeDialogValues::ToSettings(bool sectionOnly) const {
  OptimizeSettings s;
  // The one setting that is not stored; it depends on where the dialog was opened from.
  s.sectionOnly = sectionOnly ? 1 : 0;
  s.enableXY = enableXY;
  s.enableZ = enableZ;
  s.enableXYZ = enableXYZ;
  s.enableArc = enableArc;
  s.enable3DArc = enable3DArc;
  s.arcBreak = arcBreak;
  s.toleranceXYZ = toleranceXYZ;
  s.toleranceIJK = toleranceIJK;
  s.toleranceFeed = toleranceFeed;
  s.toleranceArc = toleranceArc;
  s.toleranceArcIJK = toleranceArcIJK;
  return s;
}

bool PrepareOptimizeOk(bool arcFilterChecked, std::wstring& arcText, std::wstring& arcIJKText,
                       const std::function<bool()>& askCaution) {
  // With the filter on, the arc texts stay as typed, for the range checks that follow to judge. An
  // empty `askCaution` counts as No.
  if (arcFilterChecked) return askCaution && askCaution();
  ClampField(arcText, OptimizeDialogValues::kToleranceArcRange);
  ClampField(arcIJKText, OptimizeDialogValues::kToleranceArcIJKRange);
  return true;
}

int OptimizeReduction(int before, int after) {
  // Without this the division below would give an infinity or a NaN, and converting that to int is
  // undefined.
  if (before == 0) return 0;
  // The cast makes this a floating-point division. From 1000 to 250 points gives 100 - 25 = 75;
  // from 3 to 2 gives 33.33, cut to 33; from 1000 to 999 gives 0. More points than before give a
  // negative result: 100 to 150 is -50.
  return static_cast<int>(std::trunc(100.0 - static_cast<double>(after) / before * 100.0));
}

std::wstring OptimizeResultText(int before, int after) {
  // `%%` prints a single percent sign, so 1000 and 250 end in "75% 削減されました。".
  return qorm::string::FormatText(L"%d 個のパスポイントが %d 個へ %d%% 削減されました。", before,
                                  after, OptimizeReduction(before, after));
}

}  // namespace lumivane
