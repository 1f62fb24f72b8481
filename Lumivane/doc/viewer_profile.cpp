/*
 * Moves the two settings records between memory and the application profile by walking tables that
 * pair a key with a pointer to the field holding it. Load and Save of a record share one table, so
 * a single entry covers both directions, and std::visit picks the Reader or Writer overload from
 * the field's type. Fields keep the raw values; limits are applied only in the getters, so an
 * out-of-range number survives a load and a save. GetViewerProfile owns the shared instance.
 */
#include "Lumivane/doc/viewer_profile.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "libQorm/filesystem/path.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"
#include "libQorm/string/format.h"

namespace lumivane {

namespace {

// A key of a record and the field (of one of the types `Types`) that holds it.
template <class Record, class... Types>
struct Field {
  const wchar_t* key;
  // The alternative held here fixes the value's type. A field of a new type needs that type in the
  // table's list and an overload in both Reader and Writer.
  std::variant<Types Record::*...> member;
};

// Every key of section "System", in the section's order.
const Field<SystemSettings, int, double> kSystemFields[] = {
    {L"VisualStyle", &SystemSettings::VisualStyle},
    {L"MRUList", &SystemSettings::MRUList},
    {L"RightButtonDragTolerance", &SystemSettings::RightButtonDragTolerance},
    {L"AnimationThreshold", &SystemSettings::AnimationThreshold},
    {L"DisableAnimThreshold1", &SystemSettings::DisableAnimThreshold1},
    {L"DisableAnimThreshold2", &SystemSettings::DisableAnimThreshold2},
    {L"WheelDeltaX", &SystemSettings::WheelDeltaX},
    {L"EnableVLVCMenu", &SystemSettings::EnableVLVCMenu},
    {L"WheelDeltaZ", &SystemSettings::WheelDeltaZ},
    {L"ShapeArrowLength", &SystemSettings::ShapeArrowLength},
    {L"ShapeArrowAngle", &SystemSettings::ShapeArrowAngle},
};

// Every key of section "UserDefault", in the section's order.
const Field<UserDefaultSettings, int, double, std::wstring> kUserDefaultFields[] = {
    {L"EnableBAKFile", &UserDefaultSettings::EnableBAKFile},
    {L"EnableSyncDoneWindow", &UserDefaultSettings::EnableSyncDoneWindow},
    {L"EnableCulling", &UserDefaultSettings::EnableCulling},
    {L"EnableAnimation", &UserDefaultSettings::EnableAnimation},
    {L"ViewModel", &UserDefaultSettings::ViewModel},
    {L"ViewSTLSolid", &UserDefaultSettings::ViewSTLSolid},
    {L"ViewPath", &UserDefaultSettings::ViewPath},
    {L"ViewRapid", &UserDefaultSettings::ViewRapid},
    {L"ViewVector", &UserDefaultSettings::ViewVector},
    {L"ViewAxis", &UserDefaultSettings::ViewAxis},
    {L"ViewLargeAxis", &UserDefaultSettings::ViewLargeAxis},
    {L"SimulateSpeed", &UserDefaultSettings::SimulateSpeed},
    {L"ImportToolDir", &UserDefaultSettings::ImportToolDir},
    {L"TransparentTool", &UserDefaultSettings::TransparentTool},
    {L"TransparentModel", &UserDefaultSettings::TransparentModel},
    {L"CurrentMarkerSize", &UserDefaultSettings::CurrentMarkerSize},
    {L"VectorMarkerSize", &UserDefaultSettings::VectorMarkerSize},
    {L"Tolerance2DArc", &UserDefaultSettings::Tolerance2DArc},
    {L"ModelingToleranceArc", &UserDefaultSettings::ModelingToleranceArc},
    {L"DefaultToolLength", &UserDefaultSettings::DefaultToolLength},
    {L"pathDefault", &UserDefaultSettings::pathDefault},
    {L"pathPath", &UserDefaultSettings::pathPath},
    {L"pathSTL", &UserDefaultSettings::pathSTL},
    {L"pathTool", &UserDefaultSettings::pathTool},
    {L"pathShape", &UserDefaultSettings::pathShape},
    {L"ColorPath", &UserDefaultSettings::ColorPath},
    {L"ColorRapidPath", &UserDefaultSettings::ColorRapidPath},
    {L"ColorArcPath", &UserDefaultSettings::ColorArcPath},
    {L"ColorModel", &UserDefaultSettings::ColorModel},
    {L"ColorBack1b", &UserDefaultSettings::ColorBack1b},
    {L"ColorBack2b", &UserDefaultSettings::ColorBack2b},
    {L"ColorSelect", &UserDefaultSettings::ColorSelect},
    {L"ColorChain", &UserDefaultSettings::ColorChain},
    {L"ColorCurrentMarker", &UserDefaultSettings::ColorCurrentMarker},
    {L"ColorVectorMarker", &UserDefaultSettings::ColorVectorMarker},
    {L"ColorVectorMarkerErr", &UserDefaultSettings::ColorVectorMarkerErr},
};

// Reads one value of `section` with `fallback` as the default of a missing key.
struct Reader {
  // Only the pointer is stored; the kSection arrays passed in have static storage and outlast the
  // reader.
  const wchar_t* section;
  void operator()(const wchar_t* key, int& value, int fallback) const {
    value = qorm::platform::ApplicationProfile().GetInt(section, key, fallback);
  }
  void operator()(const wchar_t* key, double& value, double fallback) const {
    value = qorm::mfc::GetProfileDouble(section, key, fallback);
  }
  void operator()(const wchar_t* key, std::wstring& value, const std::wstring& fallback) const {
    value = qorm::platform::ApplicationProfile().GetString(section, key, fallback);
  }
};

// Writes one value; remembers whether every write succeeded.
struct Writer {
  const wchar_t* section;
  // A pointer, so that the const operators can report through it. It is only ever set to false, so
  // one failed write is remembered whatever the later ones return.
  bool* ok;
  void operator()(const wchar_t* key, int value) const {
    if (!qorm::platform::ApplicationProfile().WriteInt(section, key, value)) *ok = false;
  }
  void operator()(const wchar_t* key, double value) const {
    if (!qorm::mfc::WriteProfileDouble(section, key, value)) *ok = false;
  }
  void operator()(const wchar_t* key, const std::wstring& value) const {
    if (!qorm::platform::ApplicationProfile().WriteString(section, key, value)) *ok = false;
  }
};

int ClampInt(int value, int low, int high) { return std::clamp(value, low, high); }

// At least `low`; NaN reads `low` as well.
double AtLeast(double value, double low) { return value >= low ? value : low; }

}  // namespace

std::wstring ViewerProfileName() {
  // With the major version in the name, settings of different major versions are kept apart.
  return qorm::string::FormatText(L"%s%d", L"Lumivane", LUMIVANE_MAJOR_VERSION);
}

// --- System ---

void SystemSettings::Load() {
  const Reader read{kSection};
  // The record's current value is the default of a missing key.
  const SystemSettings current = *this;
  for (const auto& field : kSystemFields) {
    // The lambda is compiled once for int fields and once for double fields. With "VisualStyle"
    // missing, a record holding 4 keeps 4.
    std::visit([&](auto member) { read(field.key, this->*member, current.*member); }, field.member);
  }
}

bool SystemSettings::Save() const {
  bool ok = true;
  const Writer write{kSection, &ok};
  for (const auto& field : kSystemFields) {
    // Writes the field and not its clamped form: an MRUList of 50 is stored as 50 although
    // GetMRUList answers 20.
    std::visit([&](auto member) { write(field.key, this->*member); }, field.member);
  }
  return ok;
}

// Out-of-range values move to the nearer limit: 3 gives 5 and 250 gives 100.
int SystemSettings::GetAnimationThreshold() const { return ClampInt(AnimationThreshold, 5, 100); }
int SystemSettings::GetWheelDeltaX() const { return ClampInt(WheelDeltaX, 1, 9); }
double SystemSettings::GetWheelDeltaZ() const {
  // Tested apart because std::clamp compares with <, which is false for NaN, and would hand the
  // NaN back.
  if (std::isnan(WheelDeltaZ)) return 0.1;
  // A stored 0.0 becomes 0.01, so dividing by the result never divides by zero.
  return std::clamp(WheelDeltaZ, 0.01, 1.0);
}
// 0 is a valid answer and makes start-up skip the recent files.
int SystemSettings::GetMRUList() const { return ClampInt(MRUList, 0, 20); }

// --- UserDefault ---

UserDefaultSettings::UserDefaultSettings() {
  // Looked up on each construction, so Load asks for the folder again through MissingKeyDefaults.
  const std::wstring documents =
      qorm::filesystem::Path::GetSpecialFolder(qorm::filesystem::kPersonal).GetText();
  pathDefault = pathPath = pathSTL = pathTool = pathShape = documents;
}

UserDefaultSettings UserDefaultSettings::MissingKeyDefaults() {
  UserDefaultSettings defaults;
  // Only reading the profile brings in 75. A record that was never loaded, as after a start with
  // Shift held, keeps 50.
  defaults.TransparentTool = 75;
  return defaults;
}

void UserDefaultSettings::Load() {
  const Reader read{kSection};
  // Unlike the "System" record, a missing key discards what the record held: a TransparentTool of
  // 30 becomes 75, and a changed folder returns to the documents folder.
  const UserDefaultSettings defaults = MissingKeyDefaults();
  for (const auto& field : kUserDefaultFields) {
    std::visit([&](auto member) { read(field.key, this->*member, defaults.*member); },
               field.member);
  }
}

bool UserDefaultSettings::Save() const {
  bool ok = true;
  const Writer write{kSection, &ok};
  for (const auto& field : kUserDefaultFields) {
    // A refused write does not end the loop, so the keys after it are still tried.
    std::visit([&](auto member) { write(field.key, this->*member); }, field.member);
  }
  return ok;
}

void UserDefaultSettings::SetFolder(Folder which, const std::wstring& folder) {
  // There is no default branch: a new enumerator needs its own case here, or its folder is
  // silently not stored.
  switch (which) {
    case Folder::kDefault: pathDefault = folder; return;
    case Folder::kPath: pathPath = folder; return;
    case Folder::kSTL: pathSTL = folder; return;
    case Folder::kTool: pathTool = folder; return;
    case Folder::kShape: pathShape = folder; return;
  }
}

// Returns a reference into the record, so a later SetFolder or Load changes what the caller sees;
// copy it to keep the old text.
const std::wstring& UserDefaultSettings::GetFolder(Folder which) const {
  switch (which) {
    case Folder::kPath: return pathPath;
    case Folder::kSTL: return pathSTL;
    case Folder::kTool: return pathTool;
    case Folder::kShape: return pathShape;
    // Leaves the switch for the return below, which also answers for a value outside the
    // enumerators, so a reference is returned on every path.
    case Folder::kDefault: break;
  }
  return pathDefault;
}

// 0 gives 1 and 25 gives 10.
int UserDefaultSettings::GetSimulateSpeed() const { return ClampInt(SimulateSpeed, 1, 10); }
// Only the lower end is limited: 0.0 gives 0.001, while 5.0 passes unchanged.
double UserDefaultSettings::GetTolerance2DArc() const { return AtLeast(Tolerance2DArc, 0.001); }
double UserDefaultSettings::GetModelingToleranceArc() const {
  // The floor lies below the built-in 0.02, so 0.015 is kept and 0.005 becomes 0.01.
  return AtLeast(ModelingToleranceArc, 0.01);
}
int UserDefaultSettings::GetCurrentMarkerSize() const {
  // A value out of range falls back to the default and not to the nearer limit: 9 gives 2, not 6.
  return CurrentMarkerSize >= 0 && CurrentMarkerSize <= 6 ? CurrentMarkerSize : 2;
}
int UserDefaultSettings::GetVectorMarkerSize() const {
  // Same rule as for the current marker: 5 gives 1, not 2.
  return VectorMarkerSize >= 0 && VectorMarkerSize <= 2 ? VectorMarkerSize : 1;
}

ViewerSettings UserDefaultSettings::SceneSettings() const {
  ViewerSettings scene;
  // The result is a separate copy, so later changes to the record need a new call. ImportToolDir
  // has no limits and is passed on as stored; an unloaded record yields 0.01, 0.02 and 0.
  scene.Tolerance2DArc = GetTolerance2DArc();
  scene.ModelingToleranceArc = GetModelingToleranceArc();
  scene.ImportToolDir = ImportToolDir;
  return scene;
}

// --- both ---

void ViewerProfile::Load() {
  system.Load();
  user.Load();
}

bool ViewerProfile::Save() const {
  // Both saves run before their results are joined. Writing user.Save() && system.Save() would
  // skip "System" whenever "UserDefault" failed.
  const bool user_ok = user.Save();
  const bool system_ok = system.Save();
  return user_ok && system_ok;
}

ViewerProfile& GetViewerProfile() {
  // Built on the first call, not at program start, because the constructor has to look up the
  // documents folder. The language guarantees that it is constructed only once, even when threads
  // make the first call together.
  static ViewerProfile profile;
  return profile;
}

}  // namespace lumivane
