/*
 * Carries the answers of the import questions between sessions through one section of the
 * application profile. The small helpers turn a template id and a value name into a profile entry;
 * the Load functions read through them with a default for a missing value, and the Store functions
 * write and report success. Load and Store must pass the same id and name, or a stored answer is
 * not found again.
 */
#include "Lumivane/doc/import_dialog_values.h"

#include <cmath>

#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"

namespace lumivane {
namespace {

std::wstring Entry(unsigned templateId, std::wstring_view name) {
  return qorm::mfc::DialogDataEntry(qorm::mfc::DialogPlacementKey(templateId), name);
}

int ReadInt(unsigned templateId, std::wstring_view name, int fallback) {
  return qorm::platform::ApplicationProfile().GetInt(qorm::mfc::kDialogDataSection,
                                                     Entry(templateId, name), fallback);
}

double ReadDouble(unsigned templateId, std::wstring_view name, double fallback) {
  return qorm::mfc::GetProfileDouble(qorm::mfc::kDialogDataSection, Entry(templateId, name),
                                     fallback);
}

bool WriteDouble(unsigned templateId, std::wstring_view name, double value) {
  return qorm::mfc::WriteProfileDouble(qorm::mfc::kDialogDataSection, Entry(templateId, name),
                                       value);
}

}  // namespace

// With 16 entries a stored 15 is kept, while 16 or -1 gives 7.
int SelectFileTypeValues::LoadTypeIndex(int count) {
  const int stored = ReadInt(kTemplateId, L"Type", kDefaultType);
  // A hand-edited value outside the list would select nothing, and OK would then store -1.
  return stored >= 0 && stored < count ? stored : kDefaultType;
}

bool SelectFileTypeValues::StoreTypeIndex(int index) {
  return qorm::platform::ApplicationProfile().WriteInt(qorm::mfc::kDialogDataSection,
                                                       Entry(kTemplateId, L"Type"), index);
}

qorm::math::Point3 NcStartPointValues::Load() {
  // An "inf" or "nan" once stored would start every later import at no real point.
  const auto finite = [](std::wstring_view name, double fallback) {
    // Each coordinate falls back on its own: a stored "nan" for InitZ gives 500 and leaves X and Y
    // as stored.
    const double value = ReadDouble(kTemplateId, name, fallback);
    return std::isfinite(value) ? value : fallback;
  };
  return {finite(L"InitX", 0.0), finite(L"InitY", 0.0), finite(L"InitZ", 500.0)};
}

bool NcStartPointValues::Store(const qorm::math::Point3& start) {
  // All three writes run before the results are combined, so a failed X does not keep Y and Z from
  // being stored.
  const bool x = WriteDouble(kTemplateId, L"InitX", start.x());
  const bool y = WriteDouble(kTemplateId, L"InitY", start.y());
  const bool z = WriteDouble(kTemplateId, L"InitZ", start.z());
  return x && y && z;
}

AngleFixChoice AngleFixValues::Load() {
  return {ReadInt(kTemplateId, L"FixType", 2), ReadInt(kTemplateId, L"KeepFixedMark", 1)};
}

}  // namespace lumivane
